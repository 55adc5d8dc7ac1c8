#include "focusedlineedit.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
const QString serialNumber = QStringLiteral("HW-B");
const QString prefix = QStringLiteral("com.verrow.orvane.");
constexpr int textKey = 1;
constexpr int selectAllKey = 2;
constexpr int pasteKey = 3; // a text key as the library gives it: copy-and-paste input

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}
}

// The real program with a key-pad on the recording back end, its reports coming from a FIFO: keys
// holding built-in actions type into the focused window of this test, or into an xterm, with no
// plugin taking part.
class TestHardwareBuiltins : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    FocusedLineEdit m_line;

    bool press(int location)
    {
        const int code = MainRoad::keyCode(location);
        return code > 0 && m_script.report(code, 1) && m_script.report(code, 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, serialNumber);
        const ProfileData page = store->getCurrentPageProfileData(main);
        QVERIFY(!MainRoad::placeOnPage(page, textKey, prefix + "system.text",
                                       {{"pastedText", "typed by a key"}, {"isSendingEnter", true},
                                        {"useCopyAndPaste", false}})
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(page, selectAllKey, prefix + "system.hotkey",
                                       MainRoad::hotkeySettings(0, true, 0x00))
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(page, pasteKey, prefix + "system.text",
                                       {{"pastedText", "pasted by a key"}, {"isSendingEnter", true}})
                     .isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        QVERIFY(m_line.show());

        const QString home = TestEnvironment::instance().home();
        const QString script = home + "/reports.fifo";
        QVERIFY(m_script.create(script));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, script,
                                                home + "/records.txt"));
        QVERIFY(m_orvane->start());
        QVERIFY2(m_script.open(script, 30000), qPrintable(m_orvane->logText()));
        // The device shows its page once its keys hold their actions.
        const QString records = home + "/records.txt";
        QVERIFY2(QTest::qWaitFor([&records] { return readFile(records).contains("record " + serialNumber.toUtf8() + " 5 "); },
                                 30000),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void textKeyTypesItsTextAndReturn()
    {
        QVERIFY(m_line.focus(QString()));
        QSignalSpy returned(m_line.edit(), &QLineEdit::returnPressed);
        QVERIFY(press(textKey));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->text(), QString("typed by a key"), 20000);
        QTRY_COMPARE(returned.size(), 1);
    }

    // A window that pastes on Ctrl+V gets the text once: it is not typed after the paste.
    void pasteKeyPastesIntoALineEdit()
    {
        QVERIFY(m_line.focus(QString()));
        QSignalSpy returned(m_line.edit(), &QLineEdit::returnPressed);
        QVERIFY(press(pasteKey));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->text(), QString("pasted by a key"), 20000);
        QTRY_COMPARE(returned.size(), 1);
        // The program types the text only where nothing fetched it within 0.7 s.
        QTest::qWait(2000);
        QCOMPARE(m_line.edit()->text(), QString("pasted by a key"));
        QCOMPARE(returned.size(), 1);
    }

    // A terminal does not paste on Ctrl+V: the text is typed into it, then Return.
    void pasteKeyTypesIntoATerminal()
    {
        const QString before = xdotool({"getwindowfocus"});
        QTemporaryDir folder;
        const QString typed = folder.filePath("typed.txt");
        QProcess xterm;
        xterm.start("xterm", {"-geometry", "60x8+300+40", "-e", "sh", "-c", "cat > " + typed});
        QVERIFY2(xterm.waitForStarted(), "xterm did not start");
        QString window;
        QVERIFY(QTest::qWaitFor([&] { return !(window = xdotool({"search", "--onlyvisible", "--pid",
                                                                 QString::number(xterm.processId())})).isEmpty(); },
                                20000));
        window = window.section('\n', 0, 0);
        QVERIFY(QTest::qWaitFor([&] {
            xdotool({"windowfocus", "--sync", window});
            return xdotool({"getwindowfocus"}) == window;
        }, 10000));
        QVERIFY(press(pasteKey));
        QVERIFY2(QTest::qWaitFor([&] { return readFile(typed) == "pasted by a key\n"; }, 20000),
                 qPrintable("the terminal got \"" + QString::fromUtf8(readFile(typed)) + "\""));
        xterm.terminate();
        xterm.waitForFinished(5000);
        xdotool({"windowfocus", "--sync", before});
    }

    void hotkeyKeySelectsTheText()
    {
        QVERIFY(m_line.focus(QStringLiteral("select me")));
        QVERIFY(press(selectAllKey));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->selectedText(), QString("select me"), 20000);
    }
};

ORVANE_TEST_MAIN(TestHardwareBuiltins)
#include "tst_hardwarebuiltins.moc"
