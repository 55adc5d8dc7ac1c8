/*
 * Grabs the primary screen, either whole as a PNG data URL sent by signal or as a region returned
 * as an image of exactly the size asked for. Two further helpers talk to the X server directly;
 * without an X11 connection syncDisplay does nothing and hasCompositingManager answers false.
 */
#include "screencapturer.h"

#include "screencapturelog.h"

#include <QBuffer>
#include <QDebug>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <X11/Xlib.h>

ScreenCapturer::ScreenCapturer(QObject *parent) : QObject(parent) {}

void ScreenCapturer::captureScreen()
{
    // The grab runs from the event loop, after the caller has returned, and not at all if the
    // object is gone by then. An empty array reports failure.
    QTimer::singleShot(0, this, [this] {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
        if (picture.isNull()) {
            qCWarning(lcScreenCapture) << "ScreenCapturer: the screen could not be grabbed";
            emit sigCaptureComplete(QByteArray());
            return;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        emit sigCaptureComplete("data:image/png;base64," + png.toBase64());
    });
}

QImage ScreenCapturer::grabRegion(const QRect &rect)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || rect.isEmpty())
        return QImage();
    // The region counts from the primary screen's own corner, so only the screen's size matters
    // here, not its place on the desktop.
    const QRect onScreen = rect.intersected(QRect(QPoint(0, 0), screen->geometry().size()));
    QImage frame(rect.size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
    if (onScreen.isEmpty())
        return frame;
    const QImage grabbed = fitToSize(screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(),
                                                        onScreen.height()).toImage(), onScreen.size());
    QPainter painter(&frame);
    // A region starting at x = -10 is grabbed from 0 and drawn at 0 - (-10) = 10, which leaves ten
    // black columns on the left.
    painter.drawImage(onScreen.topLeft() - rect.topLeft(), grabbed);
    return frame;
}

QImage ScreenCapturer::fitToSize(const QImage &image, const QSize &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    QImage source = image;
    // Only a high-density grab is scaled, such as 200x100 pixels at ratio 2 for 100x50. Other
    // mismatches are cropped or filled with black at the right and bottom.
    if (source.devicePixelRatio() > 1.0 && source.size() != size)
        source = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With the ratio left above 1 the painter would draw the picture smaller than its pixels.
    source.setDevicePixelRatio(1.0);
    source = source.convertToFormat(QImage::Format_RGB32);
    if (source.size() == size)
        return source;
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.drawImage(0, 0, source);
    return frame;
}

namespace {
Display *x11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
}

void ScreenCapturer::syncDisplay()
{
    // Waits until the server has handled all requests sent so far; False keeps the queued events.
    if (Display *display = x11Display())
        XSync(display, False);
}

bool ScreenCapturer::hasCompositingManager()
{
    Display *display = x11Display();
    if (!display)
        return false;
    // A compositing manager owns a selection named after its screen, _NET_WM_CM_S0 for screen 0,
    // so having an owner means one is running.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    return XGetSelectionOwner(display, selection) != None;
}
