#include "appiconexport.h"
#include "crashreportuploader.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "orvane.h"
#include "ovsetting.h"
#include "ovsystemtrayicon.h"
#include "ovtoolbarrightwidget.h"
#include "ovtoolbarwidget.h"
#include "recordingsystemeventobserver.h"
#include "recordingusbdevicemonitor.h"
#include "systemeventresponder.h"
#include "testenvironment.h"
#include "toolbarstyle.h"
#include "utilities.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

// The main window's parts that work without the window: toolbar and tray rules, the answers to
// system events, and the crash report's object keys.
class TestMainWindowParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
    }

    void windowIsAssembled()
    {
        Orvane window;
        // A window just made has not made the settings window yet (its background update check makes
        // it a moment later).
        QVERIFY(!OVSetting::GetInstance());
        QCOMPARE(window.windowTitle(), QString("HEMBRAST orvane"));
        QCOMPARE(window.minimumSize(), QSize(1200, 800));
        QVERIFY(window.toolbarWidget()->isAncestorOf(window.toolbarWidget()->settingButton()));
        QCOMPARE(window.toolbarRightWidget()->height(), 50);
        QVERIFY(window.findChild<OVToolbarWidget *>());
        QVERIFY(window.styleSheet().contains("#232323"));
        QTRY_VERIFY(window.systemTrayIcon());
        QCOMPARE(window.systemTrayIcon()->menu()->actions().size(), 9);
        // No device that keeps macros is open.
        QVERIFY(!window.systemTrayIcon()->macroRecorderAction()->isEnabled());

        // The toolbar's gear and the tray's "Setting" both open the one settings window.
        window.toolbarWidget()->settingButton()->click();
        OVSetting *setting = OVSetting::GetInstance();
        QVERIFY(setting);
        QVERIFY(setting->isVisible());
        setting->hide();
        const QList<QAction *> actions = window.systemTrayIcon()->menu()->actions();
        const auto entry = std::find_if(actions.cbegin(), actions.cend(),
                                        [](const QAction *action) { return action->text() == "Settings"; });
        QVERIFY(entry != actions.cend());
        (*entry)->trigger();
        QVERIFY(setting->isVisible());
        QCOMPARE(OVSetting::GetInstance(), setting);
    }

    // Each application's picture is saved once under the digest of its path; a file that is there
    // already is kept as it is.
    void applicationIconsExported()
    {
        const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
        QVERIFY(QDir().mkpath(applications));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString iconFile = TestEnvironment::instance().home() + "/red.png";
        QVERIFY(picture.save(iconFile));
        const QString first = applications + "/orvane-test-one.desktop";
        const QString second = applications + "/orvane-test-two.desktop";
        for (const QString &entry : {first, second}) {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=Test\nExec=true\nIcon=" + iconFile.toUtf8() + "\n");
        }
        QVERIFY(QDir().mkpath(AppIconExport::folder()));
        QFile kept(AppIconExport::fileFor(second));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
        kept.close();

        AppIconExport::run();
        QVERIFY(AppIconExport::fileFor(first).endsWith(
            QCryptographicHash::hash(first.toUtf8(), QCryptographicHash::Md5).toHex() + ".jpg"));
        const QImage saved(AppIconExport::fileFor(first));
        QVERIFY(!saved.isNull());
        QVERIFY(qRed(saved.pixel(saved.width() / 2, saved.height() / 2)) > 200);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        QVERIFY(Utilities::imageList.isEmpty());
        QVERIFY(Utilities::pathList.contains(first));
    }

    void toolbarVisibility_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("storeHidden");
        QTest::addColumn<bool>("tutorialsHidden");
        QTest::newRow("Selvarn: store hidden for any model") << "Teskar" << "Selvarn" << true << false;
        QTest::newRow("FIRE_GREVANTH, model outside the list") << "Teskar" << "FIRE_GREVANTH" << false << false;
        QTest::newRow("Verrow with a listed model: both hidden") << "SibrowPro" << "Verrow" << true << true;
        QTest::newRow("Verrow, model outside the list") << "Teskar" << "Verrow" << false << false;
        QTest::newRow("Zorbel-ONE, listed model") << "SibrowProEU" << "Zorbel-ONE" << true << true;
        QTest::newRow("Zorbel-ONE, other model") << "Teskar" << "Zorbel-ONE" << false << true;
        QTest::newRow("TindrowCR: both hidden") << "Teskar" << "TindrowCR" << true << true;
        QTest::newRow("edition outside the rule leaves both as they were") << "SibrowPro" << "VENDROSK_DECK"
                                                                            << true << true;
    }

    // Both buttons start hidden, so an edition outside the rule shows it changed nothing.
    void toolbarVisibility()
    {
        QFETCH(QString, model);
        QFETCH(QString, edition);
        QFETCH(bool, storeHidden);
        QFETCH(bool, tutorialsHidden);
        OVToolbarWidget toolbar;
        toolbar.setStoreButtonHidden(true);
        toolbar.setTutorialsButtonHidden(true);
        toolbar.updateStoreButtonHidden(model, edition);
        QCOMPARE(toolbar.storeButton()->isHidden(), storeHidden);
        QCOMPARE(toolbar.tutorialsButton()->isHidden(), tutorialsHidden);
    }

    void toolbarEditionChoices_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("PlaskirWistel") << "PlaskirWistel" << "plugins" << ":/images/Store/plaskir_2.png"
                                       << ":/qss/ToolbarWidget.qss";
        QTest::newRow("NIMBREL_TM_GRID") << "NIMBREL_TM_GRID" << "plugins" << ":/images/Store/nimbrel.png"
                                         << ":/qss/ToolbarWidget.qss";
        QTest::newRow("FIRE_GREVANTH") << "FIRE_GREVANTH" << "tutorials" << ":/images/Store/store.png"
                                       << ":/qss/ToolbarWidget.qss";
        QTest::newRow("VENDROSK_DECK") << "VENDROSK_DECK" << "discover" << ":/images/Store/store.png"
                                       << ":/qss/ToolbarWidget_VENDROSK_DECK.qss";
        QTest::newRow("Cavrindo") << "Cavrindo" << "discover" << ":/images/Store/store.png"
                                  << ":/qss/ToolbarWidget_Cavrindo.qss";
        QTest::newRow("HEMBRAST") << "HEMBRAST" << "discover" << ":/images/Store/store.png"
                                  << ":/qss/ToolbarWidget.qss";
    }

    void toolbarEditionChoices()
    {
        QFETCH(QString, edition);
        QFETCH(QString, section);
        QFETCH(QString, icon);
        QFETCH(QString, sheet);
        QCOMPARE(OVToolbarWidget::storeSection(edition), section);
        QCOMPARE(OVToolbarWidget::storeIcon(edition), icon);
        QCOMPARE(ToolbarStyle::styleSheetPath(edition), sheet);
        QVERIFY(QFile::exists(icon));
        QVERIFY(QFile::exists(sheet));
    }

    void toolbarButtonsAskTheWindow()
    {
        OVToolbarWidget toolbar;
        QSignalSpy store(&toolbar, &OVToolbarWidget::sigShowOrvaneStoreInterface);
        QSignalSpy setting(&toolbar, &OVToolbarWidget::sigShowOrvaneSettingInterface);
        toolbar.storeButton()->click();
        toolbar.tutorialsButton()->click();
        toolbar.settingButton()->click();
        QCOMPARE(store.size(), 2);
        QCOMPARE(store[0][0].toString(), QString("discover"));
        QCOMPARE(store[1][0].toString(), QString("tutorials"));
        QCOMPARE(setting.size(), 1);
        QCOMPARE(toolbar.height(), 50);
    }

    void trayMenu()
    {
        OVSystemTrayIcon full(true, true);
        QStringList texts;
        for (QAction *action : full.menu()->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(texts, (QStringList{"Show", "-", "Store", "-", "Settings", "-", "Keyboard macros…", "-", "Exit"}));
        QVERIFY(!full.icon().isNull());
        QSignalSpy store(&full, &OVSystemTrayIcon::sigShowStore);
        full.storeAction()->trigger();
        QCOMPARE(store.size(), 1);
        QCOMPARE(store[0][0].toString(), QString("discover"));

        OVSystemTrayIcon small(false, false);
        texts.clear();
        for (QAction *action : small.menu()->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(texts, (QStringList{"Show", "-", "Keyboard macros…", "-", "Exit"}));
        QVERIFY(!small.storeAction());
        QSignalSpy macros(&small, &OVSystemTrayIcon::sigShowMacroRecorder);
        small.macroRecorderAction()->trigger();
        QCOMPARE(macros.size(), 1);
    }

    // No click on the icon does anything of its own: the menu's entries do the work.
    void trayClicks()
    {
        OVSystemTrayIcon tray(true, true);
        QSignalSpy show(&tray, &OVSystemTrayIcon::sigShowOrvane);
        QSignalSpy store(&tray, &OVSystemTrayIcon::sigShowStore);
        QSignalSpy settings(&tray, &OVSystemTrayIcon::sigShowSetting);
        QSignalSpy macros(&tray, &OVSystemTrayIcon::sigShowMacroRecorder);
        QSignalSpy exit(&tray, &OVSystemTrayIcon::sigExitOrvane);
        for (const QSystemTrayIcon::ActivationReason reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick,
                                                                QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context,
                                                                QSystemTrayIcon::Unknown})
            emit tray.activated(reason);
        QVERIFY(!tray.menu()->isVisible());
        for (const QSignalSpy *spy : {&show, &store, &settings, &macros, &exit})
            QCOMPARE(spy->size(), 0);
    }

    void trayStoreEntry_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("visible");
        QTest::newRow("family 9 hides it") << "SibrowProEU" << "HEMBRAST" << false;
        QTest::newRow("family 9 in PlaskirWistel shows it") << "SibrowProEU" << "PlaskirWistel" << true;
        QTest::newRow("family 10") << "Teskar" << "HEMBRAST" << true;
        QTest::newRow("no device") << "" << "HEMBRAST" << true;
    }

    void trayStoreEntry()
    {
        QFETCH(QString, model);
        QFETCH(QString, edition);
        QFETCH(bool, visible);
        QCOMPARE(OVSystemTrayIcon::storeEntryVisible(model, edition), visible);
    }

    void crashObjectKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("key");
        const QString version = Utilities::getSoftwareVersion();
        QTest::newRow("dump") << int(CrashReportUploader::Kind::Dump) << "HEMBRAST"
                              << "SoftwareManagement/error_log_v2/dmp/2026-03-04/HEMBRAST/" + version
                                     + "/1772604000123_mac_f.dmp";
        QTest::newRow("log; blank, slash and backslash become _")
            << int(CrashReportUploader::Kind::Log) << "A b/c\\d"
            << "SoftwareManagement/error_log_v2/txt/2026-03-04/A_b_c_d/" + version + "/1772604000123_mac_f.dmp";
    }

    void crashObjectKeys()
    {
        QFETCH(int, kind);
        QFETCH(QString, edition);
        QFETCH(QString, key);
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(1772604000123);
        QString expected = key;
        expected.replace("2026-03-04", time.toString("yyyy-MM-dd"));
        QCOMPARE(CrashReportUploader::objectKey(CrashReportUploader::Kind(kind), time, edition, "f.dmp"), expected);
    }

    // Lock, unlock, sleep and wake with the delays the devices and plugins rely on.
    void systemEventsDriveTheDevices()
    {
        RecordingSystemEventObserver session;
        RecordingUsbDeviceMonitor usb;
        SystemEventResponder responder;
        responder.registerObservers(&session, &usb);
        QCOMPARE(session.calls, QStringList{"start"});
        QCOMPARE(usb.calls, QStringList{"start"});
        QSignalSpy blank(&responder, &SystemEventResponder::disconnectFromDevicesRequested);
        QSignalSpy connectAll(&responder, &SystemEventResponder::connectToDevicesRequested);
        QSignalSpy woken(&responder, &SystemEventResponder::systemDidWakeUp);

        emit session.systemWillSleep();
        QVERIFY(responder.isComputerSleep());
        QCOMPARE(blank.size(), 1);
        QCOMPARE(blank[0][0].toBool(), false);
        QCOMPARE(session.calls.last(), QString("allowSleep"));

        // Wake, then a lock within 5 s: no reconnection until the unlock, 1.5 s after it.
        emit session.systemDidWake();
        QVERIFY(!responder.isComputerSleep());
        QCOMPARE(woken.size(), 1);
        emit session.screenLocked();
        QVERIFY(responder.isScreenLock());
        QCOMPARE(blank.last()[0].toBool(), true);
        QTest::qWait(5300);
        QCOMPARE(connectAll.size(), 0);
        QElapsedTimer sinceUnlock;
        sinceUnlock.start();
        emit session.screenUnlocked();
        QVERIFY(connectAll.wait(3000));
        QVERIFY(sinceUnlock.elapsed() >= 1450);
        QCOMPARE(connectAll.size(), 1);

        responder.deregisterObservers();
        QCOMPARE(session.calls.last(), QString("stop"));
        QCOMPARE(usb.calls.last(), QString("stop"));
    }

    void usbArrivalConnectsSupportedDevicesOnly()
    {
        RecordingUsbDeviceMonitor usb;
        SystemEventResponder responder;
        responder.registerObservers(nullptr, &usb);
        QSignalSpy connectOne(&responder, &SystemEventResponder::connectToDeviceRequested);
        QSignalSpy disconnectOne(&responder, &SystemEventResponder::disconnectFromDeviceRequested);

        QElapsedTimer sinceArrival;
        sinceArrival.start();
        emit usb.deviceArrived(0x6603, 0x1014, "XYZ1234");
        emit usb.deviceArrived(0x046d, 0xc077, "MOUSE");
        QVERIFY(connectOne.wait(3000));
        QVERIFY(sinceArrival.elapsed() >= 950);
        QCOMPARE(connectOne.size(), 1);
        QCOMPARE(connectOne[0], (QVariantList{0x6603, 0x1014, "XYZ1234"}));

        emit usb.deviceRemoved(0x046d, 0xc077, "MOUSE");
        emit usb.deviceRemoved(0x6603, 0x1014, "XYZ1234");
        QVERIFY(disconnectOne.wait(1000));
        QCOMPARE(disconnectOne.size(), 1);
        QCOMPARE(disconnectOne[0], (QVariantList{0x6603, 0x1014, "XYZ1234"}));
    }
};

ORVANE_TEST_MAIN(TestMainWindowParts)
#include "tst_mainwindowparts.moc"
