#include "actiontreeroles.h"
#include "configfile.h"
#include "deviceinterfacesmanage.h"
#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTreeWidgetItem>

namespace {
const QString obsFolder = QStringLiteral("com.verrow.orvane.obsstudio.ovPlugin");

// A value of the main settings file as another program reads it.
QString crudiniValue(const QString &section, const QString &key)
{
    QProcess crudini;
    crudini.start("crudini", {"--get", Utilities::getOrvaneConfigFilePath(), section, key});
    crudini.waitForFinished(5000);
    return QString::fromUtf8(crudini.readAllStandardOutput()).trimmed();
}

QString titleWith(const char *key, const char *fallback)
{
    return OVCoreConfiguration::getSoftwareName() + " - " + LanguageUtilities::instance()->getTranslation(key, fallback);
}
}

// The relays of the assembled window on the recording back end: the keycap style to every view,
// the OBS switch to the library, the touch switches to the key routing, a device change to the key
// clipboard, a two-interface device's link to the title, a board view's mode to the inspector.
class TestMainWindowRelays : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordingFactory> m_factory;
    std::unique_ptr<Orvane> m_window;
    OVActionCanvasWidget *m_canvas = nullptr;
    OVSetting *m_setting = nullptr;

    int shownObsRows() const
    {
        auto *library = m_window->findChild<OVActionTreeWidget *>();
        int shown = 0;
        for (int i = 0; i < library->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *category = library->topLevelItem(i);
            for (int r = 0; r < category->childCount(); ++r) {
                const QTreeWidgetItem *row = category->child(r);
                if (row->data(0, ActionTreeRoles::PluginNameRole).toString() == obsFolder && !row->isHidden()
                    && !category->isHidden())
                    ++shown;
            }
        }
        return shown;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        m_factory = std::make_unique<RecordingFactory>();
        m_window = makeMainWindow();
        // The test edition drives few models; here the window stands in for one that drives them all.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QStringLiteral("HEMBRAST"); });
        m_canvas = m_window->findChild<OVActionCanvasWidget *>();
        m_setting = topLevelWindow<OVSetting>();
        QVERIFY(m_canvas && m_setting);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_factory.reset();
    }

    // The keycap style row goes to every view with the device shown now, whatever texts the
    // settings window sent.
    void keycapStyleReachesEveryView()
    {
        m_canvas->createDeviceWidget(QStringLiteral("TavrikV3"), QStringLiteral("SN-K"));
        QVERIFY(m_canvas->getDeviceWidgetList().size() >= 2);
        QSignalSpy relayed(m_canvas, &OVActionCanvasWidget::sigComboxIdxChanged);
        emit m_setting->sigComboxIdxChanged(3, "a", "b");
        QCOMPARE(relayed.size(), 1);
        QCOMPARE(relayed.first(), (QVariantList{3, Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber()}));
        for (const QPointer<OVDeviceDisplayWidget> &view : m_canvas->getDeviceWidgetList()) {
            QVERIFY(view);
            QVERIFY(!QObject::connect(m_canvas, &OVActionCanvasWidget::sigComboxIdxChanged, view.data(),
                                      &OVDeviceDisplayWidget::onComboxIdxChanged, Qt::UniqueConnection));
        }
    }

    // The Plugins page's OBS switch lists the built-in OBS actions for the device, or hides them.
    void obsSwitchShowsAndHidesObsRows()
    {
        auto *box = m_setting->findChild<QCheckBox *>("obsPluginBox");
        QVERIFY(box);
        // Before the store names any device the library lists OBS for this model: the switch says so.
        QVERIFY(!QFile::exists(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json"));
        m_setting->updateDisplay(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
        QVERIFY(shownObsRows() > 0);
        QVERIFY(box->isChecked());
        QVERIFY(QDir().mkpath(Utilities::getOrvaneStoreCachePath()));
        box->setChecked(false);
        emit box->clicked(false);
        QCOMPARE(shownObsRows(), 0);
        box->setChecked(true);
        emit box->clicked(true);
        QVERIFY(shownObsRows() > 0);
        m_setting->updateDisplay(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
        QVERIFY(box->isChecked());
    }

    // A device change takes this program's key record off the clipboard and leaves other content.
    void deviceChangeClearsOnlyOurKeyRecord()
    {
        auto *record = new QMimeData;
        record->setObjectName("ovCopyAction");
        record->setText("a key");
        QGuiApplication::clipboard()->setMimeData(record);
        const QString name = OVCoreConfiguration::getDeviceInfoName(Utilities::getCurrentDevice());
        m_window->onUsbDeviceChanged(name, Utilities::getCurrentSerialNumber());
        const QMimeData *held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!held || held->objectName() != QLatin1String("ovCopyAction"));

        QGuiApplication::clipboard()->setText("another program's text");
        m_window->onUsbDeviceChanged(name, Utilities::getCurrentSerialNumber());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("another program's text"));
    }

    // What a connection tells the screens that turn their picture, and the keyboard.
    void connectTurnsThePicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QString>("storedAfter");
        const QByteArray left("\0\x01", 2);
        const QByteArray right("\0\0", 2);
        QTest::newRow("Vizezo turned right") << "VizezoV3" << 0x1009 << QVariant(1) << QList<QByteArray>{right} << "1";
        QTest::newRow("Vizezo, nothing stored") << "VizezoV3" << 0x1009 << QVariant() << QList<QByteArray>{left} << "";
        QTest::newRow("Kazzik, nothing stored") << "Orvane[KazzikD]" << 0x6667 << QVariant() << QList<QByteArray>{left} << "0";
        QTest::newRow("Kazzik turned right") << "Orvane[KazzikD]" << 0x6667 << QVariant(1) << QList<QByteArray>{left, right} << "1";
    }

    void connectTurnsThePicture()
    {
        QFETCH(QString, model);
        QFETCH(int, pid);
        QFETCH(QVariant, stored);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QString, storedAfter);
        if (stored.isValid())
            ConfigFile::setValue("Direction", stored);
        else
            ConfigFile::remove("Direction");
        const QString serial = QStringLiteral("SN-D-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        m_canvas->onDeviceConnected(0x5548, pid, serial, -1, -1, 0);
        const QPointer<RecordingDeviceBackend> backend = m_factory->backends.last();
        QVERIFY(backend);
        QList<QByteArray> directions;
        QTRY_VERIFY([&] {
            directions.clear();
            for (const auto &step : backend->steps()) {
                if (step.step == OVDeviceStep::ChangeDirection)
                    directions << step.data;
            }
            return directions.size() >= sent.size();
        }());
        QCOMPARE(directions.mid(0, sent.size()), sent);
        QCOMPARE(crudiniValue("General", "Direction"), storedAfter);
        ConfigFile::remove("Direction");
    }

    // A keyboard is asked for its state once it has settled after connecting, then woken; its
    // system choice is set to Mac.
    void keyboardIsAskedAndWoken()
    {
        m_setting->osComboBox()->setCurrentText("Windows");
        QElapsedTimer clock;
        clock.start();
        qint64 askedAt = -1;
        QList<QByteArray> commands;
        m_canvas->onDeviceConnected(0x6603, 0x1016, "SN-KB", -1, -1, 0);
        // The keyboard is the view shown when its connection settles.
        m_canvas->setCurrentDisplayWidget(m_canvas->getDeviceWidget("SibrowPro", "SN-KB"));
        const QPointer<RecordingDeviceBackend> backend = m_factory->backends.last();
        QObject listening;
        connect(backend, &RecordingDeviceBackend::submitted, &listening, [&](const QList<ImageStruct> &records) {
            for (const ImageStruct &record : records) {
                if (record.type != ImageStruct::Command)
                    continue;
                if (record.payload == QByteArray("CRT\0\0INFO", 9) && askedAt < 0)
                    askedAt = clock.elapsed();
                commands << record.payload;
            }
        }, Qt::DirectConnection);
        QTRY_VERIFY(askedAt >= 0);
        QVERIFY2(askedAt >= 90, qPrintable(QString::number(askedAt)));
        QTRY_VERIFY(commands.indexOf(QByteArray("CRT\0\0wake\0", 10)) > commands.indexOf(QByteArray("CRT\0\0INFO", 9)));
        QCOMPARE(m_setting->osComboBox()->currentText(), QString("Mac"));
    }

    // The wireless link of a two-interface keyboard, up or down, sets the system choice to Mac again
    // and logs the notice.
    void wirelessLinkSetsTheSystem()
    {
        m_canvas->onDeviceConnected(0x6603, 0x1021, "SN-WL", -1, -1, 0);
        const QPointer<RecordingDeviceBackend> second = m_factory->backends.last();
        QVERIFY(second && second->isOpen());
        QTest::qWait(200);
        m_setting->osComboBox()->setCurrentText("Windows");
        QTest::ignoreMessage(QtCriticalMsg, "\"无线设备断开连接\"");
        second->reportLinkStatus(0);
        QTRY_COMPARE(m_setting->osComboBox()->currentText(), QString("Mac"));
        QTest::qWait(100);
    }

    // A model attached through two interfaces whose device does not answer its link is named as
    // such, not as connected.
    void twoInterfaceDeviceWithItsPartnerDown()
    {
        OVDeviceDisplayWidget view(QStringLiteral("SibrowProWUS"), QStringLiteral("SN-W"));
        DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
        QVERIFY(interfaces->InsertDeviceInterfaces(0x1020, 0x6603, "SN-W", "SibrowProWUS", &view));
        const QPointer<OVDevice> device = view.getCurrentDevice();
        QVERIFY(device && device->isHidDeviceOpen());
        m_window->updateTitleDisplay(device);
        QCOMPARE(m_window->windowTitle(), titleWith("DeviceConnected", "设备已连接"));
        emit m_factory->backends.last()->linkStatus(0);
        QCOMPARE(device->getCurrentConnectStatus(), 0);
        m_window->updateTitleDisplay(device);
        QCOMPARE(m_window->windowTitle(), titleWith("deviceNotConnected", "对应设备未连接"));
        interfaces->DeleteDeviceInterfaces(0x1020, 0x6603, "SN-W", "SibrowProWUS", &view);
    }

    // A dial pod's title follows its reports: 2 asleep, 3 connected, anything else not detected; no
    // report keeps the last one, and before its first report it is not detected.
    void dialPodTitleFollowsItsReports_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fallback");
        const QString notDetected = QString::fromUtf8("未检测到设备！");
        const QString connected = QString::fromUtf8("设备已连接");
        const QString asleep = QString::fromUtf8("设备睡眠状态");
        QTest::newRow("no report yet") << "SN-D1" << QList<int>{0} << "DeviceNotDetected" << notDetected;
        QTest::newRow("connected") << "SN-D2" << QList<int>{3} << "DeviceConnected" << connected;
        QTest::newRow("asleep") << "SN-D3" << QList<int>{3, 2} << "DeviceSleeping" << asleep;
        QTest::newRow("disconnected") << "SN-D4" << QList<int>{3, 1} << "DeviceNotDetected" << notDetected;
        QTest::newRow("no report keeps the last") << "SN-D5" << QList<int>{2, 0} << "DeviceSleeping" << asleep;
    }
    void dialPodTitleFollowsItsReports()
    {
        QFETCH(QString, serial);
        QFETCH(QList<int>, reports);
        QFETCH(QString, key);
        QFETCH(QString, fallback);
        m_canvas->onDeviceConnected(0x5548, 0x1039, serial, -1, -1, 0);
        const QPointer<OVDevice> device = m_canvas->getDevice(QStringLiteral("Qeltra-Orbelk-Dialpod"), serial);
        QVERIFY(device && device->isHidDeviceOpen());
        for (const int status : std::as_const(reports))
            m_window->updateWindowTiteDeviceStatus(device, true, status);
        QCOMPARE(m_window->windowTitle(),
                 OVCoreConfiguration::getSoftwareName() + " - " + LanguageUtilities::instance()->getTranslation(key, fallback));
    }

    // The hidden touch-slide switch, set off from here, is stored off; a swipe on the touch screen
    // then switches no scene.
    void touchSlideSwitchedOffStopsSwipes()
    {
        const QString yabbet = QStringLiteral("Qeltra-Yabbet");
        const QString serial = QStringLiteral("SN-Y");
        Utilities::saveCurrentDevice(yabbet);
        Utilities::saveCurrentSerialNumber(serial);
        OVProfileManager *store = OVProfileManager::instance();
        m_canvas->onDeviceConnected(0x6602, 0x1001, serial, -1, -1, 0);
        const QPointer<OVDevice> device = m_canvas->getDevice(yabbet, serial);
        QVERIFY(device);
        const QPointer<RecordingDeviceBackend> backend = m_factory->backends.last();
        m_window->onUsbDeviceChanged(OVCoreConfiguration::getDeviceInfoName(yabbet) + "_" + serial.right(4), serial);
        // Ticked, the swipe asks for the previous scene.
        m_setting->touchSlideBox()->setChecked(true);
        QSignalSpy previous(m_canvas, &OVActionCanvasWidget::sigSwitchToPreviousProfile);
        backend->pressKey(56, 1);
        QTRY_COMPARE(previous.size(), 1);
        QCOMPARE(previous.first(), (QVariantList{yabbet, serial}));
        const QString switched = store->getCurrentMainOVProfileName();
        const QString page = m_canvas->getDeviceWidget(yabbet, serial)->getPageWidget()->getCurrentPageId();

        m_setting->touchSlideBox()->setChecked(false);
        QCOMPARE(crudiniValue("QeltraYabbet", "enableTouchSlide"), QString("false"));
        backend->pressKey(56, 1);
        QTest::qWait(200);
        QCOMPARE(previous.size(), 1);
        QCOMPARE(store->getCurrentMainOVProfileName(), switched);
        QCOMPARE(m_canvas->getDeviceWidget(yabbet, serial)->getPageWidget()->getCurrentPageId(), page);
    }

    // A board-family device in a skin mode: the inspector shows the board picture, in key mode the
    // select-key tip again.
    void boardViewModeReachesTheInspector()
    {
        const QString gorvat = QStringLiteral("Qeltra-Gorvat");
        Utilities::saveCurrentDevice(gorvat);
        OVDeviceDisplayWidget *view = m_canvas->createDeviceWidget(gorvat, QStringLiteral("SN-G"));
        QVERIFY(view);
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        auto *board = inspector->findChild<QLabel *>("boardPictureLabel");
        auto *select = inspector->findChild<QLabel *>("selectActionTips");
        QVERIFY(board && select);
        view->changeDisplayMode(187, 255);
        QVERIFY(board->isVisibleTo(inspector));
        QVERIFY(!select->isVisibleTo(inspector));
        view->changeDisplayMode(170, 255);
        QVERIFY(!board->isVisibleTo(inspector));
        QVERIFY(select->isVisibleTo(inspector));
    }
};

ORVANE_TEST_MAIN(TestMainWindowRelays)
#include "tst_mainwindowrelays.moc"
