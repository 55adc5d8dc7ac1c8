/*
 * Shows a splash picture described by positional arguments. The constructor picks an animation or
 * a still picture and fixes the window to its size; paintEvent draws whichever is in use and puts
 * the texts over it. Each new frame of an animation asks for a repaint.
 */
#include "splashwindow.h"

#include <QFileInfo>
#include <QPainter>

namespace {
const QSize plainSize(480, 270);

// Missing trailing arguments read as empty, so a short list needs no check in the constructor.
QString argumentAt(const QStringList &arguments, int index)
{
    return index < arguments.size() ? arguments.at(index) : QString();
}
}

SplashWindow::SplashWindow(const QStringList &arguments, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_drawTexts(argumentAt(arguments, 1) == QLatin1String("1"))
    , m_name(argumentAt(arguments, 2))
    , m_version(argumentAt(arguments, 3))
    , m_centreText(argumentAt(arguments, 4))
{
    const QString image = argumentAt(arguments, 0);
    QSize size = plainSize;
    if (QFileInfo::exists(image)) {
        m_movie.setFileName(image);
        // A file with one frame, or a format that cannot tell its count (0), is loaded as a still
        // picture instead.
        if (m_movie.isValid() && m_movie.frameCount() > 1) {
            connect(&m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
            m_movie.start();
            // The size is that of the current frame, so the movie has to be started first.
            size = m_movie.currentPixmap().size();
        } else if (m_still.load(image)) {
            size = m_still.size();
        }
    }
    setFixedSize(size);
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With neither a running movie nor a loaded still picture the frame is null and a plain dark
    // background is filled.
    const QPixmap frame = m_movie.state() == QMovie::Running ? m_movie.currentPixmap() : m_still;
    if (frame.isNull())
        painter.fillRect(rect(), QColor(0x24, 0x26, 0x2b));
    else
        painter.drawPixmap(rect(), frame);

    painter.setPen(Qt::white);
    if (m_drawTexts) {
        QFont font = painter.font();
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignTop | Qt::AlignLeft, m_name);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignBottom | Qt::AlignLeft, m_version);
    }
    // Drawn whatever the draw-text flag says; the type is 12 pixels high after the texts above,
    // else the painter's initial font.
    if (!m_centreText.isEmpty())
        painter.drawText(rect(), Qt::AlignCenter, m_centreText);
}
