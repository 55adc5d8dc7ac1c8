#include "ovactioncanvaslabel.h"

#include "keyrecord.h"

// What shapes the key's composed picture, and the remembered picture while none of it changed
// (keyrecord.cpp).

KeyPictureInputs OVActionCanvasLabel::pictureInputs(bool withFrame) const { return m_record->pictureInputs(withFrame); }

QImage OVActionCanvasLabel::currentImage(bool withFrame) { return m_record->currentImage(withFrame); }
