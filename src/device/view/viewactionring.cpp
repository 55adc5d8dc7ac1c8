#include "viewactionring.h"

#include "actiondata.h"
#include "deviceviewlog.h"
#include "orbelkwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profilepaths.h"
#include "qeltraorbelkactionringwidget.h"
#include "viewkeyevents.h"
#include "viewkeyload.h"
#include "viewkeys.h"
#include "viewpages.h"

ViewActionRing::ViewActionRing(OVDeviceDisplayWidget &view, ViewPages &pages, ViewKeys &keys, ViewKeyLoad &keyLoad,
                               ViewKeyEvents &keyEvents)
    : m_view(view)
    , m_pages(pages)
    , m_keys(keys)
    , m_keyLoad(keyLoad)
    , m_keyEvents(keyEvents)
{
}

OrbelkWidget *ViewActionRing::panel() const { return m_orbelkWidget; }

void ViewActionRing::setPanel(OrbelkWidget *panel) { m_orbelkWidget = panel; }

// Shows the ring page in the main window, or opens the ring over the desktop while the window is out
// of view; pressed again it runs the selected slot and closes the ring.
void ViewActionRing::onAction(const ActionData &data)
{
    QeltraOrbelkActionRingWidget *ring = m_orbelkWidget ? m_orbelkWidget->RACtionWidget() : nullptr;
    if (!ring)
        return;
    const bool windowShown = !m_view.window()->isHidden() && !m_view.window()->isMinimized();
    const bool ringAction = data.UUID == QLatin1String(OrbelkWidget::actionRingUUID);
    if (ring->RRotaryWidgetIsShow() && data.ActionID == ring->openActionID()) {
        ring->clickedCanvasLabel();
        ring->closeActionRingWidgetAnimation();
        return;
    }
    if (m_orbelkWidget->GetCurrentShowWidget() == ring && data.ActionID == ring->openActionID()) {
        m_orbelkWidget->GoWidgetForWidgetName(QString::fromLatin1(OrbelkWidget::dialpodPage));
        if (windowShown)
            return;
    }
    if (ringAction) {
        QMutexLocker locker(&m_pages.pageMutex());
        if (windowShown) {
            ring->setOpenActionID(data.ActionID);
            m_orbelkWidget->ShowPageForName(QString::fromLatin1(OrbelkWidget::ringPage));
        }
        m_keys.resetSelection();
        QList<OVActionCanvasLabel *> ringKeys = ring->RactionV();
        m_keyEvents.willDisappearLabels(ringKeys);
        // Only one profile folder inside the main profile's "profiles" folder: a name taken from an
        // imported profile or a plugin cannot load, and later save, a profile elsewhere.
        OVPages *pageBar = m_pages.pageBar();
        const QString child = data.Settings.value(QLatin1String("ProfileUUID")).toString();
        const QString mainPath = pageBar->getCurrentMainProfilePath();
        const QString folder = ProfilePaths::isProfileFolderName(child) && !mainPath.isEmpty()
                                   ? ProfilePaths::childFolderPath(mainPath, child)
                                   : QString();
        if (!folder.isEmpty() && ProfilePaths::holdsManifest(folder)) {
            const ProfileData profile = OVProfileManager::instance()->getProfileData(child, folder);
            pageBar->setCurrentProfileName(profile.profileName);
            pageBar->setCurrentProfilePath(profile.profilePath);
            for (OVActionCanvasLabel *key : std::as_const(ringKeys)) {
                key->setCurrentProfileName(profile.profileName);
                key->setCurrentProfilePath(profile.profilePath);
            }
            m_keyLoad.load(profile, false, &ringKeys);
        } else {
            qCCritical(lcDeviceView).noquote() << "Profile is not exists:" << (folder.isEmpty() ? child : folder);
        }
    }
    if (ring->RRotaryWidgetIsShow() && ringAction)
        ring->closeActionRingWidgetSteps();
    else if (windowShown)
        return;
    ring->setOpenActionID(data.ActionID);
    ring->showActionRingWidget();
}

void ViewActionRing::closeRingSteps()
{
    if (QeltraOrbelkActionRingWidget *ring = m_orbelkWidget ? m_orbelkWidget->RACtionWidget() : nullptr)
        ring->closeActionRingWidgetSteps();
}

void ViewActionRing::setShowPos(QPoint point)
{
    if (m_orbelkWidget)
        m_orbelkWidget->setActionRingShowPos(point);
}

void ViewActionRing::onPluginDragResult(bool isSuccess)
{
    if (m_orbelkWidget)
        m_orbelkWidget->onSignalsDragEvent(isSuccess);
}
