#include "ovactioncanvaslabel.h"

// Clearing the key's picture on the device. The device layer has no operation that blanks one key,
// so the key sends the picture it composes now, which for an emptied key is its empty face.
void OVActionCanvasLabel::clearThisPixmap()
{
    sendThisPixmap();
}
