#include "updatesupportwiring.h"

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

UpdateSupportWiring::UpdateSupportWiring(Orvane *window, OVSetting *setting, OVActionCanvasWidget *canvas,
                                         QBoxLayout *rightColumn)
    : QObject(window)
    , m_window(window)
    , m_setting(setting)
{
    connect(setting, &OVSetting::sigStartInstallNewVersion, window, &Orvane::quitApp);
    QTimer::singleShot(backgroundCheckDelayMs, setting,
                       [setting] { setting->checkForUpdatesInBackground2(backgroundCheckMode); });
    // After the connection's own handling: the check waits for the network meanwhile.
    connect(canvas, &OVActionCanvasWidget::sigDeviceConnected, setting, [setting](QPointer<OVDevice> device) {
        QTimer::singleShot(0, setting, [setting, device] {
            if (device)
                setting->checkForUpdaterFirmwaresInBackground(device->getCurrentDeviceUUID(),
                                                              device->getFirmwareVersion());
        });
    });

    m_support = new OVSupportWidget(window);
    rightColumn->addWidget(m_support, 0);

    InspectionReport::setRunStamp(LogFileHandler::logFileName());
    connect(OVConnectHelpTipsWidget::instance(), &OVConnectHelpTipsWidget::sigAutomaticallyDetectChanged, setting,
            &OVSetting::updateAutomaticallyDetectState);

    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Dwimmel"))
        QTimer::singleShot(statementDelayMs, this, &UpdateSupportWiring::showUsageStatement);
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
    if (statement.exec() != QDialog::Accepted && m_window) {
        qInfo() << "The usage statement was not accepted: quitting.";
        m_window->quitApp();
    }
}
