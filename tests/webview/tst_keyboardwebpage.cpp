/*
 * Runs SibrowproWebWidget with a small stand-alone page in place of the real keyboard page and
 * inspects it from inside through JavaScript. The bundle folder and the configuration are set up
 * once, before the widget is created. The test then follows the page through its first load and
 * through a bundle replacement, checking the device values in its address and the answer to its
 * query each time. It needs an X server.
 */
#include "configfile.h"
#include "keyboardwebbundle.h"
#include "qtcefviewwidget.h"
#include "sibrowprowebwidget.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

// The keyboards' configuration page in the embedded browser: it loads from the bundle with its
// device in its address, and its queries are answered in upper case.

namespace {
// The page asks its question while loading and leaves the answer in window.answer, where the test
// can poll it. A refused query leaves a text starting with "failed", so it cannot be mistaken for
// an answer.
const QByteArray fixturePage = R"HTML(<!doctype html><html><head><title>keyboard</title></head>
<body style="background:#203040;color:white"><h1 id="device"></h1><script>
document.getElementById('device').textContent = location.search;
CallBridge.query('abc').then(function (answer) { window.answer = answer; },
                             function (e) { window.answer = 'failed ' + e.code; });
</script></body></html>)HTML";
}

class TestKeyboardWebPage : public QObject
{
    Q_OBJECT

private:
    // A member, so that the folder outlives the widget and is removed with the test object.
    QTemporaryDir m_bundle;

    // Returns the fourth argument of the result signal, or an invalid QVariant when the script
    // cannot be run or no result comes in 10 seconds. An invalid value turns into an empty string,
    // so a polling caller simply tries again.
    static QVariant evaluate(QCefView &view, const QString &code)
    {
        QSignalSpy results(&view, &QCefView::reportJavascriptResult);
        if (!view.executeJavascriptWithResult(QCefView::MainFrameID, code, QString(), QStringLiteral("test")))
            return QVariant();
        if (!results.wait(10000))
            return QVariant();
        return results.takeFirst().at(3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the web page test needs an X server (run it under xvfb-run)");
        QVERIFY(m_bundle.isValid());
        writeFile(m_bundle.filePath("page/index.html"), fixturePage);
        writeFile(m_bundle.filePath("page/version.json"), R"({"version": "1.0.0"})");
        qputenv("ORVANE_KEYBOARD_WEB", m_bundle.path().toUtf8());
        // No update information here: the check ends at once.
        ConfigFile::setValue("Services/UpdateInformationUrl", QString());
    }

    void pageKnowsItsDeviceAndIsAnswered()
    {
        // Clears what an earlier run may have copied, so that the comparison below proves a fresh
        // copy.
        QDir(KeyboardWebBundle::webFolder()).removeRecursively();
        SibrowproWebWidget page("SibrowPro", "SN-KW", nullptr);
        QCOMPARE(readFile(KeyboardWebBundle::pageFile()), fixturePage); // copied on first use
        page.resize(640, 300);
        page.show();
        QtCefViewWidget *view = page.webView();
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*view, "window.answer").toString(), QString("ABC"), 20000);
        const QUrlQuery query(QUrl(evaluate(*view, "location.href").toString()));
        QCOMPARE(query.queryItemValue("serialNumber"), QString("SN-KW"));
        QCOMPARE(query.queryItemValue("deviceUUID"), QString("SibrowPro"));
        QVERIFY(!query.queryItemValue("token").isEmpty()); // the page may speak to its device
        // Gives the page time to paint before the picture is taken.
        QTest::qWait(300);
        page.screen()->grabWindow(page.winId()).save(QStringLiteral(WEBVIEW_SCREENSHOT_DIR "/keyboard-web-page.png"));

        // A new bundle in place: the page loads again, still with its device.
        writeFile(KeyboardWebBundle::pageFile(), QByteArray(fixturePage).replace("'abc'", "'again'"));
        emit KeyboardWebBundle::instance()->bundleReplaced();
        // The answer differs from the first one on purpose: AGAIN can come from the rewritten page
        // alone, while ABC would mean the old page is still showing.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*view, "window.answer").toString(), QString("AGAIN"), 20000);
        QCOMPARE(QUrlQuery(QUrl(evaluate(*view, "location.href").toString())).queryItemValue("serialNumber"),
                 QString("SN-KW"));
    }
};

ORVANE_TEST_MAIN(TestKeyboardWebPage)
#include "tst_keyboardwebpage.moc"
