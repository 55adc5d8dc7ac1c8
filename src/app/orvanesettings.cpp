// The main window's side of the settings window: made once, pointed at the shown device, its
// requests carried out.
#include "orvane.h"

#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>

void Orvane::createSettingWindow()
{
    m_setting = new OVSetting;
    connect(m_setting, &OVSetting::sigRestartApplication, this, &Orvane::restartApp);
    connect(m_setting, &OVSetting::sigResetApplicationData, this, &Orvane::resetApplicationData);
    connect(m_setting, &OVSetting::sigPrintLog, m_debugger, &OVDebugger::onPrintLog);
    connect(m_setting, &OVSetting::sigShowDebuggerWindow, m_debugger, &QWidget::show);
    connect(m_setting, &OVSetting::sigDisplayAngleChanged, m_canvas, &OVActionCanvasWidget::refreshAllDisplay);
    connect(m_setting, &OVSetting::sigDeviceDisplayNameChanged, this, [this] { updateSettingWindowDevice(); });
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceConnected, this, &Orvane::updateSettingWindowDevice);
    connect(m_canvas, &OVActionCanvasWidget::sigDeviceDisconnected, this, &Orvane::updateSettingWindowDevice);
}

void Orvane::showSettingWindow()
{
    qInfo() << "showSettingWindow";
    updateSettingWindowDevice();
    m_setting->show();
    m_setting->raise();
    m_setting->activateWindow();
}

void Orvane::updateSettingWindowDevice()
{
    if (!m_setting)
        return;
    const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget();
    OVDevice *device = shown ? shown->getCurrentDevice().data() : nullptr;
    m_setting->setCurrentDevice(device);
    m_setting->setHasMultipleRememberedDevices(OVCoreConfiguration::getDisplayDeviceList().size() > 1);
    m_setting->updateDisplay(device ? device->getCurrentDeviceUUID() : Utilities::getCurrentDevice(),
                             device ? device->getSerialNumber() : Utilities::getCurrentSerialNumber());
}

// The data folder is emptied once every component has let go of it; the program then starts anew.
void Orvane::resetApplicationData()
{
    qInfo() << "Reset application data requested.";
    m_resetDataRequested = true;
    restartApp();
}

void Orvane::removeApplicationData()
{
    // The logs and crash dumps stay: they tell what happened before the reset.
    const QStringList kept = {"logs", "dumps"};
    QDir data(Utilities::getAppDataLocation());
    const QFileInfoList entries = data.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (kept.contains(entry.fileName()))
            continue;
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                  : QFile::remove(entry.filePath());
        if (!removed)
            qWarning() << "Reset data: cannot remove" << entry.filePath();
    }
    const QString config = Utilities::getOrvaneConfigFilePath();
    if (QFile::exists(config) && !QFile::remove(config))
        qWarning() << "Reset data: cannot remove" << config;
}
