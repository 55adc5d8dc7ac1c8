/*
 * Hands each background request of the key to m_backgroundDoors and returns its answer, keeping no
 * state of its own. ShowCapShotScreen and ShowReCordVedio lead to the same screen selection, and
 * the flag is what tells them apart: false for the first, true for the second.
 */
#include "ovactioncanvaslabel.h"

#include "keybackgrounddoors.h"

// The device background doors of a key are KeyBackgroundDoors'.

void OVActionCanvasLabel::onSelectBackgroundLib() { m_backgroundDoors->openBackgroundLibrary(); }

void OVActionCanvasLabel::ShowCapImage() { m_backgroundDoors->openEditor(); }

void OVActionCanvasLabel::ShowCapShotScreen() { m_backgroundDoors->openScreenSelection(false); }

void OVActionCanvasLabel::ShowReCordVedio() { m_backgroundDoors->openScreenSelection(true); }

void OVActionCanvasLabel::ClearLoactionImage() { m_backgroundDoors->resetLocation(); }

void OVActionCanvasLabel::ClearCapImage() { m_backgroundDoors->resetBackground(); }

bool OVActionCanvasLabel::offersBackgroundMenu() const { return m_backgroundDoors->offersMenu(); }

void OVActionCanvasLabel::addBackgroundEntries(QMenu &menu) { m_backgroundDoors->addMenuEntries(menu); }
