#pragma once

#include "ovuploadwindow.h"

#include <QList>
#include <QTimer>

struct ImageStruct;

// The window in which the user picks a GIF and uploads it as the animation of the device's GIF
// display: as a motion-JPEG video for the new firmware of the Vizezo models, else as up to 30 frames
// of 16-bit pixels. It closes once the device has taken it.
class OVGifDisplayUpdateWindow : public OVUploadWindow
{
    Q_OBJECT
public:
    // The most frames the picture path sends.
    static constexpr int maxFrames = 30;
    // The video follows its announcement after this wait.
    static constexpr int videoWaitMs = 1000;

    explicit OVGifDisplayUpdateWindow(QWidget *parent = nullptr);

    // Tells the device to drop the video it is being sent (nothing without a device).
    void interruptVideoUpload();

public slots:
    void selectGif();
    void startUpload();

protected:
    void interruptOnClose() override;
    void afterFinished() override;

private:
    void sendVideo(const QString &path, int group);
    void sendFrames(const QString &path, int group);
    // Hands the list to the device under this window's send lock.
    void handOver(QList<ImageStruct> records);

    // The video waiting for its turn after the announcement.
    QTimer m_videoWait;
    QByteArray m_pendingVideo;
};
