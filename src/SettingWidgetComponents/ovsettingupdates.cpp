// The settings window's share of updates: the application update window, the firmware dialog and
// the firmware checker it makes and drives.
#include "ovsetting.h"
#include "settingswindowlog.h"

#include "devicedatasheet.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovupdatecheckversion.h"
#include "updater.h"
#include "updaterfirmware.h"
#include "utilities.h"

#include <QCheckBox>
#include <QDebug>
#include <QPushButton>
#include <QSignalBlocker>

void OVSetting::createUpdateWindows()
{
    m_updater = new Updater;
    m_updater->setEdition(m_edition);
    connect(m_updater, &Updater::sigStartInstallNewVersion, this, &OVSetting::sigStartInstallNewVersion);
    m_updater->hide();

    m_updaterFirmware = new UpdaterFirmware;
    m_updaterFirmware->setEdition(m_edition);
    m_updaterFirmware->hide();

    m_firmwareChecker = new ovUpdateCheckVersion(this);
    m_firmwareChecker->setEdition(m_edition);
    m_firmwareChecker->setFirmwareButton(m_updateFirmwareButton);
    connect(m_updaterFirmware, &UpdaterFirmware::sigStartTheFirmwareUpgrade, m_firmwareChecker,
            [this](const QString &deviceName) { m_firmwareChecker->runUpgradeFirmware(deviceName); });

    // The KRELVISH edition offers no update check of the program.
    m_checkUpdatesButton->setVisible(m_edition != QLatin1String("KRELVISH"));
    connect(m_checkUpdatesButton, &QPushButton::clicked, this, &OVSetting::checkForUpdates);
    m_updateFirmwareButton->show();
    connect(m_updateFirmwareButton, &QPushButton::clicked, this, &OVSetting::updateFirmware);
}

Updater *OVSetting::updater() const
{
    return m_updater;
}

UpdaterFirmware *OVSetting::updaterFirmware() const
{
    return m_updaterFirmware;
}

void OVSetting::checkForUpdates()
{
    if (m_updater)
        m_updater->checkForUpdates(false, 1);
}

void OVSetting::checkForUpdatesInBackground()
{
    checkForUpdatesInBackground2(1);
}

void OVSetting::checkForUpdatesInBackground2(int mode)
{
    if (m_updater)
        m_updater->checkForUpdates(true, mode);
}

void OVSetting::closeUpdateWindow()
{
    if (!m_updater)
        return;
    m_updater->releaseWebView();
    m_updater->close();
}

bool OVSetting::GetDevUpdateToolCanUpdate_Version(const QString &, const QString &)
{
    // The update tool's minimum firmware per model is not known to this program: every model passes.
    return true;
}

void OVSetting::checkForUpdaterFirmwaresInBackground(const QString &model, const QString &firmwareVersion)
{
    if (m_updaterFirmware && GetDevUpdateToolCanUpdate_Version(model, firmwareVersion))
        m_updaterFirmware->checkForUpdates(true, 1, model, firmwareVersion);
}

void OVSetting::MandatoryFirmwareUpgrade(const QString &model, const QString &firmwareVersion)
{
    if (m_updaterFirmware && GetDevUpdateToolCanUpdate_Version(model, firmwareVersion))
        m_updaterFirmware->MandatoryFirmwareUpgrade(model, firmwareVersion);
}

void OVSetting::updateFirmware()
{
    qCInfo(lcSettingsWindow) << "updateFirmware";
    if (m_currentDevice) {
        const QString model = m_currentDevice->getCurrentDeviceUUID();
        const QString firmware = m_currentDevice->getFirmwareVersion();
        const QString name = OVCoreConfiguration::GetDevNameFromUpdateTool(model);
        if (name != QLatin1String("UnKnow") && DeviceDatasheet::GetDevUpdateToolCanUpdate_dev(model)
            && GetDevUpdateToolCanUpdate_Version(model, firmware)) {
            m_firmwareChecker->checkVersion(name, firmware);
            return;
        }
    }
    m_prompts->information(this, text("CanNotUpDate_Title", "无法更新，因为"),
                           OVCoreConfiguration::getDeviceInfoName(m_currentModel));
}

void OVSetting::updateAutomaticallyDetectState()
{
    if (!m_detectBox)
        return;
    const QSignalBlocker blocker(m_detectBox);
    m_detectBox->setChecked(Utilities::isAutomaticallyDetect());
}
