#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "actiondata.h"
#include "ovpages.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profilepaths.h"

#include <QDebug>
#include <QDir>

// Folders: a folder key (or a plugin's profile) replaces the keys with its child profile, a back key
// returns to the parent.

namespace {
const QString openChildType = QStringLiteral("com.verrow.orvane.profile.openchild");
const QString backType = QStringLiteral("com.verrow.orvane.profile.backtoparent");

// The child profile's folder, or empty when the action names none that may be opened.
QString childFolder(const ActionData &action, bool isPlugin, const QString &mainPath)
{
    const QString child = action.Settings.value(QLatin1String("ProfileUUID")).toString();
    // Only one profile folder name, so a stored name cannot reach outside its folder.
    if (!ProfilePaths::isProfileFolderName(child) || mainPath.isEmpty())
        return QString();
    if (action.UUID == openChildType || !isPlugin)
        return ProfilePaths::childFolderPath(mainPath, child);
    const QString pluginFolder = OVPluginManager::instance()->findPluginPathByUUID(action.UUID);
    return pluginFolder.isEmpty() ? QString() : pluginFolder + "/" + child;
}
}

void OVDeviceDisplayWidget::displayChildWidget(const ActionData &action, bool isPlugin)
{
    QMutexLocker locker(&m_folderMutex);
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO;
    emit sigPrintLog(QStringLiteral("displayChildWidget"));
    emit sigShowActionCanvasWidget();
    if (action.UUID != openChildType && !isPlugin)
        return;
    // The child is found before the keys are told they leave: a folder that cannot open leaves
    // them shown and their plugins still drawing them.
    const QString folder = childFolder(action, isPlugin, m_pageWidget->getCurrentMainProfilePath());
    const QString child = action.Settings.value(QLatin1String("ProfileUUID")).toString();
    if (!folder.isEmpty() && ProfilePaths::holdsManifest(folder)) {
        const ProfileData profile = OVProfileManager::instance()->getProfileData(child, folder);
        resetActionCanvasLabelClickState();
        willDisappear();
        showProfile(profile);
    } else if (!folder.isEmpty()) {
        qCCritical(lcDeviceView).noquote() << "Profile is not exists:" + folder;
    }
    scheduleRefresh();
}

void OVDeviceDisplayWidget::displayParentWidget(const ActionData &action, bool isPlugin)
{
    QMutexLocker locker(&m_folderMutex);
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO;
    emit sigPrintLog(QStringLiteral("displayParentWidget"));
    emit sigShowActionCanvasWidget();
    if (!isPlugin && action.UUID != backType)
        return;
    resetActionCanvasLabelClickState();
    willDisappear();
    const QString mainName = m_pageWidget->getCurrentMainProfileName();
    const QString mainPath = m_pageWidget->getCurrentMainProfilePath();
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData parent = store->getFolderProfileData(m_pageWidget->getCurrentProfileName(), mainPath);
    // Without a parent the device goes back to the main profile's current page rather than to an
    // empty profile that later edits would be lost in.
    if (parent.profileName.isEmpty())
        parent = store->getCurrentPageProfileData(store->getProfileData(mainName, mainPath));
    showProfile(parent);
    scheduleRefresh();
}
