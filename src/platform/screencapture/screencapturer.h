#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>

// One picture of the primary screen per request, reported as a PNG data URL
// ("data:image/png;base64,..."); empty when there is no screen to grab. Also the synchronous
// region grab of the screen tools.
class ScreenCapturer : public QObject
{
    Q_OBJECT
public:
    explicit ScreenCapturer(QObject *parent = nullptr);

    // Starts one capture and returns at once; the result follows through sigCaptureComplete.
    void captureScreen();

    // The rectangle of the primary screen (logical pixels) as an RGB32 image of exactly its size:
    // parts off the screen are black, a device-pixel ratio above 1 is scaled down. Callable from
    // any thread; a null image when there is no screen or the rectangle is empty.
    static QImage grabRegion(const QRect &rect);
    // Brings an image to exactly size as RGB32: scaled when its device-pixel ratio is above 1,
    // then cropped or padded with black at the right and bottom.
    static QImage fitToSize(const QImage &image, const QSize &size);
    // Whether a compositing manager runs on the X display (an owner of _NET_WM_CM_S0); false
    // off X11.
    static bool hasCompositingManager();
    // Waits until the X server has carried out every request sent so far (what was drawn is on the
    // screen, what was closed is gone); nothing off X11.
    static void syncDisplay();

signals:
    void sigCaptureComplete(const QByteArray &image);
};
