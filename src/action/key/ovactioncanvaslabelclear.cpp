/*
 * Clears the key's picture by way of its device commands.
 */
#include "ovactioncanvaslabel.h"

#include "keydevicecommands.h"

void OVActionCanvasLabel::clearThisPixmap() { m_deviceCommands->clearPicture(); }
