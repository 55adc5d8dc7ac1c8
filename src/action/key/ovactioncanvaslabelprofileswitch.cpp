#include "ovactioncanvaslabel.h"

#include "keypress.h"

// Profile-rotation actions and items (keypress.cpp).

void OVActionCanvasLabel::switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs)
{
    m_press->switchProfile(settings, skipShownPage, delayMs);
}
