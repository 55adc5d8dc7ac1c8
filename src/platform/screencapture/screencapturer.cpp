#include "screencapturer.h"

#include <QBuffer>
#include <QDebug>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

ScreenCapturer::ScreenCapturer(QObject *parent) : QObject(parent) {}

void ScreenCapturer::captureScreen()
{
    QTimer::singleShot(0, this, [this] {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
        if (picture.isNull()) {
            qWarning() << "ScreenCapturer: the screen could not be grabbed";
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
