// The main window's side of the scene panel's requests: a scene selected, created, renamed, removed
// or re-bound; the panel and the store do the work.
#include "applog.h"
#include "orvane.h"

#include "devicedatasheet.h"
#include "keyboardscenes.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovprofilemanager.h"
#include "ovsetting.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

namespace {
// Passes a scene request on to the profile panel, the store, the settings window or
// onProfileChanged, depending on the request. Where the store's manifest has to change, the order
// of calls matters: creation needs the store's entry before anything can be shown, and removal
// takes the entry out before the folder goes. m_setting stays null until the settings window is
// first made, so it is tested before use. The default-scene methods walk the manifest list by
// model, and closing the main window to the tray runs them for every listed model.
const QString drunel = QStringLiteral("Orvane[Drunel]");
constexpr int folderRetryMs = 1000;

// Finds the manifest entry by exact profileName. An unknown model yields an empty list, so that
// case and an unmatched name both end in a default-constructed ProfileInformation, which callers
// must be ready for.
ProfileInformation listedProfile(const QString &model, const QString &profileName)
{
    for (const ProfileInformation &profile : OVProfileManager::instance()->getManifestProfileNameList().value(model)) {
        if (profile.profileName == profileName)
            return profile;
    }
    return {};
}
}

void Orvane::onSelectProfile(const ProfileInformation &information)
{
    onProfileChanged(information, true);
}

void Orvane::onSelectProfileAndUpdatePage(const ProfileInformation &information, int page)
{
    onProfileChanged(information, page, true);
}

void Orvane::onCreateProfile()
{
    const QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData created = store->createProfile(model, serialNumber);
    // Stops before the panel or the settings window hears of a scene that does not exist.
    if (created.isEmpty()) {
        qCWarning(lcApp) << "onCreateProfile: no profile could be created for" << model;
        return;
    }
    // The default actions go in before onProfileChanged shows the scene, so they are already there
    // when it is first displayed.
    store->addSibrowProDefaultActionsToProfile(created.profileName, created.profilePath);
    // createProfile gives a ProfileData, while the panel and the settings window take a
    // ProfileInformation, so the new entry is read back from the manifest.
    const ProfileInformation information = listedProfile(model, created.profileName);
    onProfileChanged(information, true);
    m_profilePanel->onAddProfile(information);
    // A settings window made later lists the profile itself.
    if (m_setting)
        m_setting->updateProfileEditWidgetDisplay(information, false);
}

void Orvane::onRenameProfile(const ProfileInformation &information)
{
    m_profilePanel->onRenameProfile(information);
    if (m_setting)
        m_setting->renameProfile(information);
    // The store comes last: the panel and the settings window handle the rename before this method
    // passes the new name to the manifest.
    OVProfileManager::instance()->renameManifestProfileName(information);
}

void Orvane::onRemoveProfile(const ProfileInformation &information)
{
    // profileName is what deleteProfile gets as the folder to delete, so an empty one must not go
    // further.
    if (information.profileName.isEmpty())
        return;
    m_profilePanel->onDeleteProfile(information);
    OVProfileManager *store = OVProfileManager::instance();
    store->removeManifestProfileName(information);
    // Writes still held back would otherwise land in the deleted folder later and bring it back.
    store->flushManifests();
    if (store->deleteProfile(information.profileName))
        return;
    // The view may still be writing the scene it left: once it has settled, the folder goes.
    const QString folder = information.profileName;
    // The name is captured by value because information is only a reference and may be gone a
    // second later. With this as context, the timer does nothing once the window is destroyed.
    // There is one retry; a second failure is just logged.
    QTimer::singleShot(folderRetryMs, this, [folder] {
        OVProfileManager *store = OVProfileManager::instance();
        // Manifest writes queued during the wait are flushed too, for the same reason as before
        // the first attempt.
        store->flushManifests();
        if (!store->deleteProfile(folder))
            qCWarning(lcApp) << "onRemoveProfile: the folder of" << folder << "was not deleted";
    });
}

void Orvane::onProfileAppIdentifierChanged(const ProfileInformation &information)
{
    m_profilePanel->onProfileAppIdentifierChanged(information);
}

void Orvane::trySwitchingToDefaultScene(const QString &model)
{
    const bool keyboard = DeviceDatasheet::getOriginType(model) == KeyboardScenes::keyboardFamily;
    // A local copy, so a switch that changes the store's manifest cannot disturb the loop.
    const QList<ProfileInformation> profiles = OVProfileManager::instance()->getManifestProfileNameList().value(model);
    for (const ProfileInformation &profile : profiles) {
        const QString &serialNumber = profile.DeviceSerialNumber;
        if (OVDeviceProfileManageWidget::isDefaultScene(profile)) {
            if (Utilities::getCurrentDevice() == drunel)
                m_profilePanel->onSwitchToDefaultTheme();
            else
                m_profilePanel->onSwitchToDefaultProfile(model, serialNumber);
        }
        if (!keyboard || profile.Name != QLatin1String("Keyboard"))
            continue;
        // A keyboard goes back to its "Keyboard" scene.
        QString name;
        QString path;
        Utilities::getDeviceConfig(model, name, path, serialNumber);
        // The path from getDeviceConfig is the one set for this model and serial number. If it
        // already is the "Keyboard" scene's path, no switch is made; separators are normalised so
        // that their style alone does not count as a difference.
        if (QDir::toNativeSeparators(profile.profilePath) != QDir::toNativeSeparators(path))
            m_profilePanel->onSwitchToDefaultProfile(model, serialNumber);
    }
}

void Orvane::switchAllToDefaultScenes()
{
    const QList<QString> models = OVProfileManager::instance()->getManifestProfileNameList().keys();
    for (const QString &model : models)
        trySwitchingToDefaultScene(model);
}
