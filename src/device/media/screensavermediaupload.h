#pragma once

#include <QObject>
#include <QPointer>

class OVDevice;
class OVUploadDialog;
class QRecursiveMutex;

// Sends one medium to a PLENVAR-family device (hardware family 13): a still picture of 320 × 480 at
// once, an animation (GIF or MP4) as a 320 × 480 motion-JPEG video turned by 180 degrees, a while
// after its announcement. The screensaver media list and the PLENVAR window each own one, with their
// own send lock and upload dialog.
class ScreensaverMediaUpload : public QObject
{
    Q_OBJECT
public:
    // The dialog shows this long after the announcement, and the video goes out as long again later.
    static constexpr int dialogWaitMs = 1000;
    static constexpr int videoWaitMs = 1000;

    ScreensaverMediaUpload(QRecursiveMutex &sendLock, OVUploadDialog *dialog, int mp4BitRate, QObject *parent);

    // "gif" and "mp4" file names (as written) are animations, every other one a still picture, sent to
    // location (0 to 3). False after a message: an empty path, no open device of the family, a file
    // that is gone, a picture of another size, an animation that gives no video.
    bool startUpload(OVDevice *device, const QString &path, int location);

private:
    bool sendStill(OVDevice *device, const QString &path, int location);
    bool sendAnimation(OVDevice *device, const QString &path);
    // The MP4 file as the device's video; empty when it gives none.
    QByteArray mp4Video(const QString &path) const;

    QRecursiveMutex &m_sendLock;
    QPointer<OVUploadDialog> m_dialog;
    int m_mp4BitRate;
};
