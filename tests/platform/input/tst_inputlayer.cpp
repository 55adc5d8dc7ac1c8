#include "audiobackend.h"
#include "hotkeykeyvaluehandler.h"
#include "inputbackend.h"
#include "mediabackend.h"
#include "pasteledger.h"
#include "quartzmouse.h"
#include "recordingaudiobackend.h"
#include "recordinginputbackend.h"
#include "recordingmediabackend.h"
#include "simulatedkeyboardevent.h"
#include "simulatedmouseevent.h"
#include "testenvironment.h"
#include "textpaste.h"
#include "touchbarcontrol.h"
#include "volumecontroller.h"

#include <QClipboard>
#include <QGuiApplication>

// What the input objects ask of the machine, seen through recording back ends.
class TestInputLayer : public QObject
{
    Q_OBJECT

private:
    RecordingInputBackend m_input;
    RecordingMediaBackend m_media;
    RecordingAudioBackend m_audio;

    const QStringList shortcut{"press Control_L", "press v", "release v", "release Control_L"};
    const QStringList enter{"press Return", "release Return"};

    static unsigned short code(const char *name) { return HotkeyKeyValueHandler::instance()->getValue_Show(name); }

private slots:
    void initTestCase()
    {
        InputBackend::setCurrent(&m_input);
        MediaBackend::setCurrent(&m_media);
        AudioBackend::setCurrent(&m_audio);
    }

    void cleanupTestCase()
    {
        InputBackend::setCurrent(nullptr);
        MediaBackend::setCurrent(nullptr);
        AudioBackend::setCurrent(nullptr);
    }

    void init() { m_input.clear(); }

    void combinationPressesInOrderAndReleasesBackwards()
    {
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.implementSimulateKeyboardInput(QList<unsigned short>{code("⌃"), code("⇧"), code("A")}, false));
        QCOMPARE(m_input.steps(), QStringList({"press Control_L", "press Shift_L", "press a", "release a",
                                               "release Shift_L", "release Control_L"}));
    }

    void pasteCommandByNames()
    {
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.implementSimulateKeyboardInput(QStringList{"Control", "V"}, true));
        QCOMPARE(m_input.steps(), QStringList({"press Control_L", "press v", "release v", "release Control_L"}));
    }

    // A window that fetches the pasted text, at once or once it is free again, gets Return after it
    // and nothing typed; the next text follows. A secret leaves the clipboard when its paste ended.
    void fetchedTextIsEnteredOnce_data()
    {
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<bool>("secret");
        QTest::newRow("text fetched at once") << 0 << false;
        QTest::newRow("text fetched 1.5 s late") << 1500 << false;
        QTest::newRow("secret fetched 1.5 s late") << 1500 << true;
    }
    void fetchedTextIsEnteredOnce()
    {
        QFETCH(int, busyMs);
        QFETCH(bool, secret);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("held before");
        TextPaste::instance().paste("ab", true, secret);
        QTRY_COMPARE(m_input.steps(), shortcut);
        QTest::qWait(busyMs); // the window is busy
        QCOMPARE(m_input.steps(), shortcut);
        QCOMPARE(clipboard->text(), QString("ab"));
        QTRY_COMPARE(m_input.steps(), shortcut + enter);
        QCOMPARE(clipboard->text(), QString(secret ? "held before" : "ab"));
        // The paste is over: the next text goes at once, and nothing of the first came between.
        TextPaste::instance().paste("c", true, false);
        QTRY_COMPARE(m_input.steps(), shortcut + enter + shortcut);
        QCOMPARE(clipboard->text(), QString("c"));
        QTRY_COMPARE(m_input.steps(), shortcut + enter + shortcut + enter);
    }

    // A text no window took, because nothing fetched it in time or another copy replaced it first,
    // is neither typed nor followed by Return, and the log says so; the next text goes on. A secret
    // leaves the clipboard all the same.
    void textNotTakenIsNotEntered_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("logged");
        QTest::newRow("nobody fetches") << false << false
                                        << "no window fetched it in time\\); Return is not sent; the text stays on the clipboard";
        QTest::newRow("nobody fetches a secret") << false << true
                                                 << "no window fetched it in time\\); .*a later paste of it gets nothing$";
        QTest::newRow("another copy first") << true << false << "the clipboard held something else first\\); .*entered$";
    }
    void textNotTakenIsNotEntered()
    {
        QFETCH(bool, replaced);
        QFETCH(bool, secret);
        QFETCH(QString, logged);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("held before");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Text entry: no window took the pasted text \\(" + logged));
        TextPaste::instance().paste("ab", true, secret);
        QTRY_COMPARE(m_input.steps(), shortcut);
        if (replaced)
            clipboard->setText("copied meanwhile");
        // Without fetching it: the secret is gone from the clipboard once the wait ran out.
        if (secret) {
            QTRY_VERIFY_WITH_TIMEOUT(!clipboard->mimeData()->hasFormat("x-kde-passwordManagerHint"),
                                     TextPaste::FetchWaitMs + 5000);
            QCOMPARE(clipboard->text(), QString("held before"));
        }
        TextPaste::instance().paste("c", true, false);
        QTRY_COMPARE_WITH_TIMEOUT(m_input.steps(), shortcut + shortcut, TextPaste::FetchWaitMs + 5000);
        QCOMPARE(clipboard->text(), QString("c"));
        QTRY_COMPARE(m_input.steps(), shortcut + shortcut + enter);
    }

    // A window busy past the wait fetches late, after the next text went to another window: each
    // window gets its own shortcut's text once, the busy one this text or, for a password, nothing,
    // also when it asks again at once; only the other window's fetch is the next text's paste.
    void lateFetchAnswersItsOwnShortcut_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("late");
        QTest::newRow("text") << false << "first";
        QTest::newRow("password") << true << "";
    }
    void lateFetchAnswersItsOwnShortcut()
    {
        QFETCH(bool, secret);
        QFETCH(QString, late);
        const quint32 busy = 0x400000;
        const quint32 other = 0x600000;
        PasteLedger ledger;
        bool firstFetched = false;
        int secondFetched = 0;
        ledger.pressed(1, busy, "first", secret, [&] { firstFetched = true; });
        ledger.expire(1);
        ledger.pressed(2, other, "second", false, [&] { ++secondFetched; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Text entry: a window fetched the .* past the wait"));
        QCOMPARE(ledger.answer(busy, true), std::optional<QString>(late));
        QCOMPARE(ledger.answer(busy, true), std::optional<QString>(late));
        QCOMPARE(secondFetched, 0);
        QCOMPARE(ledger.answer(other, true), std::optional<QString>("second"));
        QCOMPARE(secondFetched, 1);
        // Nothing is waited for any more: the clipboard answers with what it holds.
        QCOMPARE(ledger.answer(other, true), std::nullopt);
        QVERIFY(!firstFetched);
    }

    // Something copied before the shortcut went would be pasted instead: the text is typed.
    void textReplacedOnTheClipboardIsTyped()
    {
        TextPaste::instance().paste("ab", false, false);
        QGuiApplication::clipboard()->setText("copied meanwhile");
        QTRY_COMPARE(m_input.steps(), (QStringList{"type a", "type b"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied meanwhile"));
    }

    void unknownNameOrCodePressesNothing()
    {
        SimulatedKeyboardEvent keyboard;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown key name \"Hyper\""));
        QVERIFY(!keyboard.implementSimulateKeyboardInput(QStringList{"Control", "Hyper"}, true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key code 500 has no key"));
        QVERIFY(!keyboard.sendKeyDown(500));
        QVERIFY(!keyboard.implementSimulateKeyboardInput(QList<unsigned short>{}, false));
        QCOMPARE(m_input.steps(), QStringList());
    }

    // Releasing a code that is no key (the start-up's 255) sends nothing and readies the input.
    void releaseOfNoKeyReadiesTheInput()
    {
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.sendKeyUp(255));
        QCOMPARE(m_input.steps(), QStringList{"prepare"});
    }

    // A combination whose later key cannot be pressed releases what already went down.
    void failedCombinationLeavesNoKeyDown()
    {
        SimulatedKeyboardEvent keyboard;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key code 63 has no key"));
        QVERIFY(!keyboard.implementSimulateKeyboardInput(QList<unsigned short>{code("⌘"), code("Fn")}, false));
        QCOMPARE(m_input.steps(), QStringList({"press Super_L", "release Super_L"}));
    }

    void holdAndRelease()
    {
        SimulatedKeyboardEvent keyboard;
        const QList<unsigned short> keys{code("⌥"), code("F5")};
        QVERIFY(keyboard.sendKeysDown(keys, true));
        QVERIFY(keyboard.sendKeysUp(keys, true));
        QVERIFY(keyboard.sendKey(36, true));
        QCOMPARE(m_input.steps(), QStringList({"press Alt_L", "press F5", "release Alt_L", "release F5",
                                               "press Return", "release Return"}));
    }

    void typedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("ascii and Latin-1") << "Aé~" << QStringList{"type A", "type eacute", "type asciitilde"};
        QTest::newRow("line end and tab") << "a\nb\t" << QStringList{"type a", "type Return", "type b", "type Tab"};
        QTest::newRow("control characters type nothing") << QString("x\x01\x7fy") << QStringList{"type x", "type y"};
        QTest::newRow("beyond Latin-1") << "€" << QStringList{"type U20AC"};
        QTest::newRow("astral character is one key, not two halves")
            << QString::fromUtf8("😀") << QStringList{"type U0001F600"};
    }

    void typedText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.sendString(text));
        QCOMPARE(m_input.steps(), steps);
    }

    void mouse_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("press");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("left click") << 0 << true << true
                                    << QStringList{"move 10,20", "button 1 press", "button 1 release"};
        QTest::newRow("right press only") << 1 << true << false << QStringList{"move 10,20", "button 3 press"};
        QTest::newRow("wheel button release only") << 2 << false << true
                                                   << QStringList{"move 10,20", "button 2 release"};
        QTest::newRow("side button") << 5 << true << true
                                     << QStringList{"move 10,20", "button 9 press", "button 9 release"};
    }

    void mouse()
    {
        QFETCH(int, button);
        QFETCH(bool, press);
        QFETCH(bool, release);
        QFETCH(QStringList, steps);
        SimulatedMouseEvent mouse;
        QVERIFY(mouse.simulateMouseClick(button, 10, 20, press, release, false));
        QCOMPARE(m_input.steps(), steps);
    }

    void mouseRefusesUnknownButtonsAndWheels()
    {
        SimulatedMouseEvent mouse;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown button 6"));
        QVERIFY(!mouse.simulateMouseClick(6, 1, 1, true, true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown wheel 1"));
        QVERIFY(!mouse.simulateMouseWheelMovement(1, 3));
        QCOMPARE(m_input.steps(), QStringList());
    }

    void wheel_data()
    {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("clicks");
        QTest::newRow("up") << 2 << 2 << "4" << 2;
        QTest::newRow("down") << 2 << -3 << "5" << 3;
        QTest::newRow("left") << 3 << 1 << "6" << 1;
        QTest::newRow("right") << 3 << -1 << "7" << 1;
        QTest::newRow("nothing") << 2 << 0 << "4" << 0;
        QTest::newRow("a huge amount is cut") << 2 << 2000000000 << "4" << 1000;
    }

    void wheel()
    {
        QFETCH(int, wheel);
        QFETCH(int, amount);
        QFETCH(QString, button);
        QFETCH(int, clicks);
        SimulatedMouseEvent mouse;
        QVERIFY(mouse.simulateMouseWheelMovement(wheel, amount));
        const QStringList steps = m_input.steps();
        QCOMPARE(steps.size(), 2 * clicks);
        for (qsizetype i = 0; i < steps.size(); i += 2) {
            QCOMPARE(steps.at(i), "button " + button + " press");
            QCOMPARE(steps.at(i + 1), "button " + button + " release");
        }
    }

    // A drag keeps global points, wherever the screen is.
    void dragUsesGlobalPoints()
    {
        QVERIFY(QuartzMouse::press(QPoint(2000, 30)));
        QVERIFY(QuartzMouse::move(QPoint(2100, 60)));
        QVERIFY(QuartzMouse::release(QPoint(2100, 60)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown drag event 3"));
        QVERIFY(!QuartzMouse::postEvent(3, QPoint(0, 0)));
        QCOMPARE(m_input.steps(), QStringList({"move 2000,30", "button 1 press", "move 2100,60", "move 2100,60",
                                               "button 1 release"}));
    }

    void mediaKeys()
    {
        SimulatedKeyboardEvent keyboard;
        for (unsigned short key : {179, 176, 177, 178})
            QVERIFY(keyboard.sendKey(key, false));
        QVERIFY(TouchBarControl::fastForward());
        QVERIFY(TouchBarControl::fastRewind());
        QCOMPARE(m_media.commands(),
                 QList<MediaCommand>({MediaCommand::PlayPause, MediaCommand::Next, MediaCommand::Previous,
                                      MediaCommand::Stop, MediaCommand::SeekForward, MediaCommand::SeekBackward}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown media key 180"));
        QVERIFY(!keyboard.sendKey(180, false));
        m_media.setAvailable(false);
        QVERIFY(!keyboard.sendKey(179, false));
        m_media.setAvailable(true);
        QCOMPARE(m_input.steps(), QStringList());
    }

    void volumeKeysStayWithinRange()
    {
        SimulatedKeyboardEvent keyboard;
        VolumeController volume;
        QVERIFY(volume.setLoudspeakerVolume(97));
        QVERIFY(keyboard.sendKey(175, false));
        QCOMPARE(volume.getLoudspeakerVolume(), 100);
        QVERIFY(volume.setLoudspeakerVolume(3));
        QVERIFY(keyboard.sendKey(174, false));
        QCOMPARE(volume.getLoudspeakerVolume(), 0);
        QVERIFY(volume.setLoudspeakerVolume(150));
        QCOMPARE(volume.getLoudspeakerVolume(), 100);
        QVERIFY(keyboard.sendKey(173, false));
        QCOMPARE(m_audio.muted(AudioDevice::Output), true);
        QVERIFY(TouchBarControl::mute());
        QCOMPARE(m_audio.muted(AudioDevice::Output), false);
    }

    void microphone()
    {
        VolumeController volume;
        QVERIFY(m_audio.setVolume(AudioDevice::Input, 50));
        QVERIFY(volume.increaseMicrophoneVolume(10));
        QCOMPARE(m_audio.volume(AudioDevice::Input), 60);
        QVERIFY(volume.decreaseMicrophoneVolume(70));
        QCOMPARE(m_audio.volume(AudioDevice::Input), 0);
        QVERIFY(volume.toggleMicrophoneMute());
        QCOMPARE(m_audio.muted(AudioDevice::Input), true);
        QCOMPARE(m_audio.muted(AudioDevice::Output), false);
        m_audio.setAvailable(false);
        QVERIFY(!volume.toggleMicrophoneMute());
        QVERIFY(!volume.increaseMicrophoneVolume(5));
        QCOMPARE(volume.getLoudspeakerVolume(), -1);
        m_audio.setAvailable(true);
    }

    // The machine's own back ends with no X display, no sound server and no session bus.
    void withoutServices()
    {
        InputBackend::setCurrent(nullptr);
        MediaBackend::setCurrent(nullptr);
        AudioBackend::setCurrent(nullptr);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("DISPLAY");
        qputenv("PULSE_SERVER", "unix:" + runtime + "/no-sound-server");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/no-bus");

        SimulatedKeyboardEvent keyboard;
        SimulatedMouseEvent mouse;
        VolumeController volume;
        const QRegularExpression noDisplay("Simulated input: cannot open the X display");
        QTest::ignoreMessage(QtWarningMsg, noDisplay);
        QVERIFY(!keyboard.sendString("secret"));
        QTest::ignoreMessage(QtWarningMsg, noDisplay);
        QVERIFY(!keyboard.implementSimulateKeyboardInput(QStringList{"Control", "V"}, true));
        QTest::ignoreMessage(QtWarningMsg, noDisplay);
        QVERIFY(!mouse.simulateMouseClick(0, 1, 1, true, true));
        QTest::ignoreMessage(QtWarningMsg, noDisplay);
        QVERIFY(!QuartzMouse::press(QPoint(1, 1)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Media keys: no D-Bus session bus"));
        QVERIFY(!keyboard.sendKey(179, false));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Sound control: no sound server for muting"));
        QVERIFY(!keyboard.sendKey(173, false));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Sound control: no sound server for the volume"));
        QCOMPARE(volume.getLoudspeakerVolume(), -1);
        initTestCase();
    }

    void functionsWithoutCounterpart()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("siri is not available"));
        QVERIFY(!TouchBarControl::siri());
    }
};

ORVANE_TEST_MAIN(TestInputLayer)
#include "tst_inputlayer.moc"
