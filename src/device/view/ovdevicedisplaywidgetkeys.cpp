#include "ovdevicedisplaywidget.h"

#include "imagedecorations.h"
#include "viewactionring.h"
#include "viewdisplay.h"
#include "viewfunctionkeywindow.h"
#include "viewkeyevents.h"
#include "viewkeyload.h"
#include "viewkeys.h"
#include "viewpages.h"

// The keys of a view (viewkeys.h), filled from a profile page (viewkeyload.h), sent to the device (viewdisplay.h).

QList<OVActionCanvasLabel *> OVDeviceDisplayWidget::getActionCanvasLabelList() const { return m_keys->all(); }
QList<OVActionCanvasLabel *> &OVDeviceDisplayWidget::getActionCanvasLabelListRef() { return m_keys->own(); }
bool OVDeviceDisplayWidget::getcurrLabel(OVActionCanvasLabel *key) const { return m_keys->isAmongFirstAnimated(key); }
int OVDeviceDisplayWidget::getcurrMotionGraphNumber() const { return m_keys->animatedCount(); }

void OVDeviceDisplayWidget::updateActionData(const ProfileData &profile, bool refresh,
                                             QList<OVActionCanvasLabel *> *keys)
{
    m_keyLoad->load(profile, refresh, keys);
}

void OVDeviceDisplayWidget::updateLabelShow() { m_keys->recompose(); }
void OVDeviceDisplayWidget::restoreActionCanvasLabelKeydownState() { m_keys->forgetPresses(); }

// Pages and folders (viewpages.h); the selection of keys a page switch ends (viewkeys.h).

OVPages *OVDeviceDisplayWidget::getPageWidget() const { return m_pages->pageBar(); }

void OVDeviceDisplayWidget::initPageWidget() { m_pages->initPageBar(); }

void OVDeviceDisplayWidget::onPageChanged(const QString &pageId) { m_pages->onPageChanged(pageId); }

void OVDeviceDisplayWidget::gotoPreviousPage() { m_pages->previousPage(); }

void OVDeviceDisplayWidget::gotoNextPage() { m_pages->nextPage(); }

void OVDeviceDisplayWidget::gotoPage(int page) { m_pages->gotoPage(page); }

void OVDeviceDisplayWidget::displayChildWidget(const ActionData &action, bool isPlugin) { m_pages->openFolder(action, isPlugin); }

void OVDeviceDisplayWidget::displayParentWidget(const ActionData &action, bool isPlugin) { m_pages->closeFolder(action, isPlugin); }

void OVDeviceDisplayWidget::updateProfileInfo(const QString &profileName, const QString &profilePath,
                                              const QString &mainProfileName, const QString &mainProfilePath)
{
    m_pages->updateProfileInfo(profileName, profilePath, mainProfileName, mainProfilePath);
}

// Whether the main window holds its multi-select (Control) key: keys keep their selected look
// through a switch. The main window registers it; without one nothing is held.
void OVDeviceDisplayWidget::setMultiSelectHeld(std::function<bool()> held)
{
    ViewKeys::setMultiSelectHeld(std::move(held));
}

void OVDeviceDisplayWidget::resetActionCanvasLabelClickState() { m_keys->resetSelection(); }
// Puts the view's own selected keys back to their released look (a strip item was clicked).
void OVDeviceDisplayWidget::ClearActionCanvasLabelClickState() { m_keys->clearOwnSelection(); }
void OVDeviceDisplayWidget::scheduleRefresh() { m_display->schedule(); }

// Plugin events the view raises for many of its keys at once (viewkeyevents.h).

void OVDeviceDisplayWidget::willAppear(const QList<QString> &uuids) { m_keyEvents->willAppear(uuids); }
void OVDeviceDisplayWidget::willDisappear() { m_keyEvents->willDisappear(); }

void OVDeviceDisplayWidget::willDisappearLabels(QList<OVActionCanvasLabel *> &keys)
{
    m_keyEvents->willDisappearLabels(keys);
}

void OVDeviceDisplayWidget::propertyInspectorDidAppear(const QString &context)
{
    m_keyEvents->inspectorDidAppear(context);
}

void OVDeviceDisplayWidget::propertyInspectorDidDisappear(const QString &context)
{
    m_keyEvents->inspectorDidDisappear(context);
}

// Key tooltips: the description of each key's action in its plugin's translation file (viewkeyevents.h).

QString OVDeviceDisplayWidget::findTooltip(const QString &filePath, const QString &actionUUID)
{
    return ViewKeyEvents::findTooltip(filePath, actionUUID);
}

void OVDeviceDisplayWidget::UpDateLabelShowTipToolTitle() { m_keyEvents->updateTooltips(); }

// The animated icons and carousels of every key at once, as display modes and transfers switch them (viewkeys.h).

void OVDeviceDisplayWidget::StartPlayActionCanvasLabelDT() { m_keys->startAnimations(true); }
void OVDeviceDisplayWidget::StopActionCanvasLabelDT() { m_keys->startAnimations(false); }
void OVDeviceDisplayWidget::StartActionCanvasLabelLB() { m_keys->startCarousels(true); }
void OVDeviceDisplayWidget::StopActionCanvasLabelLB() { m_keys->startCarousels(false); }
void OVDeviceDisplayWidget::startPlayImages(bool play) { m_keys->playImages(play); }

// A copy of the pixmap with corners of the radius cut transparent.
QPixmap OVDeviceDisplayWidget::toRounded(const QPixmap &pixmap, int radius)
{
    QPixmap rounded = pixmap;
    ImageDecorations::addRoundedCorners(rounded, radius, radius);
    return rounded;
}

// The dial pod's action ring and the function-key window: the work is the action-ring part's.

OrbelkWidget *OVDeviceDisplayWidget::getOrbelkWidget() const { return m_actionRing->panel(); }

void OVDeviceDisplayWidget::setOrbelkWidget(OrbelkWidget *panel) { m_actionRing->setPanel(panel); }

OVReplaceWidget *OVDeviceDisplayWidget::getReplaceWidget() const { return m_functionKeyWindow->replaceWidget(); }

void OVDeviceDisplayWidget::displayActionWidget(const ActionData &data) { m_actionRing->onAction(data); }

void OVDeviceDisplayWidget::closeActionRingWidgetSteps() { m_actionRing->closeRingSteps(); }

void OVDeviceDisplayWidget::setActionRingShowPos(QPoint point) { m_actionRing->setShowPos(point); }

void OVDeviceDisplayWidget::onPluginDragResult(bool isSuccess) { m_actionRing->onPluginDragResult(isSuccess); }
