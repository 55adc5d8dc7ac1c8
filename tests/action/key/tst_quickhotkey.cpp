#include "keypage.h"
#include "languageutilities.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>

namespace {
// When a key's turn windows ended, each in a run of the key: the window timer's events, in ms on a
// clock of the test.
class TurnWindowEnds : public QObject
{
public:
    explicit TurnWindowEnds(QObject *window)
    {
        window->installEventFilter(this);
        m_clock.start();
    }
    QList<qint64> ends;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ends.append(m_clock.elapsed());
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_clock;
};
} // namespace

// The quick knob hotkey typing through XTest into a focused window on a real X server: runs 70 ms
// apart type 1, 10, 10, 20 and 20 times.
class TestQuickHotkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        Utilities::saveCurrentDevice(KeyPage::model);
        KeyPage::loadBuiltInPlugins();
    }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVProfileManager::release();
    }

    void burstTypesFaster()
    {
        QLineEdit window;
        window.show();
        window.activateWindow();
        window.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        KeyPage page;
        // Each run types its own letter (macOS key codes of a, s, d, f and g), so the text tells
        // how often each run typed.
        const QList<int> letters{0, 1, 2, 3, 5};
        const auto settingsFor = [](int code) {
            const QJsonObject entry{{"VKeyCode", code}};
            return QJsonObject{{"Coalesce", true}, {"Hotkeys", QJsonArray{entry, entry, entry}}};
        };
        const QJsonObject stored{{"UUID", "com.calvex.orvane.knob.quick.hotkey"},
                                 {"Settings", settingsFor(letters.first())},
                                 {"State", 0},
                                 {"States", QJsonArray{QJsonObject{}}}};
        QVERIFY(page.create(QJsonObject{{"0,0", stored}}));
        page.load();
        OVActionCanvasLabel *key = page.key(0, 0);
        key->setController("Knob");
        // A first run opens the input connection; after a rest the burst starts idle.
        key->performActionKnob(OVActionCanvasLabel::KnobClockwise, false, QString());
        QTRY_VERIFY(!window.text().isEmpty());
        QTest::qWait(300);

        // A turn ends its key's 65 ms turn window and runs once it has ended; the burst lives on a
        // 100 ms idle time from one run to the next. A machine that stalls the program past a window's
        // end runs two turns as one, and one that stalls it 100 ms between two runs ends the burst: a
        // burst whose runs did not each end a window of their own, within 90 ms of the run before, is
        // tried again.
        QTimer *turnWindow = key->findChild<QTimer *>("knobTurnWindow");
        QVERIFY(turnWindow);
        TurnWindowEnds runs(turnWindow);
        const auto paced = [&] {
            bool kept = runs.ends.size() == letters.size();
            for (int i = 1; kept && i < runs.ends.size(); ++i)
                kept = runs.ends.at(i) - runs.ends.at(i - 1) < 90;
            return kept;
        };
        const auto burst = [&] {
            window.clear();
            runs.ends.clear();
            QElapsedTimer since;
            for (int run = 0; run < letters.size(); ++run) {
                since.start();
                key->setThisSettings(settingsFor(letters.at(run)));
                key->performActionKnob(OVActionCanvasLabel::KnobClockwise, false, QString());
                while (since.elapsed() < 70)
                    QTest::qWait(1);
            }
            (void)QTest::qWaitFor([&] { return !turnWindow->isActive(); }, testTime(10000));
            // Typed letters arrive through the X server: waited for, not given a fixed time.
            if (paced())
                (void)QTest::qWaitFor([&] { return window.text().size() >= 61; }, testTime(10000));
            QTest::qWait(100);
            QList<int> typed;
            for (QChar letter : QStringLiteral("asdfg"))
                typed.append(int(window.text().count(letter)));
            return typed;
        };
        const auto pace = [&] {
            QStringList gaps;
            for (int i = 1; i < runs.ends.size(); ++i)
                gaps.append(QString::number(runs.ends.at(i) - runs.ends.at(i - 1)));
            return QStringLiteral("%1 runs, %2 ms apart").arg(runs.ends.size()).arg(gaps.join(", "));
        };
        const QList<int> expected{1, 10, 10, 20, 20};
        QList<int> typed = burst();
        for (int attempt = 1; attempt < 10 && typed != expected && !paced(); ++attempt) {
            qInfo().noquote() << "The burst is tried again:" << pace();
            QTest::qWait(300);
            typed = burst();
        }
        QVERIFY2(typed == expected, qPrintable(window.text() + " (" + pace() + ")"));
    }
};

ORVANE_TEST_MAIN(TestQuickHotkey)
#include "tst_quickhotkey.moc"
