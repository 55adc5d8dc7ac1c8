#include "devicepictures.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebSocket>

// What the keyboard families are told when they connect and when their profile changes, and where
// the commands of a device page go.

namespace {
constexpr int keyboardVid = 0x6603, sibrowPid = 0x1016, tovrinPid = 0x1022; // SibrowPro, Tovrin75
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3

QList<QByteArray> commands(const RecordingDeviceBackend &backend)
{
    QList<QByteArray> packets;
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::Command)
            packets.append(record.payload);
    }
    return packets;
}

QByteArray layer(int size, int page)
{
    QByteArray packet(size, '\0');
    packet.replace(0, 10, QByteArray("CRT\0\0LAYER", 10));
    packet[10] = char(page);
    return packet;
}

const QByteArray webOn("CRT\0\0WEB\0\0\x01", 11);
const QByteArray webOff("CRT\0\0WEB\0\0\0", 11);

// A profile folder whose manifest carries the given keys, known to the profile store.
ProfileInformation profile(const QTemporaryDir &root, const QString &folder, const QString &name,
                           const QJsonObject &manifest)
{
    const QString path = root.path() + "/" + folder;
    QDir().mkpath(path);
    QFile file(path + "/manifest.json");
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(manifest).toJson());
    file.close();
    OVProfileManager::instance()->addTemporaryProfileData(ProfileData(folder + ".ovProfile", path, path + "/manifest.json",
                                                                      QJsonDocument(manifest), QString(), QString(),
                                                                      QString(), name, "1.0", QString(), QString(), 0));
    ProfileInformation info;
    info.profileName = folder + ".ovProfile";
    info.profilePath = path;
    info.Name = name;
    return info;
}

// A canvas with one attached keyboard whose write thread has started.
struct Keyboard
{
    RecordingFactory factory;
    OVActionCanvasWidget canvas;
    QSignalSpy connected{&canvas, &OVActionCanvasWidget::sigDeviceConnected};
    QPointer<OVDeviceDisplayWidget> view;
    RecordingDeviceBackend *backend = nullptr;
    Keyboard(int pid, const QString &model)
    {
        canvas.onDeviceConnected(keyboardVid, pid, "SN-K", -1, -1, 0);
        view = canvas.getDeviceWidget(model, "SN-K");
        backend = factory.backends.last();
    }
};
}

class TestKeyboardWebMode : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_profiles;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        QVERIFY(m_profiles.isValid());
    }

    // The keyboard page switches the keyboard into its web layout; any other page switches it back.
    void keyboardWebMode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("webMode");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::newRow("marked keyboard page") << "Keyboard" << true << true << QList<QByteArray>{webOn, layer(12, 0)};
        QTest::newRow("unmarked keyboard page") << "Keyboard" << false << false << QList<QByteArray>{webOff};
        QTest::newRow("marked page of another name") << "Games" << true << false << QList<QByteArray>{webOff};
    }

    void keyboardWebMode()
    {
        QFETCH(QString, name);
        QFETCH(bool, marked);
        QFETCH(bool, webMode);
        QFETCH(QList<QByteArray>, sent);
        Keyboard keyboard(sibrowPid, "SibrowPro");
        QVERIFY(keyboard.view);
        QTRY_COMPARE(keyboard.connected.count(), 1);
        QTest::qWait(150); // the connection's own web-mode follow-up
        keyboard.backend->clear();

        const QJsonObject manifest = marked ? QJsonObject{{"IsKeyBoard", true}} : QJsonObject{};
        keyboard.view->updateSibrowproWebMode(profile(m_profiles, QTest::currentDataTag(), name, manifest));
        QCOMPARE(keyboard.view->isWebModeActive(), webMode);
        for (OVActionCanvasLabel *key : keyboard.view->getActionCanvasLabelList()) {
            if (key->getController() == QLatin1String("Keypad"))
                QCOMPARE(key->getActionSendImageState() == OVActionCanvasLabel::ScreenOnly, webMode);
        }
        QTRY_COMPARE(commands(*keyboard.backend).mid(commands(*keyboard.backend).size() - sent.size()), sent);
    }

    // The keyboard-group model is told the page of its keyboard scene, or that it shows keys.
    void keyboardGroupPage_data()
    {
        QTest::addColumn<QJsonObject>("manifest");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("scene by tag") << QJsonObject{{"IsKeyBoard", true}, {"NameTag", "Mini Game"}} << layer(128, 2);
        QTest::newRow("unknown tag") << QJsonObject{{"IsKeyBoard", true}, {"NameTag", "Other"}} << layer(128, 5);
        QByteArray connect(129, '\0');
        connect.replace(0, 8, QByteArray("CRT\0\0DIS", 8));
        QTest::newRow("key page") << QJsonObject{{"NameTag", "Mini Game"}} << connect;
    }

    void keyboardGroupPage()
    {
        QFETCH(QJsonObject, manifest);
        QFETCH(QByteArray, sent);
        Keyboard keyboard(tovrinPid, "Tovrin75");
        QVERIFY(keyboard.view);
        QTRY_COMPARE(keyboard.connected.count(), 1);
        QTest::qWait(150); // the connection's own page command and refresh
        keyboard.backend->clear();
        keyboard.view->updateSibrowproWebMode(profile(m_profiles, QString("group ") + QTest::currentDataTag(), "Scene", manifest));
        QTRY_COMPARE(commands(*keyboard.backend), QList<QByteArray>{sent});
    }

    // Which keyboard reports belong to the web page, in the order they arrive: a size header makes the
    // reports that follow belong to it, whatever they hold.
    void webReportsInOrder()
    {
        QByteArray header("{\n\t\"size\":\t100");
        header += QByteArray(64 - header.size(), ' '); // 100 bytes in reports of 64: two follow
        const QList<QPair<QByteArray, bool>> reports{
            {QByteArray("ACK\0\0OK", 7), false},
            {QByteArray("rc:1"), true},
            {QByteArray("DEVCFG {}"), true},
            {header, true},
            {QByteArray("anything"), true},
            {QByteArray("anything"), true},
            {QByteArray("anything"), false},
            {QByteArray("{\n\t\"size\": 100"), false}, // no tab after the colon
            {QByteArray("{\n\t\"size\":\tabc"), false}, // no digits
            {QByteArray("{\n\t\"size\":\t0"), true},
            {QByteArray("anything"), false},
        };
        for (const auto &report : reports)
            QVERIFY2(OVDeviceDisplayWidget::isSendWeb(report.first) == report.second, report.first.constData());
    }

    // The keyboard-group model's connect acknowledgement: the page of its scene, then the clock.
    void connectAcknowledgementSendsPageAndClock()
    {
        Keyboard keyboard(tovrinPid, "Tovrin75");
        QTRY_COMPARE(keyboard.connected.count(), 1);
        QTest::qWait(150); // the connection's own page command and refresh
        keyboard.backend->clear();
        keyboard.backend->readReport(QByteArray("ACK\0\0CONSUC", 11));
        QTRY_COMPARE(commands(*keyboard.backend).size(), 2);
        const QByteArray clock = commands(*keyboard.backend).at(1);
        QCOMPARE(clock.size(), 129);
        QVERIFY(clock.startsWith(QByteArray("CRT\0\0RTCT\0", 10)));
        QCOMPARE((uchar(clock.at(10)) << 8) | uchar(clock.at(11)), QDate::currentDate().year());
    }

    // A connected device has no use for the help button.
    void connectionHidesTheHelpButton()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> tavrik = canvas.getDeviceWidget("TavrikV3", "SN-T");
        QVERIFY(tavrik);
        auto *help = tavrik->findChild<QPushButton *>("DeviceHelpButton");
        QVERIFY(help);
        help->show();
        canvas.onUsbDeviceConnected(tavrik->getCurrentDevice());
        QVERIFY(help->isHidden());
    }

    // A keyboard page: the six skin keys become navigation keys, the add-page control goes, the
    // picture gives way (widened first); another page brings the picture and the control back.
    void keyboardPage()
    {
        Keyboard keyboard(sibrowPid, "SibrowPro");
        QVERIFY(keyboard.view);
        QTRY_COMPARE(keyboard.connected.count(), 1);
        OVPages *pages = keyboard.view->getPageWidget();
        QVERIFY(pages && pages->newPageButton);
        const auto showMain = [pages](const ProfileInformation &info) {
            pages->setCurrentMainProfileName(info.profileName);
            pages->setCurrentMainProfilePath(info.profilePath);
            pages->initPageWidget(QJsonObject{{"Current", info.profileName}, {"Pages", QJsonArray{info.profileName}}}, false);
            pages->currentPageNumber = 1;
        };
        const auto onePage = [](const QString &folder) {
            return QJsonObject{{"Current", folder + ".ovProfile"}, {"Pages", QJsonArray{folder + ".ovProfile"}}};
        };
        showMain(profile(m_profiles, "keyboard page", "Keyboard",
                         QJsonObject{{"IsKeyBoard", true}, {"Pages", onePage("keyboard page")}}));
        QVERIFY(!pages->getPages_FilePath().isEmpty());

        keyboard.view->UpDateKeyBoardSkinLabel();
        QList<int> codes;
        for (OVActionCanvasLabel *key : keyboard.view->getActionCanvasLabelList()) {
            if (key->objectName() == QLatin1String("SibrowUKnow") && key->getController() == QLatin1String("Keypad")) {
                const QJsonObject first = key->getSettings(-2).value("Hotkeys").toArray().at(0).toObject();
                codes << first.value("VKeyCode").toInt();
                QCOMPARE(key->getActionUUID(), QString("com.verrow.orvane.system.hotkey"));
            }
        }
        QCOMPARE(codes, (QList<int>{114, 115, 116, 117, 119, 121}));

        keyboard.view->UpDateKeyBoardAddPageLabelControl();
        QVERIFY(pages->newPageButton->isHidden());
        auto *picture = keyboard.view->findChild<QLabel *>("SibrowKeyboardPicture");
        QVERIFY(picture);
        auto *keys = keyboard.view->findChild<QWidget *>("SibrowKeyPanel");
        QVERIFY(keys);
        keyboard.view->resize(1100, 600);
        keyboard.view->updateKeyBoardWeb();
        QVERIFY(keyboard.view->isKeyboardPictureWidened());
        QVERIFY(picture->isHidden());
        QVERIFY(pages->isHidden());
        // The keys stand over the page at the view's top right.
        QCOMPARE(keys->parentWidget(), keyboard.view.data());
        QVERIFY(!keys->isHidden());
        QCOMPARE(keys->geometry().right(), 1100 - 24 - 1);

        showMain(profile(m_profiles, "key page", "Keys", QJsonObject{{"Pages", onePage("key page")}}));
        keyboard.view->UpDateKeyBoardAddPageLabelControl();
        QVERIFY(!pages->newPageButton->isHidden());
        keyboard.view->updateKeyBoardWeb();
        QVERIFY(!keyboard.view->isKeyboardPictureWidened());
        QVERIFY(!picture->isHidden());
        QVERIFY(!pages->isHidden());
        QCOMPARE(keys->parentWidget(), picture);
        QCOMPARE(keys->pos(), QPoint(picture->width() - 198, 40));
    }

    // The system the keyboard reports shows on its Windows/Mac key and in the settings' box; the
    // settings' choice is sent through that key, or through the first key when there is none.
    void windowsOrMac()
    {
        Keyboard keyboard(sibrowPid, "SibrowPro");
        QVERIFY(keyboard.view);
        QTRY_COMPARE(keyboard.connected.count(), 1);
        QComboBox box;
        box.addItems({"Windows", "Mac"});
        OVDeviceDisplayWidget::setSystemChoiceBox([&box] { return &box; });
        const auto systemPackets = [&keyboard] {
            QList<QByteArray> found;
            for (const QByteArray &packet : commands(*keyboard.backend)) {
                if (packet.mid(5, 4) == "CPOS")
                    found << packet.right(1);
            }
            return found;
        };
        OVActionCanvasLabel *first = keyboard.view->getActionCanvasLabelList().first();

        // Without a Windows/Mac key the first key tells the keyboard, unless told not to.
        box.setCurrentText("Mac");
        keyboard.backend->clear();
        keyboard.view->UpDateWincMac(true);
        QTest::qWait(50);
        QVERIFY(systemPackets().isEmpty());
        keyboard.view->UpDateWincMac(false);
        QTRY_COMPARE(systemPackets(), QList<QByteArray>{"M"});

        OVActionCanvasLabel *system = keyboard.view->getActionCanvasLabelList().at(1);
        ActionData action;
        action.UUID = "com.verrow.orvane.device.sibrowproWinqMac";
        action.Controller = "Keypad";
        action.States = QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}};
        system->setActionData(action, false);
        keyboard.backend->readReport(QByteArray("DEVCFG {\"os\": \"Windows\", \"style\": 2}"));
        QTRY_COMPARE(box.currentText(), QString("Windows"));
        QCOMPARE(system->getState(-2), 0);
        keyboard.backend->readReport(QByteArray("DEVCFG {\"os\": \"Mac\"}"));
        QTRY_COMPARE(system->getState(-2), 1);
        QCOMPARE(box.currentText(), QString("Mac"));
        keyboard.backend->readReport(QByteArray("DEVCFG {\"os\": \"Linux\"}"));
        QTest::qWait(50);
        QCOMPARE(box.currentText(), QString("Mac"));

        keyboard.backend->clear();
        box.setCurrentText("Windows");
        keyboard.view->UpDateWincMac(false);
        QTRY_COMPARE(systemPackets(), QList<QByteArray>{"W"});
        QCOMPARE(system->getState(-2), 0);
        Q_UNUSED(first)

        // The keyboard's own report through the canvas: 'M' shows Mac and keeps its values.
        keyboard.canvas.setCurrentDisplayWidget(keyboard.view);
        QVERIFY(OVActionCanvasWidget::IshandleSibrowProSignal(0x100 | 'M', 0));
        QVERIFY(!OVActionCanvasWidget::IshandleSibrowProSignal('X', 0));
        keyboard.canvas.handleSibrowProSignal('M', 0x030201);
        QCOMPARE(keyboard.view->systemReportValues(), (QList<int>{1, 2, 3}));
        QVERIFY(!keyboard.view->isHostWindows());
        QCOMPARE(system->getState(-2), 1);
        OVDeviceDisplayWidget::setSystemChoiceBox({});
    }

    // The widened picture shows the layout of the system the settings window's box shows; without a
    // box, or with another text in it, the system the canvas handed the view when it made it.
    void widenedPictureShowsTheChosenSystem_data()
    {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<int>("canvasSystem");
        QTest::addColumn<QString>("picture");
        const QString windows = ":/images/Sibrowpro/Sibrow22win.png";
        const QString mac = ":/images/Sibrowpro/Sibrow22mac.png";
        QTest::newRow("box shows Mac, canvas said Windows") << "Mac" << 0 << mac;
        QTest::newRow("box shows Windows, canvas said Mac") << "Windows" << 1 << windows;
        QTest::newRow("no box, canvas said Mac") << QString() << 1 << mac;
        QTest::newRow("no box, canvas said Windows") << QString() << 0 << windows;
    }

    void widenedPictureShowsTheChosenSystem()
    {
        QFETCH(QString, boxText);
        QFETCH(int, canvasSystem);
        QFETCH(QString, picture);
        QComboBox box;
        box.addItems({"Windows", "Mac"});
        box.setCurrentText(boxText);
        if (!boxText.isEmpty())
            OVDeviceDisplayWidget::setSystemChoiceBox([&box] { return &box; });
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.setKeyboardIndices(0, canvasSystem);
        canvas.onDeviceConnected(keyboardVid, sibrowPid, "SN-P", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("SibrowPro", "SN-P");
        QVERIFY(view);
        view->switchKeyboardPicture();
        QVERIFY(view->isKeyboardPictureWidened());
        const auto *keyboard = view->findChild<QLabel *>("SibrowKeyboardPicture");
        QVERIFY(keyboard);
        QCOMPARE(keyboard->pixmap().toImage(), DevicePictures::pixmap(picture, QSize(1024, 384)).toImage());
        OVDeviceDisplayWidget::setSystemChoiceBox({});
    }

    // The keyboard's own keys and knobs lie over plain device body, on the narrow picture and on the
    // widened layout: no drawn key of the picture under them.
    void keyboardKeysCoverNoDrawnKey()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(keyboardVid, sibrowPid, "SN-O", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("SibrowPro", "SN-O");
        QVERIFY(view);
        const auto *keyboard = view->findChild<QLabel *>("SibrowKeyboardPicture");
        const auto *keys = view->findChild<QWidget *>("SibrowKeyPanel");
        QVERIFY(keyboard && keys);
        for (bool widened : {false, true}) {
            if (widened)
                view->switchKeyboardPicture();
            QCOMPARE(view->isKeyboardPictureWidened(), widened);
            const QImage picture = keyboard->pixmap().toImage().scaled(keyboard->size());
            const QRect under = keys->geometry();
            QVERIFY(picture.rect().contains(under));
            int drawn = 0;
            for (int y = under.top(); y <= under.bottom(); ++y) {
                for (int x = under.left(); x <= under.right(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    drawn += qAbs(pixel.red() - 20) > 3 || qAbs(pixel.green() - 20) > 3 || qAbs(pixel.blue() - 20) > 3;
                }
            }
            QVERIFY2(drawn == 0, qPrintable(QString("%1 drawn pixels under the keys, %2").arg(drawn).arg(widened ? "widened" : "narrow")));
        }
    }

    // The property inspector gives way to a keyboard page only while its view is the one shown; a
    // keyboard page of a view not shown leaves it where it is, also over another keyboard's view.
    void keyboardPageHidesTheInspectorOnlyForAKeyboardShown()
    {
        QList<bool> inspector;
        OVDeviceDisplayWidget::setInspectorShown([&inspector](bool shown) { inspector.append(shown); });
        Keyboard keyboard(sibrowPid, "SibrowPro");
        QVERIFY(keyboard.view);
        keyboard.canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        keyboard.canvas.onDeviceConnected(keyboardVid, tovrinPid, "SN-C", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> tavrik = keyboard.canvas.getDeviceWidget("TavrikV3", "SN-T");
        const QPointer<OVDeviceDisplayWidget> cardStrip = keyboard.canvas.getDeviceWidget("Tovrin75", "SN-C");
        QVERIFY(tavrik && cardStrip);
        QTRY_VERIFY(cardStrip->getCurrentDevice() && cardStrip->getCurrentDevice()->isHidDeviceOpen());
        OVPages *pages = keyboard.view->getPageWidget();
        const ProfileInformation page = profile(m_profiles, "kb page", "Keyboard", QJsonObject{{"IsKeyBoard", true}});
        pages->setCurrentMainProfileName(page.profileName);
        pages->setCurrentMainProfilePath(page.profilePath);

        for (OVDeviceDisplayWidget *shown : {tavrik.data(), cardStrip.data()}) {
            keyboard.canvas.setCurrentDisplayWidget(shown);
            inspector.clear();
            keyboard.view->updateKeyBoardWeb();
            QVERIFY2(!inspector.contains(false), qPrintable(shown->getCurrentDeviceUUID()));
        }
        keyboard.canvas.setCurrentDisplayWidget(keyboard.view);
        keyboard.view->updateKeyBoardWeb();
        QCOMPARE(inspector, QList<bool>{false});
        OVDeviceDisplayWidget::setInspectorShown({});
    }

    // A page's commands reach only the device of the live view it linked to: not another keyboard
    // once that view is gone, nor anything for a page that never linked.
    void pageCommandsNeedALiveLinkedView()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QSignalSpy connected(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(keyboardVid, sibrowPid, "SN-K", -1, -1, 0);
        RecordingDeviceBackend *keyboard = factory.backends.last();
        QTRY_COMPARE(connected.count(), 1);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        RecordingDeviceBackend *tavrikBackend = factory.backends.last();
        QPointer<OVDeviceDisplayWidget> tavrik = canvas.getDeviceWidget("TavrikV3", "SN-T");
        QWebSocket linked;
        QWebSocket unlinked;
        canvas.onWebConnectDevice(&linked, "TavrikV3", "SN-T");
        QTest::qWait(100);
        tavrikBackend->clear();

        const QByteArray raw("PAGE-COMMAND");
        const QJsonObject payload{{"command", QString::fromLatin1(raw.toBase64())}};
        canvas.onWebSendToDevice(QString(), QString(), payload, &linked);
        QTRY_COMPARE(commands(*tavrikBackend), QList<QByteArray>{raw});

        delete tavrik.data();
        QTest::qWait(100);
        keyboard->clear();
        canvas.onWebSendToDevice(QString(), QString(), payload, &unlinked);
        canvas.onWebSendToDevice(QString(), QString(), payload, &linked);
        QTest::qWait(100);
        QVERIFY(commands(*keyboard).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestKeyboardWebMode)
#include "tst_keyboardwebmode.moc"
