#include "deviceconnection.h"
#include "fontstyleglobal.h"
#include "languageutilities.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovdownloadprogresswidget.h"
#include "oviconlibrary.h"
#include "ovnotificationbutton.h"
#include "ovnotificationwidget.h"
#include "ovpropertyanimationtips.h"
#include "ovtoolbarrightwidget.h"
#include "ovdevice.h"
#include "ovlightknolabel.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "recordingdevicebackend.h"
#include "systemeventresponder.h"
#include "testenvironment.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTextEdit>

namespace {
// Reaches QObject's protected connection query for any object.
struct ConnectionProbe : QObject
{
    static bool isConnected(const QObject *object, const QMetaMethod &signal)
    {
        return (object->*(&ConnectionProbe::isSignalConnected))(signal);
    }
    static int receiverCount(const QObject *object, const QMetaMethod &signal)
    {
        return (object->*(&ConnectionProbe::receivers))(QByteArray("2" + signal.methodSignature()).constData());
    }
};

// Signals whose receivers are not in the program yet; every other signal of the four classes must
// be connected in the assembled window.
const QHash<QString, QStringList> &awaitingReceivers()
{
    static const QHash<QString, QStringList> awaiting{
        // themes, transfer mode
        {"OVDeviceProfileManageWidget",
         {"askProfileManageChanged", "sigSelectTheme", "sigThemeNameChaged", "sigShowTransferMode"}},
        // backgrounds, sensors
        {"OVPluginServer", {"sigGetDetectedSensorsData", "sigSetBackGround", "sigStopBackGround"}},
        // the outcome of a drag from the library
        {"OVActionTreeWidget", {"sigPluginDragResult"}},
        // declared for both toolbars; the right one emits none of them
        {"OVToolbarRightWidget", {"sigShowOrvaneStoreInterface", "sigShowOrvaneSettingInterface", "sigHideNotificationWidget"}},
        // the account object cancels downloads
        {"OVNotificationWidget", {"sigCancelDownload"}},
        {"OVDownloadProgressWidget", {"sigCancelDownload"}},
    };
    return awaiting;
}

// The object's own signals (not those of its base classes) by name.
QStringList ownSignals(const QObject *object)
{
    QStringList names;
    const QMetaObject *meta = object->metaObject();
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal && !names.contains(QString(method.name())))
            names.append(QString(method.name()));
    }
    return names;
}

bool anyOverloadConnected(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal && QString(method.name()) == name
            && ConnectionProbe::isConnected(object, method))
            return true;
    }
    return false;
}
}

// The assembled main window: every signal of the device connection, the system-event responder,
// the plugin server, the canvas, the scene panel and the inspector reaches its receiver.
class TestMainWindowWiring : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Orvane> m_window;

    QObject *component(const QString &className) const
    {
        if (className == "OVPluginServer")
            return OVPluginServer::instance();
        for (QObject *child : m_window->findChildren<QObject *>()) {
            if (className == child->metaObject()->className())
                return child;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_window = makeMainWindow();
    }

    void cleanupTestCase() { m_window.reset(); }

    void everySignalIsConnected_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("signal");
        for (const QString className :
             {"DeviceConnection", "SystemEventResponder", "OVPluginServer", "OVActionCanvasWidget",
              "OVDeviceProfileManageWidget", "OVMultiActionConfigWidget", "OVPropertyInspectorWidget",
              "OBSKeyActions", "OBSPropertyInspector", "OBSSceneCache", "OBSInputCache", "OVActionTreeWidget",
              "OVToolbarRightWidget", "OVNotificationWidget", "OVDownloadProgressWidget", "OVPropertyAnimationTips"}) {
            QObject *object = component(className);
            QVERIFY2(object, qPrintable(className));
            for (const QString &signal : ownSignals(object)) {
                if (!awaitingReceivers().value(className).contains(signal))
                    QTest::newRow(qPrintable(className + "::" + signal)) << className << signal;
            }
        }
    }

    void everySignalIsConnected()
    {
        QFETCH(QString, className);
        QFETCH(QString, signal);
        QVERIFY(anyOverloadConnected(component(className), signal));
    }

    // A password text the keyring refused is told to the user: the banner shows it and the
    // notification panel keeps it, once however often it is refused.
    void refusedPasswordIsToldToTheUser()
    {
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        QVERIFY(panel && banner);
        const auto notices = [panel] {
            int count = 0;
            for (const QJsonValue &notice : panel->notifications())
                count += notice.toObject().value("title").toString() == "Password not stored in the keyring";
            return count;
        };
        const int before = notices();
        emit OVProfileManager::instance()->sigPasswordNotStored({"0a1b2c3d-0000-4000-8000-0000000000cc"});
        QCOMPARE(notices(), before + 1);
        // Shown over the window (which this test does not show itself).
        QVERIFY(!banner->isHidden());
        const QList<QLabel *> lines = banner->findChildren<QLabel *>();
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                            [](const QLabel *line) {
                                // Cut to the banner's room, the whole title is the line's tool tip.
                                const QString title = "Password not stored in the keyring";
                                return line->text() == title || line->toolTip() == title;
                            }));
        emit OVProfileManager::instance()->sigPasswordNotStored({"0a1b2c3d-0000-4000-8000-0000000000dd"});
        QCOMPARE(notices(), before + 1);
    }

    // The toolbar's, the banner's, the panels' and the key-icon editor's signals, each emitted, reach
    // the receiver they are wired to.
    void panelSignalsReachTheirReceivers_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::newRow("toolbar: notifications -> notification panel") << "toolbar notifications";
        QTest::newRow("toolbar: download list -> download list") << "toolbar downloads";
        QTest::newRow("banner: notifications -> notification panel") << "banner";
        QTest::newRow("notification panel: unread -> bell") << "panel";
        QTest::newRow("key-icon editor: icon library -> window") << "editor";
    }
    void panelSignalsReachTheirReceivers()
    {
        QFETCH(QString, sender);
        auto *toolbar = m_window->findChild<OVToolbarRightWidget *>();
        auto *panel = m_window->findChild<OVNotificationWidget *>();
        auto *downloads = m_window->findChild<OVDownloadProgressWidget *>();
        auto *banner = m_window->findChild<OVPropertyAnimationTips *>();
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(toolbar && panel && downloads && banner && inspector);
        QCOMPARE(panel->minimumSize(), QSize(420, 240));
        QCOMPARE(downloads->size(), QSize(420, 220));
        QCOMPARE(banner->size(), QSize(420, 64));
        panel->hide();
        downloads->hide();
        if (sender == "toolbar notifications") {
            emit toolbar->sigShowNotificationWidget();
            QVERIFY(!panel->isHidden());
        } else if (sender == "toolbar downloads") {
            emit toolbar->sigShowdownloadprogressWidget(600, 50);
            QVERIFY(!downloads->isHidden());
            QCOMPARE(downloads->x() + downloads->width() / 2, 600);
            QCOMPARE(downloads->y(), 50);
        } else if (sender == "banner") {
            emit banner->sigShowNotificationWidget();
            QVERIFY(!panel->isHidden());
        } else if (sender == "panel") {
            emit panel->sigClearUnreadMessageNotifications(true);
            QVERIFY(toolbar->notificationButton()->hasUnreadMarker());
            emit panel->sigClearUnreadMessageNotifications(false);
            QVERIFY(!toolbar->notificationButton()->hasUnreadMarker());
        } else {
            emit inspector->getActionPropertyInspectorLabel()->sigShowOrvaneIconLibrary();
            auto *library = topLevelWindow<OVIconLibrary>();
            QVERIFY(library && library->isVisible());
            library->close();
        }
    }

    // Keys handed over again, as the virtual device hands them after a grid change, keep one hook-up
    // to the window's panels each.
    void keysHandedOverAgainAreHookedUpOnce()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        QVERIFY(canvas);
        OVActionCanvasLabel key(nullptr, nullptr);
        const auto receiverCounts = [&key] {
            QList<int> counts;
            const QMetaObject *meta = key.metaObject();
            for (int index = 0; index < meta->methodCount(); ++index) {
                if (meta->method(index).methodType() == QMetaMethod::Signal)
                    counts.append(ConnectionProbe::receiverCount(&key, meta->method(index)));
            }
            return counts;
        };
        const QList<int> unwired = receiverCounts();
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        const QList<int> wired = receiverCounts();
        QVERIFY(wired != unwired);
        emit canvas->sigConnectActionCanvasLabelSignal({&key});
        QCOMPARE(receiverCounts(), wired);
    }

    // A knob-light swatch of a new device view, clicked, shows its light form in the inspector.
    void clickedLightSwatchShowsItsForm()
    {
        auto *canvas = m_window->findChild<OVActionCanvasWidget *>();
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        QVERIFY(canvas && inspector);
        OVLightKnoLabel swatch;
        emit canvas->sigConnectActionLightKnobSignal({&swatch});
        QTest::mouseClick(&swatch, Qt::LeftButton);
        auto *form = inspector->findChild<QWidget *>("lightForm");
        QVERIFY(form && form->isVisibleTo(inspector));
    }

    // The window hands out the device list's connected devices, the same list on every call.
    void connectedDevicesAreReadThroughTheWindow()
    {
        const QList<QPointer<OVDevice>> *devices = &m_window->getDeviceconnectlist();
        QCOMPARE(&m_window->getDeviceconnectlist(), devices);
        QVERIFY(devices->isEmpty());
    }

    // The screen lock and the computer's sleep reach the device connection, which then connects nothing.
    void lockAndSleepReachTheDeviceConnection()
    {
        auto *events = m_window->findChild<SystemEventResponder *>();
        auto *connection = m_window->findChild<DeviceConnection *>();
        QVERIFY(events && connection);
        events->setScreenLockState(true);
        QVERIFY(connection->isScreenLock());
        events->setScreenLockState(false);
        QVERIFY(!connection->isScreenLock());
    }

    // A device the connection reports lost is named in the title, as is one that is there.
    void titleShowsTheDeviceState()
    {
        auto *connection = m_window->findChild<DeviceConnection *>();
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        emit connection->sigUpdateTitleDisplay(&device);
        QCOMPARE(m_window->windowTitle(),
                 OVCoreConfiguration::getSoftwareName() + " - "
                     + LanguageUtilities::instance()->getTranslation("DeviceNotDetected", "未检测到设备！"));
        QVERIFY(device.open(0x6603, 0x1005, "SN-T", 0xFFA0, 1, 0, 1));
        emit connection->sigUpdateTitleDisplay(&device);
        QCOMPARE(m_window->windowTitle(),
                 OVCoreConfiguration::getSoftwareName() + " - "
                     + LanguageUtilities::instance()->getTranslation("DeviceConnected", "设备已连接"));
    }

    // The plugin server's log texts reach the debug log window while it is shown.
    void pluginLogReachesTheDebugWindow()
    {
        auto *debugger = topLevelWindow<OVDebugger>();
        QVERIFY(debugger);
        QVERIFY(debugger->isHidden());
        auto *text = debugger->findChild<QTextEdit *>();
        debugger->show();
        emit OVPluginServer::instance()->sigPrintLog("a plugin's log message");
        QVERIFY(text->toPlainText().endsWith(" a plugin's log message"));
        debugger->hide();
        emit OVPluginServer::instance()->sigPrintLog("dropped while hidden");
        QVERIFY(!text->toPlainText().contains("dropped while hidden"));
    }

    // The settings window carries the title style page; what it applies reaches the canvas.
    void titleStylePageReachesTheCanvas()
    {
        auto *setting = topLevelWindow<OVSetting>();
        QVERIFY(setting);
        auto *page = setting->findChild<FontStyleGlobalWidget *>();
        QVERIFY(page);
        QVERIFY(ConnectionProbe::isConnected(setting, QMetaMethod::fromSignal(&OVSetting::sigFontStyleGlobalChanged)));
        QSignalSpy relayed(setting, &OVSetting::sigFontStyleGlobalChanged);
        page->applyGlobalFontStyle();
        QCOMPARE(relayed.count(), 1);
    }
};

ORVANE_TEST_MAIN(TestMainWindowWiring)
#include "tst_mainwindowwiring.moc"
