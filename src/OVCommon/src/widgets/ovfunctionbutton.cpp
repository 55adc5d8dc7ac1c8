/*
 * Loads the image from its path at each paint and draws it across the label, or skips it if
 * loading fails, before QLabel paints its own content.
 */
#include "ovfunctionbutton.h"

#include <QPainter>

OVFunctionButton::OVFunctionButton(const QString &imagePath, QWidget *parent)
    : QLabel(parent)
    , m_imagePath(imagePath)
{
}

void OVFunctionButton::paintEvent(QPaintEvent *event)
{
    const QPixmap picture(m_imagePath);
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QLabel::paintEvent(event);
}
