/*
 * Links a key's press state to the effect played for it. m_press holds the state, m_record the
 * pressed look and m_pressEffect the movie with its settings, while m_backgroundDoors opens the
 * windows for choosing.
 */
#include "ovactioncanvaslabel.h"

#include "keybackgrounddoors.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"

// Press effects of the full-screen models are KeyPressEffect's; the windows that pick them are the
// background doors'.

void OVActionCanvasLabel::onKeyDown(bool pressed)
{
    m_press->setKeyDown(pressed);
    // The pressed look is withdrawn on release only; the effect is told of both changes.
    if (!pressed)
        m_record->withdrawPressedLook();
    m_pressEffect->keyChanged(pressed);
}

QMovie *OVActionCanvasLabel::getBackgroundMotionGraphMovie() const { return m_pressEffect->movie(); }
// The mutex is recursive: a thread may lock it again, but must unlock it as often as it locked it.
QRecursiveMutex *OVActionCanvasLabel::getMotionEffectMutex() { return m_pressEffect->mutex(); }
int OVActionCanvasLabel::getMotionGraphModeAllorKey() const { return m_pressEffect->modeAllOrKey(); }

void OVActionCanvasLabel::onSelectMotionEffectsLib() { m_backgroundDoors->openMotionEffectsLibrary(); }

void OVActionCanvasLabel::onMotionGraphSetSelected(const QString &path, int randomMode, int allOrKey, bool useAllKey)
{
    m_pressEffect->takeLibraryPick(path, randomMode, allOrKey, useAllKey);
}

void OVActionCanvasLabel::WistelCapVedio() { m_backgroundDoors->openCaptureTool(); }

QString OVActionCanvasLabel::getMotionEffectFileName() { return m_pressEffect->fileName(); }

void OVActionCanvasLabel::onSelectMotionEffects() { m_pressEffect->chooseFile(); }

void OVActionCanvasLabel::onResetMotionEffectsAction() { m_pressEffect->reset(); }
