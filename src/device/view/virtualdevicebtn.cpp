/*
 * Paints a rounded key and turns a left press and release on it into signals. A press saves the
 * geometry and shrinks the widget; release and leaving both go through restore, but only release
 * emits clicked. The background colour's alpha is shared by fill, picture and border, so the three
 * fade together.
 */
#include "virtualdevicebtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

VirtualDeviceBtn::VirtualDeviceBtn(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_Hover);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void VirtualDeviceBtn::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    // Only the alpha of the colour is painted with; the fill keeps its own hue. No repaint is
    // requested here, that is left to the caller.
    m_opacity = color.alphaF();
    m_fillColor.setAlphaF(float(m_opacity));
    m_paintedBorderColor.setAlphaF(float(m_opacity));
}

void VirtualDeviceBtn::setBorderColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_borderColor = color;
    m_paintedBorderColor = color;
    m_paintedBorderColor.setAlphaF(float(m_opacity));
    update();
}

void VirtualDeviceBtn::setBorderWidth(int width) { m_borderWidth = width; }

void VirtualDeviceBtn::setPixmap(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void VirtualDeviceBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    // Must be saved before the move and resize, since restore relies on it. A 100 pixel key
    // shrinks to 70 and shifts by (100 - 70) / 2 = 15, which keeps it centred.
    m_savedGeometry = geometry();
    const int side = width();
    const int shift = (side - int(side * 0.7)) / 2;
    const int shrunk = qRound(side * 0.7);
    move(x() + shift, y() + shift);
    setFixedSize(shrunk, shrunk);
    emit pressed();
    // Accepting keeps the press from the parent widget, so pressing the picture does not start a
    // drag there.
    event->accept();
}

void VirtualDeviceBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // Restored before the signal, so receivers of clicked find the full size and isPressed false.
    restore();
    event->accept();
    emit clicked();
}

void VirtualDeviceBtn::leaveEvent(QEvent *event)
{
    // Leaving while pressed cancels the click.
    if (m_pressed)
        restore();
    QLabel::leaveEvent(event);
}

void VirtualDeviceBtn::restore()
{
    // The fixed size has to grow back first: setGeometry is bound by the shrunken size limits and
    // could not restore the size alone.
    setFixedSize(m_savedGeometry.size());
    setGeometry(m_savedGeometry);
    m_pressed = false;
}

void VirtualDeviceBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int b = m_borderWidth;
    const QRect inner(b, b, width() - 2 * b, height() - 2 * b);
    const int radius = width() / 5;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath face;
    face.addRoundedRect(QRectF(inner), radius, radius);
    painter.fillPath(face, m_fillColor);
    if (!m_picture.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        MydrawRoundedPixmap(painter, inner, m_picture, radius);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The pen is centred on the edge of the inner rectangle, so a width of 4 reaches about 2
    // pixels to each side. Width 0 still draws a thin line, as Qt takes it for a cosmetic pen.
    painter.setPen(QPen(m_paintedBorderColor, b, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, radius, radius);
}

void VirtualDeviceBtn::MydrawRoundedPixmap(QPainter &painter, const QRect &rect, const QPixmap &picture, int radius) const
{
    if (picture.isNull() || rect.isEmpty())
        return;
    // The picture fills the rectangle and the excess is clipped: 200 x 100 into 92 x 92 becomes
    // 184 x 92, drawn from 46 pixels left of the rectangle.
    const QPixmap scaled = picture.scaled(rect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect), radius, radius);
    painter.setClipPath(clip);
    painter.drawPixmap(rect.left() + (rect.width() - scaled.width()) / 2,
                       rect.top() + (rect.height() - scaled.height()) / 2, scaled);
    painter.restore();
}
