/*
 * Passes each action-ring and function-key-window call on the view straight to m_actionRing and
 * returns what that part answers. No ring state is kept here and the pointer is not tested, so the
 * part must exist before the first call.
 */
#include "ovdevicedisplaywidget.h"

#include "viewactionring.h"

// The dial pod's action ring and the function-key window: the work is the action-ring part's.

OrbelkWidget *OVDeviceDisplayWidget::getOrbelkWidget() const { return m_actionRing->panel(); }

void OVDeviceDisplayWidget::setOrbelkWidget(OrbelkWidget *panel) { m_actionRing->setPanel(panel); }

OVReplaceWidget *OVDeviceDisplayWidget::getReplaceWidget() const { return m_actionRing->replaceWidget(); }

void OVDeviceDisplayWidget::displayActionWidget(const ActionData &data) { m_actionRing->onAction(data); }

void OVDeviceDisplayWidget::closeActionRingWidgetSteps() { m_actionRing->closeRingSteps(); }

void OVDeviceDisplayWidget::setActionRingShowPos(QPoint point) { m_actionRing->setShowPos(point); }

void OVDeviceDisplayWidget::onPluginDragResult(bool isSuccess) { m_actionRing->onPluginDragResult(isSuccess); }
