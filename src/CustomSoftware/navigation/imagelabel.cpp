/*
 * Shows a picture clipped to rounded corners and zooms it under the mouse. Enter and leave events
 * start an animation on the `scaleFactor` property, whose setter triggers a repaint, and
 * `paintEvent()` derives the drawn size from that factor. The widget's own size does not change
 * with the zoom; its height follows from its width in `resizeEvent()`. A left release inside the
 * tile passes the link on for opening and then reports the click.
 */
#include "imagelabel.h"

#include "utilities.h"
#include "widgetresources.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

ImageLabel::ImageLabel(const QString &picturePath, const QString &link, unsigned int cornerRadius, QWidget *parent)
    : QLabel(parent), m_link(link), m_cornerRadius(cornerRadius)
{
    setUp();
    setImage(picturePath);
    update();
    setAnimation(m_duration, QEasingCurve::OutQuad);
}

ImageLabel::ImageLabel(const QPixmap &picture, const QString &link, unsigned int cornerRadius, QWidget *parent)
    : QLabel(parent), m_link(link), m_cornerRadius(cornerRadius)
{
    setUp();
    setImage(picture);
    setAnimation(m_duration, QEasingCurve::OutQuad);
}

void ImageLabel::setUp()
{
    setStyleSheet(QStringLiteral("border-radius: %1px;").arg(m_cornerRadius));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAlignment(Qt::AlignCenter);
    setScaledContents(false);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
}

void ImageLabel::setAnimation(int duration, const QEasingCurve &curve)
{
    // The name must match the declared property, as the animation finds the setter through it.
    m_animation = new QPropertyAnimation(this, "scaleFactor", this);
    m_animation->setDuration(duration);
    m_animation->setEasingCurve(curve);
}

void ImageLabel::setImage(const QString &path)
{
    // An empty path keeps the current picture; `clone()` relies on this when it builds a tile
    // without one.
    if (path.isEmpty())
        return;
    initWidgetResources();
    m_picture = QPixmap(path);
    update();
}

void ImageLabel::setImage(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

// Copies the picture, link, look and current zoom into a new tile owned by the given parent.
// Signal connections are not carried over.
ImageLabel *ImageLabel::clone(QWidget *parent) const
{
    auto *copy = new ImageLabel(QString(), m_link, m_cornerRadius, parent);
    if (!m_picture.isNull())
        copy->setImage(m_picture);
    copy->setScaleFactor(m_scaleFactor);
    copy->setStyleSheet(styleSheet());
    copy->setAlignment(alignment());
    copy->setSizePolicy(sizePolicy());
    copy->setCursor(cursor());
    copy->setAttribute(Qt::WA_Hover, testAttribute(Qt::WA_Hover));
    // The constructor has already made an animation, so it is deleted before one with this tile's
    // duration and curve takes its place.
    delete copy->m_animation;
    copy->setAnimation(m_animation->duration(), m_animation->easingCurve());
    return copy;
}

void ImageLabel::setScaleFactor(double factor)
{
    m_scaleFactor = factor;
    emit scaleFactorChanged();
    update();
}

double ImageLabel::scaleFactor() const
{
    return m_scaleFactor;
}

QString ImageLabel::link() const
{
    return m_link;
}

void ImageLabel::animateTo(double factor)
{
    m_animation->stop();
    // Continues from the current zoom: leaving at 1.1 on the way to 1.2 shrinks from 1.1 to 1.0
    // without a jump.
    m_animation->setStartValue(m_scaleFactor);
    m_animation->setEndValue(factor);
    m_animation->start();
}

bool ImageLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        animateTo(m_hoverScale);
    else if (event->type() == QEvent::Leave)
        animateTo(1.0);
    return QLabel::event(event);
}

void ImageLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    // A widget also gets the release when the mouse was dragged out of it after the press, so
    // moving off the tile cancels the click.
    const bool inside = position.x() >= 0 && position.y() >= 0 && position.x() <= width() && position.y() <= height();
    if (event->button() == Qt::LeftButton && inside) {
        // Links come from the network: only web addresses are opened.
        Utilities::openExternalWebUrl(m_link);
        emit clicked(true);
    }
    QLabel::mouseReleaseEvent(event);
}

void ImageLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    if (m_picture.isNull()) {
        // The painter must end before `QLabel` opens its own on the same widget.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    // At zoom 1.2 a 320 by 180 tile draws 384 by 216 from (-32, -18), so the picture grows about
    // its centre and the clip cuts off the overhang. The whole picture is stretched to this box,
    // whatever its own proportions.
    const int drawnWidth = qRound(width() * m_scaleFactor);
    const int drawnHeight = qRound(height() * m_scaleFactor);
    const QRectF target((width() - drawnWidth) / 2.0, (height() - drawnHeight) / 2.0, drawnWidth, drawnHeight);
    painter.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
}

void ImageLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Multiplying before dividing keeps the integer result useful: a width of 320 gives 180. The
    // height depends on the width alone, so the resize this causes settles at once.
    setFixedHeight(9 * width() / 16);
}
