#include "ovactioncanvaslabel.h"

#include "keylevelbar.h"

int OVActionCanvasLabel::progressLevel(const QString &itemActionUUID, int item) const
{
    return m_levelBar->level(itemActionUUID, item);
}

void OVActionCanvasLabel::progressBar(QImage &picture, const QString &actionType, int item)
{
    m_levelBar->draw(picture, actionType, item);
}
