/*
 * Forwards a file drop to m_drop and returns its DropResult unchanged.
 */
#include "ovactioncanvaslabel.h"

#include "keydrop.h"

OVActionCanvasLabel::DropResult OVActionCanvasLabel::dropFile() { return m_drop->dropFile(); }
