/*
 * Runs the item lists of multi-action keys through m_multiAction, which owns the runner. Press and
 * release come in as separate calls, and items can be run one at a time.
 */
#include "ovactioncanvaslabel.h"

#include "keymultiaction.h"

// Routine, toggle and carousel keys: forwarded to the key's multi-action part.

MultiActionRunner &OVActionCanvasLabel::runner() { return m_multiAction->runner(); }

// Each start can add a run, which is why stopping comes in two forms: the oldest run or all of
// them.
void OVActionCanvasLabel::startPerformMultiAction(int index) { m_multiAction->start(index); }

bool OVActionCanvasLabel::stopMultiThreadControlList() { return m_multiAction->stopOldest(); }

bool OVActionCanvasLabel::clearMultiThreadControlList() { return m_multiAction->stopAll(); }

// Does the same as clearMultiThreadControlList but drops the answer, for callers that do not need
// to know whether something was stopped.
void OVActionCanvasLabel::stopPerformMultiAction() { m_multiAction->stopAll(); }

void OVActionCanvasLabel::fillMultiActionItemIDs() { m_multiAction->fillItemIDs(); }

void OVActionCanvasLabel::multiActionPress(bool click) { m_multiAction->press(click); }

bool OVActionCanvasLabel::storeToggleStep(int index) { return m_multiAction->storeToggleStep(index); }

void OVActionCanvasLabel::multiActionRelease() { m_multiAction->release(); }

void OVActionCanvasLabel::runMultiActionItem(const QJsonObject &item, int position)
{
    m_multiAction->runItem(item, position);
}

void OVActionCanvasLabel::sendMultiActionPluginEvent(const QJsonObject &item, bool down)
{
    m_multiAction->sendPluginEvent(item, down);
}

// Refreshes by starting the animated picture again; no image is sent directly from here.
void OVActionCanvasLabel::updateMultiActionThisSendImage() { tryToStartMotionGraphMovie(); }
