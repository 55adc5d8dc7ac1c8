/*
 * Hover and state changes hand a name from m_pictures to showPicture(), which loads the image and
 * asks for a repaint; paintEvent() then draws that image and nothing of the style's own button.
 */
#include "picturebutton.h"

#include "screentoolsresources.h"

#include <QPainter>

PictureButton::PictureButton(const Pictures &pictures, QWidget *parent) : QPushButton(parent), m_pictures(pictures)
{
    initScreenToolsResources();
    // Fixed before the first picture is loaded, because showPicture() scales to size().
    setFixedSize(pictures.size);
    showPicture(pictures.initial);
}

void PictureButton::setState(bool enabled)
{
    setEnabled(enabled);
    showPicture(enabled ? m_pictures.enabled : m_pictures.disabled);
}

void PictureButton::showPicture(const char *name, bool scaled)
{
    if (!name)
        return;
    m_name = QString::fromLatin1(name);
    const QImage picture(QStringLiteral(":/images/%1.png").arg(m_name));
    // The proportions are not kept: a 40 × 20 picture fills a 30 × 30 button.
    m_image = scaled ? picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture;
    update();
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    // While suppressed, the base class does not get the event either.
    if (hoverSuppressed())
        return;
    showPicture(isEnabled() ? m_pictures.enter : m_pictures.enterDisabled);
    QPushButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent *event)
{
    if (hoverSuppressed())
        return;
    showPicture(isEnabled() ? m_pictures.leave : m_pictures.leaveDisabled);
    QPushButton::leaveEvent(event);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Drawn into the whole button, so a picture loaded unscaled is stretched here.
    painter.drawPixmap(rect(), QPixmap::fromImage(m_image));
}
