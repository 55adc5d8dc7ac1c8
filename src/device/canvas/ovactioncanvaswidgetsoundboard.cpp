/*
 * Hands each slot's arguments on unchanged to m_soundboard, which must be set before the first
 * call, since the slots do not check it.
 */
#include "ovactioncanvaswidget.h"

#include "soundboard.h"

// The soundboard slots: the canvas owns the players through its Soundboard.

void OVActionCanvasWidget::startAudioPlay(OVActionCanvasLabel *actionCanvasLabel, qint32 index)
{
    m_soundboard->startAudioPlay(actionCanvasLabel, index);
}

// Works from the action id alone, so the caller needs no key at hand.
void OVActionCanvasWidget::stopAudioPlay(const QString &actionID) { m_soundboard->stopAudioPlay(actionID); }

void OVActionCanvasWidget::adjustAudioPlayVolume(OVActionCanvasLabel *actionCanvasLabel, const QString &actionID,
                                                 double volume)
{
    m_soundboard->adjustAudioPlayVolume(actionCanvasLabel, actionID, volume);
}

void OVActionCanvasWidget::updateSomeActionStatus(OVActionCanvasLabel *actionCanvasLabel)
{
    m_soundboard->updateSomeActionStatus(actionCanvasLabel);
}
