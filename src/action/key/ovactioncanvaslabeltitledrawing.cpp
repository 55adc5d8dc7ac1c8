#include "ovactioncanvaslabel.h"

#include "keytitledrawing.h"

void OVActionCanvasLabel::drawSpecifyTextToImage(QImage &image, const QString &text, bool, int item)
{
    m_titleDrawing->drawText(image, text, item);
}

void OVActionCanvasLabel::drawTextToImage(QImage &image, bool, int item)
{
    m_titleDrawing->drawDeviceTitle(image, item);
}

void OVActionCanvasLabel::drawTextToPixmap(QPixmap &pixmap, bool) { m_titleDrawing->drawPreviewTitle(pixmap); }
