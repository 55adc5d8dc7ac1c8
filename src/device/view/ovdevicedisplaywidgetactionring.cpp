#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "actiondata.h"
#include "orbelkwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "ovreplacewidget.h"
#include "profiledata.h"
#include "profilepaths.h"
#include "qeltraorbelkactionringwidget.h"

#include <QDebug>

// The dial pod's action ring: an action-ring key shows the ring page in the main window, or opens
// the ring over the desktop while the window is out of view; pressed again it runs the selected
// slot and closes the ring.

OrbelkWidget *OVDeviceDisplayWidget::getOrbelkWidget() const { return m_orbelkWidget; }
void OVDeviceDisplayWidget::setOrbelkWidget(OrbelkWidget *panel) { m_orbelkWidget = panel; }

OVReplaceWidget *OVDeviceDisplayWidget::getReplaceWidget() const
{
    return qobject_cast<OVReplaceWidget *>(m_functionKeyWindow.data());
}

void OVDeviceDisplayWidget::displayActionWidget(const ActionData &data)
{
    QeltraOrbelkActionRingWidget *ring = m_orbelkWidget ? m_orbelkWidget->RACtionWidget() : nullptr;
    if (!ring)
        return;
    const bool windowShown = !window()->isHidden() && !window()->isMinimized();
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
        QMutexLocker locker(&m_pageMutex);
        if (windowShown) {
            ring->setOpenActionID(data.ActionID);
            m_orbelkWidget->ShowPageForName(QString::fromLatin1(OrbelkWidget::ringPage));
        }
        resetActionCanvasLabelClickState();
        QList<OVActionCanvasLabel *> ringKeys = ring->RactionV();
        willDisappearLabels(ringKeys);
        // Only one profile folder inside the main profile's "profiles" folder: a name taken from an
        // imported profile or a plugin cannot load, and later save, a profile elsewhere.
        const QString child = data.Settings.value(QLatin1String("ProfileUUID")).toString();
        const QString mainPath = m_pageWidget->getCurrentMainProfilePath();
        const QString folder = ProfilePaths::isProfileFolderName(child) && !mainPath.isEmpty()
                                   ? ProfilePaths::childFolderPath(mainPath, child)
                                   : QString();
        if (!folder.isEmpty() && ProfilePaths::holdsManifest(folder)) {
            const ProfileData profile = OVProfileManager::instance()->getProfileData(child, folder);
            m_pageWidget->setCurrentProfileName(profile.profileName);
            m_pageWidget->setCurrentProfilePath(profile.profilePath);
            for (OVActionCanvasLabel *key : std::as_const(ringKeys)) {
                key->setCurrentProfileName(profile.profileName);
                key->setCurrentProfilePath(profile.profilePath);
            }
            updateActionData(profile, false, &ringKeys);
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

void OVDeviceDisplayWidget::closeActionRingWidgetSteps()
{
    if (QeltraOrbelkActionRingWidget *ring = m_orbelkWidget ? m_orbelkWidget->RACtionWidget() : nullptr)
        ring->closeActionRingWidgetSteps();
}

void OVDeviceDisplayWidget::setActionRingShowPos(QPoint point)
{
    if (m_orbelkWidget)
        m_orbelkWidget->setActionRingShowPos(point);
}

void OVDeviceDisplayWidget::onPluginDragResult(bool isSuccess)
{
    if (m_orbelkWidget)
        m_orbelkWidget->onSignalsDragEvent(isSuccess);
}
