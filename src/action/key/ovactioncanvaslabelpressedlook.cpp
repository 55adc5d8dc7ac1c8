#include "ovactioncanvaslabel.h"

#include "imagestruct.h"
#include "keyrecord.h"

// The key's device record as it stands and, while the hardware key is held, its pressed look
// (keyrecord.cpp).

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out) { return m_record->currentRecord(out); }

QImage OVActionCanvasLabel::shownPicture(int &frame) { return m_record->shownPicture(frame); }

ImageStruct OVActionCanvasLabel::getThisScaledImageDataStruct(QImage *) { return m_record->pressedRecord(); }

QImage OVActionCanvasLabel::changeDeviceScaledImage() { return m_record->holdPicture(); }
