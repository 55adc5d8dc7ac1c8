/*
 * Types real keys with xdotool into a shown recorder window and compares the recorded codes and
 * the rows of the action table. The events arrive from the X server with their native scan codes,
 * which synthetic Qt events lack. One window serves all rows: init() empties the slot, starts
 * recording and gives the window the focus, and cleanup() stops recording. The window has no
 * device behind it.
 */
#include "macrorecorder.h"
#include "testenvironment.h"

#include <QProcess>
#include <QTableWidget>

namespace {

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    // False covers a program that cannot be started, one still running after 10 s, a crash and a
    // non-zero exit, so callers need one check.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Keys typed on the X server into the recording window: codes from the scan codes, so the two keys
// of a pair and the keypad keep theirs; names as the action table shows them.
class TestMacroRecorderKeys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MacroRecorder> recorder;

    QStringList tableRows() const
    {
        auto *table = recorder->findChild<QTableWidget *>();
        QStringList rows;
        // The name comes from the table and the direction from the store, so row and action index
        // have to match.
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 1)->text() + (recorder->slotStore().slotAction(0, row).isKeyDown ? " down" : " up");
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(xdotool({"version"}), "xdotool is missing");
        recorder = std::make_unique<MacroRecorder>(0, QPointer<OVDevice>(), true);
        // init() finds the window by this title.
        recorder->setWindowTitle("macro keys");
        recorder->show();
        QVERIFY(QTest::qWaitForWindowExposed(recorder.get()));
    }

    void cleanupTestCase() { recorder.reset(); }

    void init()
    {
        recorder->clearActions();
        // toggleRecording() flips the state, so this call and the one in cleanup() have to stay
        // paired, or the next row would type into an idle recorder.
        recorder->toggleRecording();
        QVERIFY(xdotool({"search", "--sync", "--name", "macro keys", "windowfocus", "--sync"}));
        QTRY_VERIFY(recorder->isActiveWindow());
    }

    void cleanup() { recorder->toggleRecording(); }

    // xdotool arguments: keysym names, or X key codes where xdotool would add a modifier of its own.
    void keys_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("shift+a as typed") << QStringList{"keydown", "shift", "keydown", "a", "keyup", "a", "keyup", "shift"}
                                          << QList<int>{225, 4, 4, 225}
                                          << QStringList{"Shift(L) down", "A down", "A up", "Shift(L) up"};
        QTest::newRow("right Shift") << QStringList{"key", "62"} << QList<int>{229, 229}
                                     << QStringList{"Shift(R) down", "Shift(R) up"};
        QTest::newRow("left Control") << QStringList{"key", "37"} << QList<int>{224, 224}
                                      << QStringList{"Ctrl(L) down", "Ctrl(L) up"};
        QTest::newRow("right Control") << QStringList{"key", "105"} << QList<int>{228, 228}
                                       << QStringList{"Ctrl(R) down", "Ctrl(R) up"};
        // xdotool holds Num Lock for the keypad digit.
        QTest::newRow("keypad 1") << QStringList{"key", "KP_1"} << QList<int>{83, 89, 83, 89}
                                  << QStringList{"NUM down", "Numpad 1 down", "NUM up", "Numpad 1 up"};
        QTest::newRow("1") << QStringList{"key", "1"} << QList<int>{30, 30} << QStringList{"1 down", "1 up"};
        QTest::newRow("z, Tab, Escape") << QStringList{"key", "z", "Tab", "Escape"} << QList<int>{29, 29, 43, 43, 41, 41}
                                        << QStringList{"Z down", "Z up", "Tab down", "Tab up", "ESC down", "ESC up"};
        QTest::newRow("Scroll Lock has no name") << QStringList{"key", "Scroll_Lock"} << QList<int>{71, 71}
                                                 << QStringList{"K71 down", "K71 up"};
    }
    void keys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, rows);
        QVERIFY(xdotool(keys));
        // The events come from another process, so the count is awaited before single actions are
        // read.
        QTRY_COMPARE(recorder->slotStore().slotActionCount(0), int(codes.size()));
        QList<int> recorded;
        for (int i = 0; i < codes.size(); ++i)
            recorded << recorder->slotStore().slotAction(0, i).keyCode;
        QCOMPARE(recorded, codes);
        QTRY_COMPARE(tableRows(), rows);
        // Escape, which closes a QDialog by default, has to be recorded as a key instead.
        QVERIFY2(recorder->isVisible(), "Escape closed the recording window");
    }
};

ORVANE_TEST_MAIN(TestMacroRecorderKeys)
#include "tst_macrorecorderkeys.moc"
