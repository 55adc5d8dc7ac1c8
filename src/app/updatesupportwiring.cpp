/*
 * Starts the update checks, the support strip and the usage statement from the constructor, mostly
 * through timers, so that they run from the event loop after construction. linkSettingWindow and
 * onCurrentDeviceChanged are called later from outside, to join the settings window and to pass on
 * device models.
 */
#include "updatesupportwiring.h"

#include "applog.h"
#include "dwimmelstatement.h"
#include "inspectionreport.h"
#include "logfilehandler.h"
#include "orvane.h"
#include "ovactioncanvaswidget.h"
#include "ovconnecthelptipswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovsetting.h"
#include "ovsupportwidget.h"
#include "utilities.h"

#include <QBoxLayout>
#include <QDebug>
#include <QTimer>

namespace {
constexpr int backgroundCheckDelayMs = 250;
constexpr int backgroundCheckMode = 2;
constexpr int statementDelayMs = 100;
}

UpdateSupportWiring::UpdateSupportWiring(Orvane *window, OVActionCanvasWidget *canvas, QBoxLayout *rightColumn)
    : QObject(window)
    , m_window(window)
{
    // The checks are the settings window's: it is made for them if it does not exist yet.
    QTimer::singleShot(backgroundCheckDelayMs, window,
                       [window] { window->settingWindow()->checkForUpdatesInBackground2(backgroundCheckMode); });
    // After the connection's own handling: the check waits for the network meanwhile.
    connect(canvas, &OVActionCanvasWidget::sigDeviceConnected, window, [window](QPointer<OVDevice> device) {
        // The zero delay defers the check to the event loop, and by then the device may have been
        // deleted, so the guarded pointer is tested before use.
        QTimer::singleShot(0, window, [window, device] {
            if (device)
                window->settingWindow()->checkForUpdaterFirmwaresInBackground(device->getCurrentDeviceUUID(),
                                                                              device->getFirmwareVersion());
        });
    });

    m_support = new OVSupportWidget(window);
    rightColumn->addWidget(m_support, 0);

    InspectionReport::setRunStamp(LogFileHandler::logFileName());

    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Dwimmel"))
        QTimer::singleShot(statementDelayMs, this, &UpdateSupportWiring::showUsageStatement);
}

void UpdateSupportWiring::linkSettingWindow(OVSetting *setting)
{
    // Plain connections add up: a second call with the same settings window would run each slot
    // twice per signal, so call this once for each window.
    connect(setting, &OVSetting::sigStartInstallNewVersion, m_window.data(), &Orvane::quitApp);
    connect(OVConnectHelpTipsWidget::instance(), &OVConnectHelpTipsWidget::sigAutomaticallyDetectChanged, setting,
            &OVSetting::updateAutomaticallyDetectState);
}

OVSupportWidget *UpdateSupportWiring::supportWidget() const
{
    return m_support;
}

void UpdateSupportWiring::onCurrentDeviceChanged(const QString &model)
{
    if (m_support)
        m_support->updateSupportWidget(model);
}

void UpdateSupportWiring::showUsageStatement()
{
    if (Utilities::getDwimmelAskNoMoreStatement())
        return;
    DwimmelStatement statement;
    // exec() runs its own event loop, during which the window can be destroyed; m_window is
    // therefore tested after the dialog closes. Any result other than Accepted quits.
    if (statement.exec() != QDialog::Accepted && m_window) {
        qCInfo(lcApp) << "The usage statement was not accepted: quitting.";
        m_window->quitApp();
    }
}
