/*
 * Drives the native inspector forms on a real key and compares what reaches the profile's manifest
 * on disk. A test shows an action through the shared bench, works a control found by object name
 * or emits the signal that control would send, then reads storedSettings() or storedAction(),
 * which flush before reading. Several tests check that showing a key alone leaves its settings as
 * they were, others that it stores exact defaults. Each show() replaces the page and panel, so
 * pointers to the key or to controls must be fetched again after it. File and colour dialogs, a
 * capture tool and a device are replaced where a test needs them.
 */
#include "hotkeycapture.h"
#include "hotkeykeyvaluehandler.h"
#include "hotkeyselectbutton.h"
#include "inspectorbench.h"
#include "inspectordialogs.h"
#include "listenhotkeyinputbutton.h"
#include "configfile.h"
#include "utilities.h"
#include "pagenumberpreference.h"
#include "mouseeventpluginwidget.h"
#include "keypage.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"

#include "customselectbutton.h"
#include "devicedatasheet.h"
#include "profileinformation.h"
#include "switchprofileform.h"
#include "ovbackgroundstyle.h"
#include "ovbaseselectbutton.h"
#include "ovlightknolabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovshowpagenumcheckbox.h"
#include "recordingfactory.h"
#include "screencapturerun.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString website = QStringLiteral("com.verrow.orvane.system.website");
const QString text = QStringLiteral("com.verrow.orvane.system.text");
const QString network = QStringLiteral("com.verrow.orvane.network.udp");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString hotkeySwitch = QStringLiteral("com.verrow.orvane.system.hotkeySwitch");
const QString mouse = QStringLiteral("com.verrow.orvane.mouse.event");

// Malformed JSON gives an empty object and not an error, so the expected values in the rows must
// be well formed to be compared at all.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The page-number box's host: the edited key only.
struct EditedKeyHost : InspectorFormHost
{
    // Borrowed from the device view, not owned. pageNumberToggledOnADevice sets it before it
    // builds the box, which reaches the key through editedKey().
    OVActionCanvasLabel *key = nullptr;
    OVActionCanvasLabel *editedKey() const override { return key; }
    // That test looks at the config file and at the pictures sent, so the callbacks for pictures,
    // titles, captions and notes have nothing to do.
    void showChangedPicture(OVActionCanvasLabel *) override {}
    void titleChangedByForm(OVActionCanvasLabel *, const QString &) override {}
    OVActionPropertyInspectorLabel *preview() const override { return nullptr; }
    void showPreviewCaption(const QString &) override {}
    void showNote(const QString &) override {}
};

// A value of the main settings file as another program reads it.
QString crudiniValue(const QString &section, const QString &key)
{
    // Needs the crudini program on the path. Reading from a separate process shows that the value
    // has really left this one. If the program cannot start, the result is empty, and the caller's
    // comparison reports that as a mismatch.
    QProcess crudini;
    crudini.start("crudini", {"--get", Utilities::getOrvaneConfigFilePath(), section, key});
    crudini.waitForFinished(5000);
    return QString::fromUtf8(crudini.readAllStandardOutput()).trimmed();
}
}

// The native forms on a real key of a page on disk: what each control writes, and that showing a
// key writes nothing.
class TestInspectorForms : public QObject
{
    Q_OBJECT

    InspectorBench m_bench;

    // One user step on the shown form.
    void perform(const QString &step)
    {
        // Nothing to do: such a row checks what showing the key has stored or left alone.
        if (step == "show")
            return;
        // Steps are matched literally against the rows of controlsWriteTheirSettings. A string
        // that fits no branch ends in the QFAIL at the bottom, which leaves only this helper but
        // still marks the test as failed, so a misspelt step cannot pass as one that changed
        // nothing.
        if (step == "type example.com")
            QTest::keyClicks(m_bench.find<QLineEdit>("websiteAddress"), "example.com");
        else if (step == "pick the default browser")
            m_bench.find<QComboBox>("websiteBrowser")->setCurrentIndex(0);
        else if (step == "type 5001 characters")
            m_bench.find<QTextEdit>("textField")->setPlainText(QString(5001, 'a'));
        else if (step == "type a text")
            QTest::keyClicks(m_bench.find<QTextEdit>("textField"), "hi");
        else if (step == "click Enter")
            m_bench.find<QCheckBox>("textEnter")->click();
        else if (step == "click copy and paste")
            m_bench.find<QCheckBox>("textCopyAndPaste")->click();
        else if (step == "type port 99999")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkPort"), "99999");
        else if (step == "type 10.0.0") {
            m_bench.find<QLineEdit>("networkAddress")->clear();
            QTest::keyClicks(m_bench.find<QLineEdit>("networkAddress"), "10.0.0");
        }
        else if (step == "pick darken")
            emit m_bench.panel()->findChild<OVBaseSelectButton *>("brightnessOperation")->sigIndexChanged(1);
        else if (step == "type port 65535")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkPort"), "65535");
        else if (step == "type 10.0.0.7")
            QTest::keyClicks(m_bench.find<QLineEdit>("networkAddress"), "10.0.0.7");
        else if (step == "type packet 010a")
            QTest::keyClicks(m_bench.find<QTextEdit>("networkPacket"), "010a");
        else if (step.startsWith("mouse "))
            mouseStep(step.mid(6));
        else
            QFAIL(qPrintable("unknown step " + step));
    }

    // The mouse editor reports a change as its controls do.
    void mouseStep(const QString &step)
    {
        // perform() has already cut off the leading "mouse ". The editor's own controls are not
        // operated here; its signals are emitted directly, so what is tested is how the form
        // stores them. sigEventChanged(4), for example, must end up as mouseEventIndex 4.
        auto *editor = m_bench.find<MouseEventPluginWidget>("mouseEventEditor");
        if (step == "drag")
            emit editor->sigEventChanged(4);
        else if (step == "wheel")
            emit editor->sigEventChanged(3);
        else if (step == "press mode Press")
            emit editor->sigButtonClicked(1);
        else if (step == "right button")
            emit editor->sigButtonChanged(1);
        else if (step == "at 10,20")
            emit editor->sigCoordinateChanged(10, 20);
        else if (step == "drag to 5 and an empty y")
            emit editor->sigDestCoordinateChanged(5, -1);
        else if (step == "wheel amount 3")
            emit editor->sigAmountOfWheelMovementChanged(3);
        else if (step == "modifier switch on")
            emit editor->sigOpenModifier(2);
        else if (step == "Shift and Command")
            emit editor->sigUpdateModifierSetting({{"Shift", true}, {"Control", false}, {"Option", false}, {"Command", true}});
        else
            QFAIL(qPrintable("unknown mouse step " + step));
    }

private slots:
    void initTestCase()
    {
        // The model is chosen once, before the first show() makes a page.
        KeyPage::selectModel();
        // QSignalSpy can record an argument only when its type is known to the meta-type system,
        // so the key pointer is registered before any spy is created.
        qRegisterMetaType<OVActionCanvasLabel *>();
    }

    // A row holds the action, its Settings before the step, the step, the Settings expected after
    // it, and names that must be missing. The after column is only a subset: keys not listed there
    // are not compared, so a row that has to rule out an extra key must name it in the absent
    // column.
    void controlsWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("website: the address as typed") << website << QByteArray("{}") << "type example.com"
                                                       << QByteArray(R"({"path":"example.com"})") << QStringList();
        // The stored browser is not in the form's list. Showing the key has to select something in
        // the combo box, and if that selection were written back the user's browser would be lost
        // just by opening the inspector.
        QTest::newRow("website: showing keeps an unlisted browser")
            << website << QByteArray(R"({"path":"a","browser":"/opt/none/browser"})") << "show"
            << QByteArray(R"({"path":"a","browser":"/opt/none/browser"})") << QStringList();
        // Here no browser is stored at all. The entry selected for display must not turn into a
        // setting, which is why browser stands in the absent column.
        QTest::newRow("website: showing a new key writes no browser")
            << website << QByteArray(R"({"path":"a"})") << "show" << QByteArray(R"({"path":"a"})")
            << QStringList{"browser"};
        // Entry 0 of the combo box is the default browser. Picking it stores an empty string and
        // does not remove the key.
        QTest::newRow("website: the default browser is the empty path")
            << website << QByteArray(R"({"browser":"/opt/none/browser"})") << "pick the default browser"
            << QByteArray(R"({"browser":""})") << QStringList();
        QTest::newRow("text: typed text") << text << QByteArray("{}") << "type a text"
                                          << QByteArray(R"({"pastedText":"hi"})") << QStringList();
        // The two check boxes display their defaults without storing them; a click is what writes
        // them, as the next two rows show.
        QTest::newRow("text: showing writes no switches") << text << QByteArray(R"({"pastedText":"x"})") << "show"
                                                          << QByteArray(R"({"pastedText":"x"})")
                                                          << QStringList{"useCopyAndPaste", "isSendingEnter"};
        QTest::newRow("text: Enter") << text << QByteArray("{}") << "click Enter"
                                     << QByteArray(R"({"isSendingEnter":true})") << QStringList();
        // One click from an empty key turns this switch off, while the same click turns Enter on.
        // With no setting stored, copy and paste is therefore displayed as on and Enter as off.
        QTest::newRow("text: copy and paste off") << text << QByteArray("{}") << "click copy and paste"
                                                  << QByteArray(R"({"useCopyAndPaste":false})") << QStringList();
        QTest::newRow("brightness: darken") << "com.verrow.orvane.device.brightness" << QByteArray("{}")
                                            << "pick darken" << QByteArray(R"({"actionIdx":1})") << QStringList();
        QTest::newRow("network: port 65535") << network << QByteArray("{}") << "type port 65535"
                                             << QByteArray(R"({"networkPort":"65535"})") << QStringList();
        // The fifth digit is refused, because 99999 lies above 65535. What stays stored is the
        // text accepted so far, 9999. The port is kept as a string and not as a number.
        QTest::newRow("network: port 99999 is refused") << network << QByteArray("{}") << "type port 99999"
                                                        << QByteArray(R"({"networkPort":"9999"})") << QStringList();
        QTest::newRow("network: a half-typed address is not stored")
            << network << QByteArray(R"({"networkIP":"1.2.3.4"})") << "type 10.0.0"
            << QByteArray(R"({"networkIP":"1.2.3.4"})") << QStringList();
        QTest::newRow("network: a whole address") << network << QByteArray("{}") << "type 10.0.0.7"
                                                  << QByteArray(R"({"networkIP":"10.0.0.7"})") << QStringList();
        // The packet is grouped by byte while it is typed: the four digits 010a are stored as 01
        // 0a.
        QTest::newRow("network: bytes in pairs") << network << QByteArray("{}") << "type packet 010a"
                                                 << QByteArray(R"({"networkPacket":"01 0a"})") << QStringList();
        // Unlike the website and text forms, this one writes defaults when an empty key is shown.
        // Knob entries, coordinates and modifier keys are not among them, and the absent column
        // checks samples of each.
        QTest::newRow("mouse: showing a new key stores its defaults")
            << mouse << QByteArray("{}") << "show"
            << QByteArray(R"({"mouseEventIndex":0,"mouseButtonIndex":0,"mouseRadioButtonIndex":0,"openModifier":0})")
            << QStringList{"mouseEventIndexKnob", "mouseButtonIndexKnob", "xCoordinate", "Shift"};
        // The stored indices 4, 1, 2 and 2 all differ from the default 0, so a default written
        // over any of them would be noticed. Command was not set before and must not appear beside
        // Shift.
        QTest::newRow("mouse: showing a set key keeps it")
            << mouse
            << QByteArray(R"({"mouseEventIndex":4,"mouseButtonIndex":1,"mouseRadioButtonIndex":2,"xCoordinate":7,)"
                          R"("yCoordinate":8,"xCoordinateDest":9,"yCoordinateDest":-1,"openModifier":2,"Shift":true})")
            << "show"
            << QByteArray(R"({"mouseEventIndex":4,"mouseButtonIndex":1,"mouseRadioButtonIndex":2,"xCoordinate":7,)"
                          R"("yCoordinate":8,"xCoordinateDest":9,"yCoordinateDest":-1,"openModifier":2,"Shift":true})")
            << QStringList{"Command"};
        // Changing the event from 0 to 4 sets the button back from 2 to 0, so a button picked for
        // one event is not carried over to another.
        QTest::newRow("mouse: a new event starts from its first button")
            << mouse << QByteArray(R"({"mouseEventIndex":0,"mouseButtonIndex":2})") << "mouse drag"
            << QByteArray(R"({"mouseEventIndex":4,"mouseButtonIndex":0})") << QStringList();
        // Event 3 is reported while 3 is already stored. That is no change, so button 1 has to
        // survive; resetting on every report would wipe the user's choice.
        QTest::newRow("mouse: the same event keeps its button")
            << mouse << QByteArray(R"({"mouseEventIndex":3,"mouseButtonIndex":1})") << "mouse wheel"
            << QByteArray(R"({"mouseEventIndex":3,"mouseButtonIndex":1})") << QStringList();
        QTest::newRow("mouse: press mode") << mouse << QByteArray("{}") << "mouse press mode Press"
                                           << QByteArray(R"({"mouseRadioButtonIndex":1})") << QStringList();
        QTest::newRow("mouse: button") << mouse << QByteArray("{}") << "mouse right button"
                                       << QByteArray(R"({"mouseButtonIndex":1})") << QStringList();
        QTest::newRow("mouse: position") << mouse << QByteArray("{}") << "mouse at 10,20"
                                         << QByteArray(R"({"xCoordinate":10,"yCoordinate":20})") << QStringList();
        // The editor reports an empty coordinate as -1 and the form stores it as it comes, which
        // keeps an empty field apart from position 0.
        QTest::newRow("mouse: drag end, an empty field is -1")
            << mouse << QByteArray("{}") << "mouse drag to 5 and an empty y"
            << QByteArray(R"({"xCoordinateDest":5,"yCoordinateDest":-1})") << QStringList();
        QTest::newRow("mouse: wheel amount") << mouse << QByteArray("{}") << "mouse wheel amount 3"
                                             << QByteArray(R"({"amountOfWheelMovement":3})") << QStringList();
        // On is stored as the number 2, against the default 0, so code that reads the setting must
        // not compare it with 1 or true.
        QTest::newRow("mouse: modifier switch") << mouse << QByteArray("{}") << "mouse modifier switch on"
                                                << QByteArray(R"({"openModifier":2})") << QStringList();
        // All four modifiers are written together, the false ones too. Otherwise a modifier
        // switched off later would leave its old true behind.
        QTest::newRow("mouse: modifier keys")
            << mouse << QByteArray("{}") << "mouse Shift and Command"
            << QByteArray(R"({"Shift":true,"Control":false,"Option":false,"Command":true})") << QStringList();
    }

    void controlsWriteTheirSettings()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, before);
        QFETCH(QString, step);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, absent);
        QVERIFY(m_bench.show(action, json(before.constData())));
        perform(step);
        const QJsonObject stored = m_bench.storedSettings();
        const QJsonObject expected = json(after.constData());
        // Goes through the expected keys only and prints the whole stored object on a mismatch.
        // value() of a missing key is Undefined, so a setting that was never written fails here as
        // well.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(), QJsonDocument(stored).toJson().constData());
        for (const QString &key : absent)
            QVERIFY2(!stored.contains(key), qPrintable(key));
    }

    // The text stops at 5000 characters; the field keeps what was typed, the counter what is stored.
    void textStopsAtTheLimit()
    {
        QVERIFY(m_bench.show(text, {}));
        // One character over the limit is the smallest input that shows the cut.
        perform("type 5001 characters");
        QCOMPARE(m_bench.storedSettings().value("pastedText").toString().size(), 5000);
        QCOMPARE(m_bench.find<QTextEdit>("textField")->toPlainText().size(), 5001);
        QCOMPARE(m_bench.find<QLabel>("textCounter")->text(), QStringLiteral("5000 / 5000"));
    }

    // Only the form of the key's action shows.
    void oneFormShows_data()
    {
        QTest::addColumn<QString>("action");
        // The names here are object names, as find() uses them, and not class names; an empty one
        // means that none of the forms in the test's list may be visible.
        QTest::addColumn<QString>("form");
        QTest::newRow("website") << website << "websiteForm";
        QTest::newRow("text") << text << "textForm";
        QTest::newRow("network") << network << "networkForm";
        QTest::newRow("password") << "com.verrow.orvane.system.password"
                                  << "passwordForm";
        QTest::newRow("hotkey") << hotkey << "hotkeyForm";
        QTest::newRow("hotkey switch") << hotkeySwitch << "hotkeySwitchForm";
        QTest::newRow("routine") << "com.verrow.orvane.multiactions.routine"
                                 << "multiActionControls";
        QTest::newRow("carousel") << "com.verrow.orvane.multiactions.LunBo"
                                  << "multiActionControls";
        QTest::newRow("sound") << "com.verrow.orvane.soundboard.playaudio"
                               << "soundboardForm";
        QTest::newRow("open") << "com.verrow.orvane.system.open"
                              << "openFileForm";
        QTest::newRow("brightness") << "com.verrow.orvane.device.brightness"
                                    << "brightnessForm";
        QTest::newRow("next page") << "com.verrow.orvane.page.next"
                                   << "actionTipForm";
        QTest::newRow("mouse") << mouse << "mouseForm";
        QTest::newRow("folder") << "com.verrow.orvane.profile.openchild" << "folderForm";
        QTest::newRow("action ring") << "com.verrow.orvane.actionRing" << "actionRingForm";
        QTest::newRow("app list") << "com.verrow.orvane.system.openApps" << "appListForm";
        QTest::newRow("page goto") << "com.verrow.orvane.page.goto" << "pageGotoForm";
        QTest::newRow("touch-bar shortcut") << "com.verrow.orvane.touchbar.notificationcenter"
                                            << "touchbarShortcutForm";
        QTest::newRow("touch-bar volume") << "com.verrow.orvane.touchbar.volume" << "";
    }

    void oneFormShows()
    {
        QFETCH(QString, action);
        QFETCH(QString, form);
        QVERIFY(m_bench.show(action, {}));
        // The picture is for a person to look at. The result of save() is not checked, so a
        // missing folder does not fail the test. The row's tag becomes part of the file name and
        // should therefore hold only characters a file name allows.
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-%1.png").arg(QTest::currentDataTag()));
        // A new form has to be added to this list, or the test will not notice it staying visible
        // for other actions. touchbarStyleForm has no row of its own, because
        // showTouchbarSettingWidget opens it and not an action's kind.
        for (const char *name : {"websiteForm", "textForm", "networkForm", "passwordForm", "hotkeyForm",
                                 "hotkeySwitchForm", "multiActionControls", "soundboardForm", "openFileForm",
                                 "brightnessForm", "actionTipForm", "mouseForm", "touchbarShortcutForm",
                                 "touchbarStyleForm", "pageGotoForm", "appListForm", "folderForm",
                                 "actionRingForm"}) {
            // A form is made when its kind is first shown.
            const QWidget *shown = m_bench.find<QWidget>(name);
            // A form that was never made is a null pointer and counts as not visible, which is
            // right for every name but the expected one.
            QCOMPARE(shown && shown->isVisible(), form == QLatin1String(name));
        }
    }

    // Showing a key hotkey without a press type stores one click.
    void hotkeyShowStoresOneClick()
    {
        QVERIFY(m_bench.show(hotkey, {}));
        // The fallback of -1 tells a stored 0 from a missing value, which would otherwise read as
        // 0 too.
        QCOMPARE(m_bench.storedSettings().value("hotkeyRadioButtonIndex").toInt(-1), 0);
        // A plain key gets the first set of press types. The second set is the one for an item of
        // a multi-action, checked in hotkeyItemOffersNoLongPress.
        QVERIFY(m_bench.find<QWidget>("hotkeyPressType1")->isVisible());
        QVERIFY(!m_bench.find<QWidget>("hotkeyPressType2")->isVisible());
    }

    // Control, then A, as the hook reports them while the press field waits.
    void capturedKeysFillTheEntry()
    {
        QVERIFY(m_bench.show(hotkey, {}));
        auto *field = m_bench.find<ListenHotKeyInputButton>("hotkeyPressField");
        // The click puts the field into its waiting state, and the tool tip is the sign of it that
        // the test can read.
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(field->toolTip(), QStringLiteral("Observing keystrokes..."));
        auto *capture = m_bench.panel()->findChild<HotkeyCapture *>();
        // The hook's entry point is called directly, so no real keyboard is involved. Code 59
        // comes first and is kept as the Control modifier; code 0 follows as the main key. Zero is
        // thus a real key, and an empty entry needs another mark, which is -1.
        capture->getKeyDownValue(59);
        capture->getKeyDownValue(0);
        const QJsonObject entry = m_bench.storedSettings().value("Hotkeys").toArray().at(0).toObject();
        QCOMPARE(entry.value("KeyCtrl").toBool(), true);
        QCOMPARE(entry.value("VKeyCode").toInt(), 0);
        QCOMPARE(field->toolTip(), QStringLiteral("L-Control ") + HotkeyKeyValueHandler::instance()->getKey(0));
        // Capturing a single entry still stores the list at its full length of three.
        QCOMPARE(m_bench.storedSettings().value("Hotkeys").toArray().size(), 3);
    }

    // A knob keeps three entries: capture on the turn-right row changes entry 1 only.
    void knobCaptureChangesItsOwnEntry()
    {
        QJsonObject settings{{"Coalesce", true}};
        QJsonArray entries;
        // Three different codes make it visible which entry a capture has changed.
        for (int code : {11, 12, 13})
            entries.append(QJsonObject{{"VKeyCode", code}, {"KeyModifiers", 65536}});
        settings.insert("Hotkeys", entries);
        QVERIFY(m_bench.show(hotkey, settings));
        // The form is laid out when the key is shown, so after the key becomes a knob it has to be
        // shown again before the knob rows can be used.
        m_bench.key()->setController("Knob");
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        // The turn-right row belongs to entry 1: its code goes from 12 to 0, while 11 and 13 on
        // either side stay.
        QTest::mouseClick(m_bench.find<ListenHotKeyInputButton>("hotkeyRightField"), Qt::LeftButton);
        m_bench.panel()->findChild<HotkeyCapture *>()->getKeyDownValue(0);
        const QJsonArray stored = m_bench.storedSettings().value("Hotkeys").toArray();
        QCOMPARE(stored.at(0).toObject().value("VKeyCode").toInt(), 11);
        QCOMPARE(stored.at(1).toObject().value("VKeyCode").toInt(), 0);
        QCOMPARE(stored.at(2).toObject().value("VKeyCode").toInt(), 13);
    }

    // R-Command and F5 from the second row's menu: entry 1 and the key's title; entry 0 stays empty.
    void menuChoiceInTheSecondSwitchRow()
    {
        QVERIFY(m_bench.show(hotkeySwitch, {}));
        QVERIFY(m_bench.find<QWidget>("hotkeySwitchStates")->isVisible());
        // findChildren returns the pickers in the order of the form's children, so index 1 is
        // taken as the second row. The size check below guards that access and would also report a
        // third picker.
        QList<HotkeySelectButton *> pickers;
        for (HotkeySelectButton *picker : m_bench.find<QWidget>("hotkeySwitchForm")->findChildren<HotkeySelectButton *>())
            pickers.append(picker);
        QCOMPARE(pickers.size(), 2);
        // Stands for a choice made in the picker's menu. Modifiers and main key arrive as names in
        // one list, and the form has to tell them apart: R-Command sets RKeyCmd, and F5 becomes
        // the key code.
        emit pickers.at(1)->selectHotKeyList({"R-Command", "F5"});
        // Looked up in the handler's table, so the test does not depend on the number behind F5.
        const int f5 = HotkeyKeyValueHandler::instance()->getValue_Show("F5");
        const QJsonObject stored = m_bench.storedAction();
        const QJsonArray entries = stored.value("Settings").toObject().value("Hotkeys").toArray();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(1).toObject().value("RKeyCmd").toBool(), true);
        QCOMPARE(entries.at(1).toObject().value("VKeyCode").toInt(), f5);
        // The main key is stored twice, as the single VKeyCode and as a list of one in VKeyCodes,
        // and the two must agree.
        QCOMPARE(entries.at(1).toObject().value("VKeyCodes").toArray(), QJsonArray{f5});
        // The other entries are empty, without the chosen modifiers.
        QCOMPARE(entries.at(0).toObject().value("RKeyCmd").toBool(), false);
        // -1 marks an entry without a key, because 0 is a valid key code.
        QCOMPARE(entries.at(0).toObject().value("VKeyCode").toInt(), -1);
        // Both read the names the user knows: Command is this desktop's Super.
        QCOMPARE(stored.value("States").toArray().at(0).toObject().value("Title").toString(), QStringLiteral("R-Super+F5"));
        QCOMPARE(m_bench.find<ListenHotKeyInputButton>("hotkeySwitchField2")->toolTip(), QStringLiteral("R-Super+F5"));
    }

    // The state selector sets the key's state and "Index".
    void switchStateSelector()
    {
        // Two states are supplied, so that the second button has a state to switch to; show()
        // would otherwise add just one.
        QVERIFY(m_bench.show(hotkeySwitch, {}, QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}}));
        m_bench.find<QAbstractButton>("hotkeySwitchState1")->click();
        QCOMPARE(m_bench.storedSettings().value("Index").toInt(), 1);
        // Setting and key are checked separately: storing Index without moving the key would leave
        // it in its old state.
        QCOMPARE(m_bench.key()->getState(-2), 1);
    }

    // An emptied step time is not stored; 0 cannot be typed.
    void carouselStepTimeIsNeverZero()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.LunBo", {{"StepTime", 2000}}));
        auto *edit = m_bench.find<QLineEdit>("stepTimeEdit");
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("2000"));
        edit->selectAll();
        // The field is now empty, and an empty text must not be stored as 0. The typed 0 is
        // refused after that, so 2000 survives both steps.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "0");
        QCOMPARE(m_bench.storedSettings().value("StepTime").toInt(), 2000);
        // The first acceptable digit is stored at once, so a single 7 replaces 2000.
        QTest::keyClicks(edit, "7");
        QCOMPARE(m_bench.storedSettings().value("StepTime").toInt(), 7);
    }

    // The loop switch of a routine stores its cycle setting.
    void routineLoopSwitch()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", {{"enablingCycle", -1}}));
        // Showing the routine turns the stored -1 into 0, so this form does write to a key that is
        // merely shown.
        QCOMPARE(m_bench.storedSettings().value("enablingCycle").toInt(), 0);
        // The selector's index is what gets stored: entry 1 gives enablingCycle 1 and also
        // uncovers the field for the number of cycles.
        emit m_bench.panel()->findChild<CustomSelectButton *>("loopSelector")->sigIndexChanged(1);
        QCOMPARE(m_bench.storedSettings().value("enablingCycle").toInt(), 1);
        QVERIFY(m_bench.find<QLineEdit>("cycleNumber")->isVisible());
        // The routine was shown without items, so the count starts at zero.
        QCOMPARE(m_bench.find<QLabel>("includeCount")->text(), QStringLiteral("0 Items"));
    }

    // A new delay item shows and stores 1000 ms.
    void delayItemShowsAndStores1000()
    {
        const QJsonObject delay{{"UUID", "com.verrow.orvane.multiactions.delay"}, {"Settings", QJsonObject{}},
                                {"States", QJsonArray{QJsonObject{}}}};
        // The items are the fourth argument. The empty third one makes show() give the routine
        // itself a single blank state.
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", {}, {}, {delay}));
        m_bench.selectItem(0);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/item-delay.png"));
        QCOMPARE(m_bench.find<QLineEdit>("delayItemEdit")->text(), QStringLiteral("1000"));
        // The default is looked for inside the Actions list: it belongs to the item's own Settings
        // and not to the routine's.
        const QJsonArray items = m_bench.storedAction().value("Actions").toArray();
        QCOMPARE(items.at(0).toObject().value("Settings").toObject().value("delay").toInt(), 1000);
    }

    // A hotkey item offers no long press, runs once by default, and its edits stay in the item.
    void hotkeyItemOffersNoLongPress()
    {
        // The item comes in with press type 1, which an item does not offer. Selecting it has to
        // bring the stored value back to 0, and not just hide the choice.
        const QJsonObject hotkeyItem{{"UUID", hotkey},
                                     {"ActionID", "item-1"},
                                     {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", 1}}},
                                     {"States", QJsonArray{QJsonObject{{"Title", "inner"}}}}};
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", {}, {}, {hotkeyItem}));
        m_bench.selectItem(0);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/item-hotkey.png"));
        QVERIFY(!m_bench.find<QWidget>("hotkeyPressType1")->isVisible());
        QVERIFY(m_bench.find<QWidget>("hotkeyPressType2")->isVisible());
        QCOMPARE(m_bench.find<QSpinBox>("executionTimes")->value(), 1);
        const QJsonObject item = m_bench.storedAction().value("Actions").toArray().at(0).toObject();
        QCOMPARE(item.value("Settings").toObject().value("hotkeyRadioButtonIndex").toInt(), 0);
        QCOMPARE(item.value("Settings").toObject().value("executionTimes").toInt(), 1);
        // Finding executionTimes in the routine's own Settings would mean that the form had
        // written to the outer action and not to the selected item.
        QVERIFY(!m_bench.storedSettings().contains("executionTimes"));
        // The title field follows the selection as well and shows the item's title in place of the
        // routine's.
        QCOMPARE(m_bench.find<QTextEdit>("titleEdit")->toPlainText(), QStringLiteral("inner"));
    }

    // A website item's address goes to the item, the key's own Settings stay.
    void websiteItemWritesTheItem()
    {
        const QJsonObject site{{"UUID", website}, {"ActionID", "item-2"}, {"Settings", QJsonObject{{"path", "a"}}},
                               {"States", QJsonArray{QJsonObject{}}}};
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", {}, {}, {site}));
        m_bench.selectItem(0);
        QCOMPARE(m_bench.find<QLineEdit>("websiteAddress")->text(), QStringLiteral("a"));
        // The field already holds "a", so the typed "b" makes "ab". Starting from a stored path
        // proves that the item's value was read as well as written.
        QTest::keyClicks(m_bench.find<QLineEdit>("websiteAddress"), "b");
        const QJsonObject stored = m_bench.storedAction();
        QCOMPARE(stored.value("Actions").toArray().at(0).toObject().value("Settings").toObject().value("path").toString(),
                 QStringLiteral("ab"));
        QVERIFY(!stored.value("Settings").toObject().contains("path"));
    }

    // The application list shows the key's own applications and stored choice; showing writes nothing,
    // picking stores the index.
    void appListShowsItsOwnApplications()
    {
        const QJsonArray apps{QJsonObject{{"name", "Alpha"}, {"path", "/a"}}, QJsonObject{{"name", "Beta"}, {"path", "/b"}}};
        const QJsonObject settings{{"appId", 1}, {"applications", apps}};
        QVERIFY(m_bench.show("com.verrow.orvane.system.openApps", settings));
        auto *combo = m_bench.find<QComboBox>("appListApplications");
        QVERIFY(combo->isVisible());
        QCOMPARE(combo->count(), 2);
        // appId is an index into the applications list: 1 means the second entry, Beta.
        QCOMPARE(combo->currentText(), QStringLiteral("Beta"));
        // The whole object is compared, so an added or altered setting fails here, not just a
        // changed appId.
        QCOMPARE(m_bench.storedSettings(), settings);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-app-list.png"));
        combo->setCurrentIndex(0);
        QCOMPARE(m_bench.storedSettings().value("appId").toInt(), 0);
    }

    // An item's list is its own, not the applications another key loaded last.
    void appListItemShowsItsOwnApplications()
    {
        {
            // Puts three foreign names into the shared list. If the form read that list, the combo
            // box would hold three entries and not the item's one. The lock ends with this block,
            // because code that takes the same mutex while the item is being shown would otherwise
            // wait for this thread forever.
            QMutexLocker locker(&Utilities::appListMutex);
            Utilities::nameList = QStringList{"Other 1", "Other 2", "Other 3"};
        }
        const QJsonObject item{{"UUID", "com.verrow.orvane.system.openApps"}, {"ActionID", "item-3"},
                               {"Settings", QJsonObject{{"appId", 0}, {"applications", QJsonArray{QJsonObject{{"name", "Gamma"}}}}}},
                               {"States", QJsonArray{QJsonObject{}}}};
        QVERIFY(m_bench.show("com.verrow.orvane.multiactions.routine", {}, {}, {item}));
        m_bench.selectItem(0);
        auto *combo = m_bench.find<QComboBox>("appListApplications");
        QVERIFY(combo->isVisible());
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("Gamma"));
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/item-app-list.png"));
        // The list is shared by the whole program, so it is emptied again for the tests that
        // follow.
        QMutexLocker locker(&Utilities::appListMutex);
        Utilities::nameList.clear();
    }

    // Arguments are kept exactly as typed.
    void openArgumentsStayVerbatim()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.system.open", {}));
        // Quotes, a semicolon, a command substitution and a pipe all mean something to a shell.
        // The setting must hold them as plain characters, neither split nor quoted.
        const QString typed = QStringLiteral("-a \"two words\" ; $(x) | y");
        QTest::keyClicks(m_bench.find<QLineEdit>("openArguments"), typed);
        QCOMPARE(m_bench.storedSettings().value("appArguments").toString(), typed);
    }

    // Typing a path stores it at every step; only existing paths change the key's picture, and the
    // picture a path replaces is removed, so the page keeps one icon.
    void typedPathKeepsOneIcon()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.system.open", {}));
        const QString folder = TestEnvironment::instance().home();
        // Both scripts have to exist, since only an existing path makes the form replace the key's
        // picture. Two of them are needed to see whether the first picture is cleaned up.
        for (const QString &name : {QStringLiteral("first.sh"), QStringLiteral("second.sh")}) {
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
        }
        auto *path = m_bench.find<QTextEdit>("openPath");
        // Typed one character at a time, so the form passes through many paths that name no file
        // before it reaches the whole one.
        QTest::keyClicks(path, folder + "/first.sh");
        path->selectAll();
        QTest::keyClicks(path, folder + "/second.sh");
        QCOMPARE(m_bench.storedSettings().value("path").toString(), folder + "/second.sh");
        const QStringList pictures = QDir(m_bench.key()->getCurrentProfilePath() + "/Images").entryList({"*.png"}, QDir::Files);
        // At most one picture is required and not exactly one: the point is that the first
        // script's icon does not stay behind in the folder.
        QVERIFY2(pictures.size() <= 1, qPrintable(pictures.join(' ')));
        // The title is the file's name without folder and extension: second.sh gives second.
        QCOMPARE(m_bench.storedAction().value("States").toArray().at(0).toObject().value("Title").toString(),
                 QStringLiteral("second"));
    }

    // The sound file typed: stored, the key titled after it, and the last-edit record follows, so a
    // reload of the page keeps it.
    void soundPathIsStoredAndRecorded()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.soundboard.playaudio", {{"path", "/old/a.wav"}}));
        // Created after show(), which makes the key. Changing the sound file has to ask for
        // playback to stop, so that the old sound does not go on under the new setting.
        QSignalSpy stops(m_bench.key(), &OVActionCanvasLabel::sigStopAudioPlay);
        auto *file = m_bench.find<QTextEdit>("audioFile");
        file->selectAll();
        QTest::keyClicks(file, "/sounds/bell.wav");
        QCOMPARE(m_bench.storedSettings().value("path").toString(), QStringLiteral("/sounds/bell.wav"));
        QVERIFY(!stops.isEmpty());
        // The record is found by the key's position, and the bench puts its action at 0,0.
        // Manifest and record are checked separately because they are two copies of the same edit.
        const RememberedKeyValue record = OVProfileManager::instance()->inspectorSettingsByKey.value("0,0");
        QCOMPARE(record.settings.value("path").toString(), QStringLiteral("/sounds/bell.wav"));
        QCOMPARE(m_bench.storedAction().value("States").toArray().at(0).toObject().value("Title").toString(),
                 QStringLiteral("bell"));
    }

    // The volume goes to a playing sound at once and is stored; a fade shows its duration.
    void soundVolumeAndFade()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.soundboard.playaudio", {}));
        QSignalSpy volume(m_bench.panel(), &OVPropertyInspectorWidget::sigAdjustAudioPlayVolume);
        m_bench.find<QSlider>("audioVolume")->setValue(80);
        QCOMPARE(m_bench.storedSettings().value("volume").toInt(), 80);
        QCOMPARE(volume.size(), 1);
        // The slider and the setting count in percent, while the signal's third argument is a
        // fraction: 80 is stored as 80 and sent as 0.8.
        QCOMPARE(volume.at(0).at(2).toDouble(), 0.8);
        // Fade type 3 is stored by its index and uncovers the duration control, which has to be
        // visible for the length to be set.
        emit m_bench.panel()->findChild<OVBaseSelectButton *>("audioFadeType")->sigIndexChanged(3);
        QCOMPARE(m_bench.storedSettings().value("fadeType").toInt(), 3);
        QVERIFY(m_bench.find<QWidget>("audioFadeDuration")->isVisible());
    }

    // Every touch-bar action is filed under "Touchbar"; a shortcut action shows its shortcut.
    void touchbarShortcut()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.volume", {}));
        // The volume action has no shortcut form and yet gets the same category as the action
        // below, so the category does not depend on which form is shown.
        QCOMPARE(m_bench.find<QLabel>("actionCategoryLabel")->text(), QStringLiteral("Touchbar: "));
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.showdesktop", {}));
        QCOMPARE(m_bench.find<QLabel>("touchbarShortcut")->text(), QStringLiteral("F11"));
        QCOMPARE(m_bench.find<QLabel>("actionCategoryLabel")->text(), QStringLiteral("Touchbar: "));
    }

    // Showing a strip item's look stores nothing, even a width the table does not hold; the slider
    // then sits at its first position.
    void touchbarStyleShowingWritesNothing()
    {
        const QJsonObject settings{{"touchbarWidth", 999}, {"borderWidth", 3}, {"borderStyle", 2}};
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.volume", settings));
        // The look is a form of its own that the action's kind does not bring up; this call opens
        // it for the key already in the panel.
        m_bench.panel()->showTouchbarSettingWidget(m_bench.key());
        QVERIFY(m_bench.find<QWidget>("touchbarStyleForm")->isVisible());
        // 999 is not in the table of widths, so the slider falls back to position 0. Writing that
        // position back would replace the stored 999 with the table's first width, which the
        // comparison of the whole Settings below would catch.
        QCOMPARE(m_bench.find<QSlider>("touchbarWidth")->value(), 0);
        QCOMPARE(m_bench.find<QSlider>("touchbarBorderWidth")->value(), 3);
        QCOMPARE(m_bench.find<QComboBox>("touchbarBorderStyle")->currentIndex(), 2);
        QCOMPARE(m_bench.storedSettings(), settings);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-touchbar-style.png"));
        // Every caption shows whole ("Background Selection:" was cut at its left).
        for (const QLabel *label : m_bench.find<QWidget>("touchbarStyleForm")->findChildren<QLabel *>()) {
            // Compares the width the text needs with the width the label has. Hidden and empty
            // labels are passed over, as they have nothing to cut off.
            if (label->isVisible() && !label->text().isEmpty())
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(label->text()));
        }
    }

    // A double click on the strip item's capture button starts one capture: one tool, one editor
    // with its picture.
    void touchbarCaptureStartsOnce()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.volume", {}));
        m_bench.panel()->showTouchbarSettingWidget(m_bench.key());
        const QString log = TestEnvironment::instance().home() + "/strip-capture.log";
        const QString release = TestEnvironment::instance().home() + "/strip-capture.release";
        // A log left by an earlier run would add to the counts, and an old release file would let
        // the tool end without waiting.
        QFile::remove(log);
        QFile::remove(release);
        // Writes its start, waits to be let go, leaves a picture where it was told and ends.
        const QString tool = ScreenCaptureRun::programPath();
        // The script logs its start and waits for the release file. It then searches its arguments
        // for -outputFile, writes a 20 by 10 picture to the path that follows, and logs its end
        // last, so an "end" line means the picture has been dealt with. The log path is %1 and
        // fills both echo lines; the release path is %2. The convert program has to be installed.
        writeFile(tool,
                  QString("#!/bin/sh\necho start >> '%1'\nsleep 0.3\nwhile [ ! -e '%2' ]; do sleep 0.05; done\n"
                          "out=''\nwhile [ $# -gt 0 ]; do [ \"$1\" = -outputFile ] && out=\"$2\"; shift; done\n"
                          "convert -size 20x10 xc:red \"$out\"\necho end >> '%1'\n")
                      .arg(log, release)
                      .toUtf8(),
                  true);
        const auto removeTool = qScopeGuard([tool] { QFile::remove(tool); });
        // Counts the lines equal to the word. The log is read anew on each call, so a retrying
        // check sees what the tool has added.
        const auto lines = [&log](const QByteArray &word) { return readFile(log).split('\n').count(word); };
        // Looks through the application's top-level windows and counts the visible ones only, so
        // an editor that is closed but not yet deleted does not add to the number.
        const auto editors = [] {
            int count = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                count += widget->objectName() == "touchbarBackgroundEditor" && widget->isVisible();
            return count;
        };
        auto *button = m_bench.find<QPushButton>("touchbarBackgroundCapture");
        QVERIFY(button && button->isVisible());
        // A double click as the window system gives it: press, release, double click, release.
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        // Both presses reach the button as clicks, so it is the capture code, and not the button,
        // that has to hold back the second one.
        QCOMPARE(clicks.size(), 2);
        QTRY_VERIFY(lines("start") >= 1);
        // Until this file exists a started tool keeps waiting, so the first capture cannot have
        // finished before the second click arrived.
        writeFile(release, "");
        // As many ends as starts means that no started tool is still running, so the counts
        // checked next are not taken in the middle of a capture.
        QTRY_VERIFY_WITH_TIMEOUT(editors() >= 1 && lines("end") == lines("start"), 10000);
        QCOMPARE(lines("start"), 1);
        QCOMPARE(editors(), 1);
        // The windows are closed so that touchbarBackgroundFromFile, which looks for an editor by
        // the same name, does not pick up one of these.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "touchbarBackgroundEditor")
                widget->close();
        }
    }

    // Each control of the item's look writes its value; a cancelled colour changes nothing.
    void touchbarStyleControls_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonValue>("value");
        // The slider's value is a position in a table of widths and not a width itself: position 1
        // stands for 85 and position 6 for 750.
        QTest::newRow("width") << "width 1" << "touchbarWidth" << QJsonValue(85);
        QTest::newRow("widest") << "width 6" << "touchbarWidth" << QJsonValue(750);
        QTest::newRow("border style") << "border style 4" << "borderStyle" << QJsonValue(4);
        QTest::newRow("border width") << "border width 5" << "borderWidth" << QJsonValue(5);
        QTest::newRow("border colour") << "border colour #112233" << "borderColor" << QJsonValue("#112233");
        // The null value means that nothing may be stored. The test turns it into Undefined, which
        // is what value() returns for a missing key.
        QTest::newRow("cancelled border colour") << "border colour cancelled" << "borderColor" << QJsonValue();
    }

    void touchbarStyleControls()
    {
        QFETCH(QString, step);
        QFETCH(QString, name);
        QFETCH(QJsonValue, value);
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.volume", {}));
        m_bench.panel()->showTouchbarSettingWidget(m_bench.key());
        // The dialog is replaced by a function that answers at once, so no modal window holds up
        // the test. The replacement is shared by the program and stays until it is assigned again,
        // so a test that needs a colour sets its own.
        InspectorDialogs::chooseColour = [](const QColor &, const QString &) { return QColor("#112233"); };
        if (step == "width 1")
            m_bench.find<QSlider>("touchbarWidth")->setValue(1);
        else if (step == "width 6")
            m_bench.find<QSlider>("touchbarWidth")->setValue(6);
        else if (step == "border style 4")
            m_bench.find<QComboBox>("touchbarBorderStyle")->setCurrentIndex(4);
        else if (step == "border width 5")
            m_bench.find<QSlider>("touchbarBorderWidth")->setValue(5);
        else {
            // An invalid QColor is the answer of a cancelled dialog, and the form has to recognise
            // it and not store it as a colour.
            if (step.endsWith("cancelled"))
                InspectorDialogs::chooseColour = [](const QColor &, const QString &) { return QColor(); };
            m_bench.find<QPushButton>("touchbarBorderColor")->click();
        }
        QCOMPARE(m_bench.storedSettings().value(name), value.isNull() ? QJsonValue(QJsonValue::Undefined) : value);
        // The key is drawn at half the stored width in whole pixels: 85 gives 42.
        if (step == "width 1")
            QCOMPARE(m_bench.key()->width(), 42);
    }

    // The item's background picture: the editor opens at twice the item's size and its picture is
    // stored in Images as the item's background; the editor goes when it closes.
    void touchbarBackgroundFromFile()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.touchbar.volume", {}));
        m_bench.panel()->showTouchbarSettingWidget(m_bench.key());
        m_bench.find<QPushButton>("touchbarBackgroundFile")->click();
        // A QPointer becomes null when the editor is deleted, which the wait after the OK click
        // relies on.
        QPointer<OVBackGroundStyle> editor;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("touchbarBackgroundEditor"))
                editor = qobject_cast<OVBackGroundStyle *>(window);
        QVERIFY(editor);
        const QSize target = m_bench.key()->size() * 2;
        QCOMPARE(editor->model().target(), QSizeF(target));
        QImage picture(1000, 500, QImage::Format_RGB32);
        // One flat colour allows the centre pixel to be checked however the editor scales or crops
        // the picture.
        picture.fill(Qt::darkCyan);
        editor->InitImage(picture);
        editor->findChild<QPushButton *>("okButton")->click();
        // Deletion may come only on a later turn of the event loop, so the check is retried.
        QTRY_VERIFY(!editor);
        OVActionCanvasLabel *key = m_bench.key();
        // The state keeps just the file name; the picture itself lies in the page's Images folder,
        // from where it is loaded below.
        const QString name =
            key->getStates(-2).at(key->getState(-2)).toObject().value("backGroundImage").toString();
        QVERIFY(name.endsWith(".png"));
        const QImage stored(key->getCurrentProfilePath() + "/Images/" + name);
        QCOMPARE(stored.size(), target);
        QCOMPARE(stored.pixelColor(target.width() / 2, target.height() / 2), QColor(Qt::darkCyan));
    }

    // A knob shows its own entries: their defaults are stored, the modifier switch is not.
    void mouseKnobDefaults()
    {
        QVERIFY(m_bench.show(mouse, {}));
        m_bench.key()->setController("Knob");
        // show() has already stored the plain key's defaults, openModifier among them. Without
        // emptying the settings here, that value would be left over and the check that a knob does
        // not store it would fail.
        m_bench.key()->setSettings({});
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        const QJsonObject stored = m_bench.storedSettings();
        // A missing setting is Undefined and does not equal a JSON 0, so a default that was only
        // displayed and not stored fails this loop.
        for (const char *name : {"mouseEventIndex", "mouseButtonIndex", "mouseRadioButtonIndex", "mouseEventIndexKnob",
                                 "mouseButtonIndexKnob"})
            QVERIFY2(stored.value(name) == QJsonValue(0), name);
        QVERIFY(!stored.contains("openModifier"));
        // Knob signals write to settings of their own that end in Knob: this one changes
        // mouseEventIndexKnob, and the next fills xCoordinateKnob and yCoordinateKnob.
        emit m_bench.find<MouseEventPluginWidget>("mouseEventEditor")->sigKnobEventChanged(1);
        QCOMPARE(m_bench.storedSettings().value("mouseEventIndexKnob").toInt(), 1);
        emit m_bench.find<MouseEventPluginWidget>("mouseEventEditor")->sigKnobCoordinateChanged(3, 4);
        QCOMPARE(m_bench.storedSettings().value("xCoordinateKnob").toInt(), 3);
        QCOMPARE(m_bench.storedSettings().value("yCoordinateKnob").toInt(), 4);
    }

    // The page list follows the profile's pages; a stored page beyond them selects the first.
    // Picking a page stores it 1-based; showing stores nothing.
    void pageGotoPage()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.page.goto", {{"PageIndex", 5}}));
        auto *pages = m_bench.find<OVBaseSelectButton>("pageGotoPage");
        QVERIFY(pages->isVisible());
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-page-goto.png"));
        // Checked first because first() may not be called on an empty list.
        QVERIFY(!pages->getItems().isEmpty());
        QCOMPARE(pages->getItems().first(), QStringLiteral("1"));
        // The number of pages comes from the page the bench creates, so the fallback to entry 0 is
        // checked only when page 5 does not exist.
        if (pages->getItems().size() < 5)
            QCOMPARE(pages->getDefaultItemIndex(), 0);
        // The selector may display page 1, but the stored 5 must stay until the user picks
        // something.
        QCOMPARE(m_bench.storedSettings().value("PageIndex").toInt(), 5);
        emit pages->sigIndexChanged(0);
        // Entry 0 of the list is page 1. The setting counts from one and holds 1, while the
        // profile manager's record for the same key counts from zero and holds 0.
        QCOMPARE(m_bench.storedSettings().value("PageIndex").toInt(), 1);
        QCOMPARE(OVProfileManager::instance()->inspectorPageIndexByKey.value("0,0").pageIndex, 0);
    }

    // The page-number choice is kept per device, model and serial number, and is off until chosen;
    // a toggle without the key's device view keeps nothing.
    void pageNumberPreference()
    {
        QVERIFY(!PageNumberPreference::isShown("ModelA", "SN-1"));
        PageNumberPreference::setShown("ModelA", "SN-1", true);
        // Model and serial number are joined without a separator, so ModelA and SN-1 give the key
        // ModelASN-1. Shown is stored as 2 and hidden as 0.
        QCOMPARE(ConfigFile::value("ShowPageNum/ModelASN-1", QVariant()).toInt(), 2);
        QVERIFY(PageNumberPreference::isShown("ModelA", "SN-1"));
        // The same model with another serial number has to stay off, or two devices of one model
        // would share a choice.
        QVERIFY(!PageNumberPreference::isShown("ModelA", "SN-2"));
        PageNumberPreference::setShown("ModelA", "SN-1", false);
        QCOMPARE(ConfigFile::value("ShowPageNum/ModelASN-1", QVariant()).toInt(), 0);

        QVERIFY(m_bench.show("com.verrow.orvane.page.goto", {}));
        auto *box = m_bench.find<QCheckBox>("showPageNumber");
        const bool before = box->isChecked();
        box->click();
        // repaint() paints at once and does not wait for the event loop, so the state compared
        // next is the one after a paint.
        box->repaint();
        QCOMPARE(box->isChecked(), before);
    }

    // Toggled on a device view, the box stores the choice of the current device (0, then 2) and only
    // the page-goto keys send new pictures.
    void pageNumberToggledOnADevice()
    {
        const QString model = QStringLiteral("Orvane[TavrikV2]");
        const QString serial = QStringLiteral("PAGES1");
        // Set up before the view opens its device, so that the backend made for that device is one
        // that records what it is sent.
        RecordingFactory recording;
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, serial);
        QVERIFY(!main.isEmpty());
        const auto action = [store](const QString &type) {
            return QJsonObject{{"UUID", type}, {"ActionID", store->getTheUniqueActionID()}, {"State", 0},
                               {"Settings", QJsonObject{{"PageIndex", 1}}}, {"States", QJsonArray{QJsonObject{}}}};
        };
        // Two page-goto keys stand on either side of a website key. The website key is the one
        // being edited and must get no new picture, so refreshing every key, or only the edited
        // one, would both be noticed.
        QVERIFY(store->onInsertActions(main.profileName, main.profilePath,
                                       {{"0,0", action("com.verrow.orvane.page.goto")}, {"1,0", action(website)},
                                        {"2,0", action("com.verrow.orvane.page.goto")}}));
        QVERIFY(store->flushManifests());
        // The box works on the current device, so the model and serial number saved here have to
        // match those given to the view and to setShown below.
        Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, serial, QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serial);
        // The choice starts as on, so the first click of the loop stores 0 and the second one
        // stores 2 again.
        PageNumberPreference::setShown(model, serial, true);
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QVERIFY(view.openDevice(0x6603, 0x1014, serial, 0xFFA0, 1, 4));
        // The locations are read from the view's keys and later compared with the locations in the
        // picture records, so no numbers need to be written out here.
        QSet<int> pageGotoKeys;
        EditedKeyHost host;
        for (OVActionCanvasLabel *key : view.getActionCanvasLabelList()) {
            if (key->getActionUUID() == QLatin1String("com.verrow.orvane.page.goto"))
                pageGotoKeys.insert(key->getLocation());
            else if (key->getActionUUID() == website)
                host.key = key;
        }
        QCOMPARE(pageGotoKeys.size(), 2);
        QVERIFY(host.key);
        // The box keeps using the host, which is declared earlier and therefore outlives it.
        OVShowPageNumCheckBox box(&host, nullptr);
        QVERIFY(box.isChecked());
        // The settings file holds the brackets of a key name percent-encoded, so crudini has to be
        // asked for Orvane%5BTavrikV2%5DPAGES1.
        const QString key = QString(model + serial).replace('[', "%5B").replace(']', "%5D");
        for (const QString &stored : {QStringLiteral("0"), QStringLiteral("2")}) {
            RecordingDeviceBackend *backend = recording.backends.last();
            // Cleared in each round, so that only what this one click sends is counted.
            backend->clear();
            box.click();
            QCOMPARE(crudiniValue("ShowPageNum", key), stored);
            QSet<int> sent;
            for (const ImageStruct &record : backend->records()) {
                // Plain commands are not pictures for a key and are left out. The set ignores
                // order and repeats: what matters is which keys were sent to.
                if (record.type != ImageStruct::Command)
                    sent.insert(record.location);
            }
            QCOMPARE(sent, pageGotoKeys);
        }
    }

    // The folder row counts the folder's actions without its way back; the arrow opens the folder
    // and leaves the inspector.
    void folderCountAndArrow()
    {
        const QString folder = QStringLiteral("F1.ovProfile");
        QVERIFY(m_bench.show("com.verrow.orvane.profile.openchild", {{"ProfileUUID", folder}}));
        // The path is taken from the shown key, so the folder can only be made after show().
        const QString path = m_bench.key()->getCurrentMainProfilePath() + "/profiles/" + folder;
        QVERIFY(QDir().mkpath(path));
        // Three actions are stored, but the one that leads back to the parent does not count,
        // which leaves 2.
        QJsonObject actions{{"0,0", QJsonObject{{"UUID", "com.verrow.orvane.profile.backtoparent"}}},
                            {"1,0", QJsonObject{{"UUID", website}}},
                            {"2,0", QJsonObject{{"UUID", text}}}};
        const QJsonDocument manifest(QJsonObject{{"Actions", actions}, {"Name", "F1"}});
        QVERIFY(OVProfileManager::instance()->saveProfileData(ProfileData(folder, QDir::toNativeSeparators(path),
                                                                          path + "/manifest.json", manifest, KeyPage::model,
                                                                          KeyPage::model, KeyPage::serial, "F1", "1.0", "",
                                                                          "", 0)));
        // The first show() ran before the folder existed, so the key is shown again for the form
        // to count its actions.
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        // Only the digit is looked for, because the words around it may differ with the language.
        QVERIFY(m_bench.find<QLabel>("folderCount")->text().contains(QLatin1Char('2')));
        QSignalSpy opened(m_bench.key(), &OVActionCanvasLabel::doubleClickedFolderAction);
        QSignalSpy tips(m_bench.key(), &OVActionCanvasLabel::sigShowSelectActionTipsWidget);
        m_bench.find<QWidget>("folderForm")->findChild<QPushButton *>("dirButton")->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(1).toBool(), false);
        // This signal from the key is how the inspector is left; one click must send it once,
        // along with the request to open the folder.
        QCOMPARE(tips.size(), 1);
    }

    // The arrow has to lead to the key's signal exactly once per click; nothing in this test
    // receives that signal and opens an editor.
    void actionRingArrowOpensItsEditor()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.actionRing", {}));
        QSignalSpy opened(m_bench.key(), &OVActionCanvasLabel::doubleClickedActionRingAction);
        m_bench.find<QWidget>("actionRingForm")->findChild<QPushButton *>("dirButton")->click();
        QCOMPARE(opened.size(), 1);
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-action-ring.png"));
    }

    // A clicked light shows the light form alone with the chosen colour; Reset on all lights asks for
    // black everywhere.
    void lightForm()
    {
        QVERIFY(m_bench.show(text, {}));
        OVLightKnoLabel light;
        m_bench.panel()->showLightSettingWidget(&light);
        QVERIFY(m_bench.find<QWidget>("lightForm")->isVisible());
        // The text form was brought up by show() and has to give way, although its key has not
        // changed.
        QVERIFY(!m_bench.find<QWidget>("textForm")->isVisible());
        InspectorDialogs::chooseColour = [](const QColor &, const QString &) { return QColor(Qt::blue); };
        m_bench.find<QPushButton>("lightColourButton")->click();
        // The button displays the chosen colour as its own background: blue becomes rgb(0, 0,
        // 255).
        QCOMPARE(m_bench.find<QPushButton>("lightColourButton")->styleSheet(),
                 QStringLiteral("background-color: rgb(0, 0, 255);"));
        QSignalSpy all(&light, &OVLightKnoLabel::sigSetAllColor);
        // Entry 1 of the scope list stands for all lights. Reset then has to go out once through
        // sigSetAllColor, with black as the colour.
        m_bench.find<QComboBox>("lightResetScope")->setCurrentIndex(1);
        m_bench.find<QPushButton>("lightReset")->click();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).at(0).value<QColor>(), QColor(Qt::black));
        m_bench.panel()->grab().save(QStringLiteral(INSPECTOR_SCREENSHOT_DIR "/form-light.png"));
    }

    // A switch-profile key without settings shows the next scene; the previous-scene entry stores
    // "PreviousScene", the next-scene entry an empty target.
    void switchProfileTargets()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.profile.rotate", {{"ProfileUUID", "x"}}));
        auto *scenes = m_bench.panel()->findChild<OVBaseSelectButton *>("switchScene");
        // The stored "x" is neither of the two fixed targets, and the selector falls back to entry
        // 1, the next scene. Entry 0 is the previous scene.
        QCOMPARE(scenes->getDefaultItemIndex(), 1);
        QVERIFY(!m_bench.find<QWidget>("switchPage")->isVisible());
        emit scenes->sigIndexChanged(0);
        QCOMPARE(m_bench.storedSettings().value("ProfileUUID").toString(), QStringLiteral("PreviousScene"));
        emit scenes->sigIndexChanged(1);
        QCOMPARE(m_bench.storedSettings().value("ProfileUUID").toString(), QString());
    }

    // The main window's connected devices follow the stored one in the device entries; a device
    // without a model is left out.
    void switchProfileConnectedDevices()
    {
        QVERIFY(m_bench.show("com.verrow.orvane.profile.rotate", {}));
        QPointer<OVDevice> connected = m_bench.key()->getCurrentDevice();
        QVERIFY(connected);
        // The list holds the real device and a null pointer. The null one must be skipped and
        // neither dereferenced nor given an entry. The pointer is captured as a QPointer, so it
        // becomes null if the device is deleted.
        m_bench.panel()->setConnectedDevices([connected] { return QList<QPointer<OVDevice>>{connected, nullptr}; });
        m_bench.panel()->showActionPropertyInspectorWidget(m_bench.key());
        auto *devices = m_bench.panel()->findChild<OVBaseSelectButton *>("switchDevice");
        const QHash<int, QString> models = devices->getItemIndexUUID();
        // Entries 0 and 1 exist without the supplied list, so the connected device gets index 2. A
        // fourth entry would mean that the null pointer had been listed.
        QCOMPARE(models.size(), 3);
        QCOMPARE(models.value(2), connected->getCurrentDeviceUUID());
        QCOMPARE(devices->getHIddenItem(2), connected->getSerialNumber());
        // The visible text ends in the last four characters of the serial number, which helps to
        // tell two devices of one model apart; the hidden item keeps the whole number.
        QVERIFY(devices->getItem(2).endsWith("_" + connected->getSerialNumber().right(4)));
        QCOMPARE(devices->getDefaultItemIndex(), 0);
        // The list displays entry 0, but showing it must not store a device the user has not
        // picked.
        QVERIFY(!m_bench.storedSettings().contains("deviceUUID"));
    }

    // One rule for every list of scenes: "Keyboard" is left out on families 9 and 14 only.
    void keyboardSceneRule_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("family 9 keyboard") << 9 << "Keyboard" << false;
        QTest::newRow("family 14 keyboard") << 14 << "Keyboard" << false;
        // The last two rows show that both conditions are needed: another scene on family 9 is
        // listed, and so is "Keyboard" on family 5.
        QTest::newRow("family 9 other") << 9 << "Scene 1" << true;
        QTest::newRow("another family keyboard") << 5 << "Keyboard" << true;
    }

    void keyboardSceneRule()
    {
        QFETCH(int, family);
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QString model;
        // Any model of the family will do, so the first one is taken. A family without models
        // skips the row and does not fail it.
        for (const QString &candidate : DeviceDatasheet::getCustomUUIDsForType(family)) {
            model = candidate;
            break;
        }
        if (model.isEmpty())
            QSKIP("no model of this family in the catalogue");
        ProfileInformation profile;
        profile.Name = name;
        QCOMPARE(SwitchProfileForm::listsScene(model, profile), listed);
    }
};

ORVANE_TEST_MAIN(TestInspectorForms)
#include "tst_inspectorforms.moc"
