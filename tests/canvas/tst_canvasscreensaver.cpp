#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "picturekeys.h"
#include "recordedoutput.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QUuid>

using Step = OVDeviceStep;
using namespace RecordedOutput;

namespace {
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow
constexpr int plenvarVid = 0x0600, plenvarPid = 0x3001; // PLENVARDevice, family 13
constexpr int vizezoVid = 0x5548, vizezoPid = 0x1009; // VizezoV3, shown in key mode too
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
constexpr int sibrowVid = 0x6603, sibrowPid = 0x1016; // SibrowPro

void giveAction(OVActionCanvasLabel *key)
{
    ActionData action = key->getActionData();
    action.UUID = QStringLiteral("com.verrow.orvane.test.screensaver");
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", pictureUri(Qt::darkMagenta)}}};
    key->setActionData(action, false);
}

QList<int> modeCommands(const RecordingDeviceBackend &backend)
{
    QList<int> modes;
    for (const auto &step : backend.steps()) {
        if (step.step == Step::ModeChanged)
            modes.append(step.value);
    }
    return modes;
}

// An attached Pestow whose first two keys show pictures, its back end emptied. Its background
// sender sends frames from its own thread for a while after the start, so what the tests expect
// the canvas not to send is read from the key pictures.
struct Pestow
{
    RecordingFactory factory;
    OVActionCanvasWidget canvas;
    QPointer<OVDeviceDisplayWidget> view;
    OVActionCanvasLabel *first = nullptr;
    OVActionCanvasLabel *second = nullptr;
    Pestow()
    {
        QSignalSpy announced(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-P", -1, -1, 0);
        view = canvas.getDeviceWidget("Pestow", "SN-P");
        first = pictureKeys(view->getActionCanvasLabelList()).at(0);
        second = pictureKeys(view->getActionCanvasLabelList()).at(1);
        giveAction(first);
        giveAction(second);
        // The write thread's start report and the refresh that follows it.
        QTRY_COMPARE(announced.count(), 1);
        backend().clear();
    }
    RecordingDeviceBackend &backend() { return *factory.backends.last(); }
};
}

// The screen-saver mode of a device view, and the family rules of putting devices to rest.
class TestCanvasScreenSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void screenSaverHoldsThePicturesOverAClearedScreen()
    {
        Pestow pestow;
        pestow.canvas.enterScreenSaverMode("Pestow", "SN-P");
        QVERIFY(pestow.view->isScreenSaverMode());
        QCOMPARE(stepKinds(pestow.backend()), (QList<Step>{Step::ClearAllKeys, Step::Refresh}));
        // Nothing redraws over the cleared screen.
        pestow.view->refreshDisplay();
        QVERIFY(keyPictureLocations(pestow.backend()).isEmpty());

        pestow.backend().clear();
        pestow.canvas.enterScreenSaverMode("Pestow", "SN-P");
        QVERIFY(stepKinds(pestow.backend()).isEmpty());

        // Keys hidden when the mode ends stay held.
        pestow.second->hide();
        pestow.view->setDisabledFunction(true);
        pestow.canvas.closeScreenSaverMode("Pestow", "SN-P");
        QVERIFY(!pestow.view->isScreenSaverMode());
        QVERIFY(!pestow.view->getDisabledFunction());
        QCOMPARE(pestow.first->getActionSendImageState(), OVActionCanvasLabel::SendToDevice);
        QCOMPARE(pestow.second->getActionSendImageState(), OVActionCanvasLabel::ScreenOnly);
        QCOMPARE(keyPictureLocations(pestow.backend()), QSet<int>{pestow.first->getLocation()});

        pestow.backend().clear();
        pestow.canvas.closeScreenSaverMode("Pestow", "SN-P");
        QVERIFY(keyPictures(pestow.backend()).isEmpty());
        QVERIFY(pestow.backend().steps().isEmpty());
    }

    void screenSaverNeedsAnOpenDeviceOfThatView()
    {
        Pestow pestow;
        pestow.canvas.enterScreenSaverMode("Pestow", "SN-OTHER");
        pestow.canvas.enterScreenSaverMode("KivvelE", "SN-P");
        QVERIFY(!pestow.view->isScreenSaverMode());
        pestow.canvas.onDeviceDisconnected(pestowVid, pestowPid, "SN-P");
        pestow.canvas.enterScreenSaverMode("Pestow", "SN-P");
        QVERIFY(!pestow.view->isScreenSaverMode());
        QCOMPARE(pestow.first->getActionSendImageState(), OVActionCanvasLabel::SendToDevice);
    }

    // A plugin's background with clearIcon clears the screen and blocks the device's key actions;
    // its stop lets them through again 50 ms later. Other models and clearIcon false change nothing.
    void pluginBackgroundBlocksTheKeys_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("clearIcon");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("Pestow, clearIcon") << "Pestow" << true << true;
        QTest::newRow("Pestow, without clearIcon") << "Pestow" << false << false;
        QTest::newRow("another model's identifier") << "YabbetPro" << true << false;
    }

    void pluginBackgroundBlocksTheKeys()
    {
        QFETCH(QString, model);
        QFETCH(bool, clearIcon);
        QFETCH(bool, blocked);
        Pestow pestow;
        const QString device = OVPluginServer::deviceId(model, "SN-P");
        pestow.canvas.onSetBackGround(device, QString(), clearIcon);
        QCOMPARE(pestow.view->getDisabledFunction(), blocked);
        QCOMPARE(pestow.view->isScreenSaverMode(), blocked);
        QCOMPARE(stepKinds(pestow.backend()).contains(Step::ClearAllKeys), blocked);
        if (!blocked)
            return;
        QElapsedTimer clock;
        clock.start();
        pestow.canvas.onStopBackGround(device, true, false);
        QVERIFY(pestow.view->getDisabledFunction());
        QTRY_VERIFY(!pestow.view->getDisabledFunction());
        QVERIFY(clock.elapsed() >= 45);
        QVERIFY(!pestow.view->isScreenSaverMode());
    }

    // Unlock and a new connection of the device both end the mode.
    void unlockAndReconnectEndTheMode()
    {
        Pestow pestow;
        pestow.canvas.enterScreenSaverMode("Pestow", "SN-P");
        pestow.canvas.onLockScreen();
        pestow.backend().clear();
        pestow.canvas.onUnlockScreen();
        QVERIFY(!pestow.view->isScreenSaverMode());
        QVERIFY(keyPictureLocations(pestow.backend()).contains(pestow.first->getLocation()));

        pestow.canvas.enterScreenSaverMode("Pestow", "SN-P");
        pestow.backend().clear();
        pestow.canvas.onDeviceConnected(pestowVid, pestowPid, "SN-P", -1, -1, 0);
        QVERIFY(!pestow.view->isScreenSaverMode());
        QTRY_VERIFY(keyPictureLocations(pestow.backend()).contains(pestow.second->getLocation()));
    }

    // A Pestow put to rest stops its carousels; their pictures would step over the locked screen.
    void lockStopsThePestowCarousels()
    {
        Pestow pestow;
        ActionData carousel = pestow.first->getActionData();
        carousel.UUID = QStringLiteral("com.verrow.orvane.multiactions.LunBo");
        pestow.first->setActionData(carousel, false);
        pestow.first->PlayPerformMultiActionLunBo();
        pestow.first->tryToStartDisplayLunbo();
        QVERIFY(pestow.first->isCarouselRunning());
        pestow.canvas.onLockScreen();
        QVERIFY(!pestow.first->isCarouselRunning());
        QVERIFY(pestow.first->hasCarouselTimer());
    }

    // A PLENVAR-family keyboard in key mode is given its own mode back before it rests or is closed;
    // another model shown in key mode is not.
    void plenvarKeyModeIsLeft_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("closeAll");
        QTest::addColumn<QList<int>>("modes");
        QTest::newRow("PLENVAR, lock") << plenvarVid << plenvarPid << "PLENVARDevice" << false << QList<int>{49};
        QTest::newRow("PLENVAR, close all") << plenvarVid << plenvarPid << "PLENVARDevice" << true << QList<int>{49};
        QTest::newRow("Vizezo, lock") << vizezoVid << vizezoPid << "VizezoV3" << false << QList<int>{};
        QTest::newRow("Vizezo, close all") << vizezoVid << vizezoPid << "VizezoV3" << true << QList<int>{};
    }

    void plenvarKeyModeIsLeft()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(QString, model);
        QFETCH(bool, closeAll);
        QFETCH(QList<int>, modes);
        RecordingFactory factory;
        factory.firmware = "V3.12";
        OVActionCanvasWidget canvas;
        QSignalSpy announced(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(vid, pid, "SN-L", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(model, "SN-L");
        QVERIFY(view);
        QTRY_COMPARE(announced.count(), 1); // the refresh after the write thread starts
        QCOMPARE(view->isPLENVARKeyMode(), !modes.isEmpty());
        RecordingDeviceBackend &backend = *factory.backends.last();
        backend.clear();

        if (closeAll) {
            canvas.closeAllDeviceConnected();
            QVERIFY(!backend.isOpen());
        } else {
            canvas.onLockScreen();
            QCOMPARE(stepKinds(backend).mid(stepKinds(backend).size() - 2), (QList<Step>{Step::Standby, Step::ScreenOff}));
        }
        QCOMPARE(modeCommands(backend), modes);
        if (!modes.isEmpty())
            QCOMPARE(stepKinds(backend).mid(0, 2), (QList<Step>{Step::Reset, Step::ModeChanged}));
    }
    // The two plain lock variants rest every family alike and close nothing.
    void plainLockVariantsRestEveryFamilyAlike_data()
    {
        QTest::addColumn<bool>("screenOff");
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("without screen-off packet") << false << QList<Step>{Step::Standby};
        QTest::newRow("with screen-off packet") << true << QList<Step>{Step::Standby, Step::ScreenOff};
    }

    void plainLockVariantsRestEveryFamilyAlike()
    {
        QFETCH(bool, screenOff);
        QFETCH(QList<Step>, steps);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QSignalSpy announced(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        canvas.onDeviceConnected(sibrowVid, sibrowPid, "SN-S", -1, -1, 0);
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-P", -1, -1, 0);
        QCOMPARE(factory.backends.size(), 3);
        QTRY_COMPARE(announced.count(), 3); // the refreshes after the write threads start
        for (RecordingDeviceBackend *backend : factory.backends)
            backend->clear();
        if (screenOff)
            canvas.onLockScreen_SendScreenOffPack();
        else
            canvas.onLockScreen_noSendScreenOffPack();
        for (RecordingDeviceBackend *backend : factory.backends) {
            QVERIFY(backend->isOpen());
            QCOMPARE(stepKinds(*backend), steps);
            QVERIFY(keyPictures(*backend).isEmpty());
        }
        QVERIFY(canvas.isScreenLock());
    }
};

ORVANE_TEST_MAIN(TestCanvasScreenSaver)
#include "tst_canvasscreensaver.moc"
