/*
 * Tests the buttons that choose an audio output and a play type by opening their menus as a user
 * does, then comparing the entries, the marked entry and the signals. initTestCase adds two sinks
 * to the sound server and makes Beta the default, which both device tests rely on. The signal
 * spies separate real changes from choices that leave the value as it was.
 */
#include "audiooutputdeviceselectbutton.h"
#include "audioplaytypeselectbutton.h"
#include "menudriver.h"
#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>

using namespace MenuDriver;

namespace {

// False as well when pactl cannot be started or takes over ten seconds, so a missing server or
// program shows up in initTestCase.
bool pactl(const QStringList &arguments)
{
    QProcess process;
    process.start("pactl", arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

QStringList entries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Other outputs may be present too; only the absence of a wanted one gives false.
bool outputsListed(const QStringList &descriptions)
{
    QStringList present;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs())
        present << device.description();
    for (const QString &description : descriptions) {
        if (!present.contains(description))
            return false;
    }
    return true;
}

} // namespace

// Against a private PulseAudio server (with_pulseaudio.sh) with two more null sinks; the second is
// the default.
class TestAudioSelectors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(pactl({"load-module", "module-null-sink", "sink_name=alpha", "sink_properties=device.description=Alpha"}),
                 "no PulseAudio server: run under with_pulseaudio.sh");
        QVERIFY(pactl({"load-module", "module-null-sink", "sink_name=beta", "sink_properties=device.description=Beta"}));
        QVERIFY(pactl({"set-default-sink", "beta"}));
        // pactl returns before Qt has heard of the change, so the list and the default are both
        // polled.
        QTRY_VERIFY_WITH_TIMEOUT(outputsListed({"Alpha", "Beta"}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioOutput().description(), QString("Beta"), 10000);
    }

    void outputsDefaultFirst()
    {
        AudioOutputDeviceSelectButton button;
        button.resize(150, 24);
        button.show();
        QSignalSpy changed(&button, &AudioOutputDeviceSelectButton::audioOutputDeviceChanged);
        // Setting a device that exists from code changes the text but emits nothing.
        button.setCurrentDevice("Alpha");
        QCOMPARE(changed.size(), 0);
        QCOMPARE(button.text(), QString("Alpha"));
        QStringList listed;
        QString ticked;
        // Set up before the click, because the menu is worked while clickButton() is still
        // running; the locals are filled when it returns.
        whenMenuOpens([&](QMenu *menu) {
            listed = entries(menu);
            ticked = menu->defaultAction() ? menu->defaultAction()->text() : QString();
            clickEntry(menu, "Beta");
        });
        clickButton(&button);
        // Alpha was loaded first, so Beta leads because it is the default, and the count below
        // shows it is not repeated further down.
        QCOMPARE(listed.first(), QString("Beta"));
        QVERIFY(listed.contains("Alpha"));
        QCOMPARE(listed.count("Beta"), 1);
        // The menu's default action marks the current device, not the system's default output.
        QCOMPARE(ticked, QString("Alpha"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().value<QAudioDevice>().description(), QString("Beta"));

        whenMenuOpens([](QMenu *menu) { clickEntry(menu, "Beta"); });
        clickButton(&button);
        // Beta is already current, so picking it again leaves the count at 1.
        QCOMPARE(changed.size(), 1);
    }

    void missingOutputFallsBackToTheDefault()
    {
        AudioOutputDeviceSelectButton button;
        QSignalSpy changed(&button, &AudioOutputDeviceSelectButton::audioOutputDeviceChanged);
        // Unlike a device that is found, a missing one does emit: "Gone" becomes Beta, and
        // listeners learn which device is used instead.
        button.setCurrentDevice("Gone");
        QCOMPARE(button.text(), QString("Beta"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().value<QAudioDevice>().description(), QString("Beta"));
        QVERIFY(AudioOutputDeviceSelectButton::findAudioOutputDeviceByName("Gone").isNull());
    }

    void playTypes_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("listed");
        // The value emitted for the last entry, equal to its position in that edition's list: 2 of
        // three entries, 3 of four.
        QTest::addColumn<int>("loopOrStop");
        QTest::newRow("HEMBRAST drops play or overlap") << "HEMBRAST" << QStringList{"播放/停止", "播放/重启", "循环/停止"} << 2;
        QTest::newRow("VEMLOST") << "VEMLOST" << QStringList{"播放/停止", "播放/重叠", "播放/重启", "循环/停止"} << 3;
    }
    void playTypes()
    {
        QFETCH(QString, edition);
        QFETCH(QStringList, listed);
        QFETCH(int, loopOrStop);
        // Set before the button is made, as its menu is read straight after construction.
        OVCoreConfiguration::setBuildEdition(edition);
        AudioPlayTypeSelectButton button;
        button.show();
        QCOMPARE(entries(button.menu()), listed);
        button.setCurrentIndex(0);
        // Both -1 and the size of the list lie just outside the valid range and are ignored, so
        // the first entry stays current.
        button.setCurrentIndex(-1);
        button.setCurrentIndex(int(listed.size()));
        QCOMPARE(button.text(), listed.first());
        QSignalSpy changed(&button, &AudioPlayTypeSelectButton::audioPlayTypeChanged);
        whenMenuOpens([&](QMenu *menu) { clickEntry(menu, listed.first()); });
        clickButton(&button);
        QCOMPARE(changed.size(), 0);
        whenMenuOpens([&](QMenu *menu) { clickEntry(menu, listed.last()); });
        clickButton(&button);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), loopOrStop);
        clickButton(&button, Qt::RightButton);
        // Gives a popup time to appear, so its absence means something.
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
    }
};

ORVANE_TEST_MAIN(TestAudioSelectors)
#include "tst_audioselectors.moc"
