/*
 * Proves that the web engine library enters the process with the first QtCefViewWidget and not
 * earlier, then loads a page through the plugin folder scheme to show that the late engine works.
 * The memory map of the process and WebEngineLoader are asked separately, before and after the
 * view is created. The checks before it hold only while nothing in this program has created a
 * view, so another test slot with a view would have to run later.
 */
#include "pluginfolderscheme.h"
#include "qtcefviewwidget.h"
#include "testenvironment.h"
#include "webengineloader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

// The web engine comes with the first web view, not with the program: this test links no part of it.
class TestWebEngineLoading : public QObject
{
    Q_OBJECT

private:
    static bool engineMapped()
    {
        // The kernel lists each mapped library here, which shows the real state whatever the
        // loader reports. An unreadable map counts as not mapped.
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libQt6WebEngineCore.so");
    }

    static QVariant evaluate(QCefView &view, const QString &code)
    {
        QSignalSpy results(&view, &QCefView::reportJavascriptResult);
        if (!view.executeJavascriptWithResult(QCefView::MainFrameID, code, QString(), QStringLiteral("test")))
            return QVariant();
        // An invalid QVariant stands for no result within 10 seconds.
        return results.wait(10000) ? results.takeFirst().at(3) : QVariant();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the web view tests need an X server (run them under xvfb-run)");
    }

    // A plugin page, served by the scheme the engine learns when it is loaded late, reads its own files.
    void engineComesWithTheFirstView()
    {
        QVERIFY(!engineMapped());
        QVERIFY(!WebEngineLoader::isLoaded());
        QTemporaryDir plugins;
        const QString folder = plugins.filePath("late.ovPlugin");
        QVERIFY(QDir().mkpath(folder));
        QFile data(folder + "/data.txt");
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("from the folder");
        // Closing writes the buffered bytes out before the page asks for them.
        data.close();
        QFile page(folder + "/index.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>late</title></head><body><script>"
                   "var request = new XMLHttpRequest();"
                   "request.onload = function () { window.data = request.responseText; };"
                   "request.onerror = function () { window.data = 'refused'; };"
                   "request.open('GET', 'data.txt'); request.send();"
                   "</script></body></html>");
        page.close();

        // An empty address keeps the two events apart: creating the view loads the engine, and the
        // page follows by navigateToUrl().
        QtCefViewWidget view(QString(), nullptr);
        QVERIFY(engineMapped());
        QVERIFY(WebEngineLoader::isLoaded());
        QVERIFY(view.engineWidget());
        QSignalSpy ends(&view, &QCefView::loadEnd);
        view.navigateToUrl(PluginFolderScheme::url(folder, folder + "/index.html"));
        QVERIFY(ends.wait(20000));
        // The end of the page load does not mean the script's request has finished. Until then
        // window.data reads "undefined", so the value is polled.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "document.title + ': ' + String(window.data)").toString(),
                                  QString("late: from the folder"), 10000);
    }
};

ORVANE_TEST_MAIN(TestWebEngineLoading)
#include "tst_webengineloading.moc"
