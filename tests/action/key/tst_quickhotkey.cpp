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

#include <algorithm>
#include <tuple>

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

        // The burst lives on a 100 ms idle window: a machine that stalls the test that long between
        // two runs ends the burst, so a run that shows such a stall is tried again, up to three times.
        const auto burst = [&] {
            window.clear();
            qint64 longestGap = 0;
            QElapsedTimer since;
            for (int run = 0; run < letters.size(); ++run) {
                if (run > 0)
                    longestGap = std::max(longestGap, since.elapsed());
                since.start();
                key->setThisSettings(settingsFor(letters.at(run)));
                key->performActionKnob(OVActionCanvasLabel::KnobClockwise, false, QString());
                while (since.elapsed() < 70)
                    QTest::qWait(1);
            }
            // Typed letters arrive through the X server: waited for, not given a fixed time.
            (void)QTest::qWaitFor([&] { return window.text().size() >= 61; }, testTime(10000));
            QTest::qWait(100);
            QList<int> typed;
            for (QChar letter : QStringLiteral("asdfg"))
                typed.append(int(window.text().count(letter)));
            return std::pair{typed, longestGap};
        };
        const QList<int> expected{1, 10, 10, 20, 20};
        auto [typed, longestGap] = burst();
        for (int attempt = 1; attempt < 3 && typed != expected && longestGap >= 90; ++attempt) {
            QTest::qWait(300);
            std::tie(typed, longestGap) = burst();
        }
        QVERIFY2(typed == expected, qPrintable(window.text() + QStringLiteral(" (longest gap %1 ms)").arg(longestGap)));
    }
};

ORVANE_TEST_MAIN(TestQuickHotkey)
#include "tst_quickhotkey.moc"
