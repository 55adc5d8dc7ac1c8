#pragma once

#include <QObject>

// Carries the left and right audio levels (0 to 9) of what the computer plays.
class AudioCapturer : public QObject
{
    Q_OBJECT
public:
    explicit AudioCapturer(QObject *parent = nullptr);

signals:
    void sigCaptureComplete(double left, double right);
};
