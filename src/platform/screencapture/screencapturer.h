#pragma once

#include <QByteArray>
#include <QObject>

// One picture of the primary screen per request, reported as a PNG data URL
// ("data:image/png;base64,..."); empty when there is no screen to grab.
class ScreenCapturer : public QObject
{
    Q_OBJECT
public:
    explicit ScreenCapturer(QObject *parent = nullptr);

    // Starts one capture and returns at once; the result follows through sigCaptureComplete.
    void captureScreen();

signals:
    void sigCaptureComplete(const QByteArray &image);
};
