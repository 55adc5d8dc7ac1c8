/*
 * Checks a medium, turns it into records for the device and sends them, with the upload dialog
 * following. A still picture is encoded and handed over before startUpload() returns. An animation
 * is converted first, then announced, and its video follows from a timer, so true means only that
 * the upload is under way. Each send holds the caller's send lock, which this class does not own
 * and which has to outlive it.
 */
#include "screensavermediaupload.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "devicemedialog.h"
#include "gifreaders.h"
#include "mediamessages.h"
#include "mediarecords.h"
#include "mediatext.h"
#include "mediauploadrules.h"
#include "memmov.h"
#include "mp4tomov.h"
#include "ovdevice.h"
#include "ovuploaddialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRecursiveMutex>
#include <QTemporaryFile>
#include <QTimer>

namespace {
const QSize stillSize(320, 480);

// Case counts: clip.gif is an animation, while clip.GIF is treated as a still picture.
bool isAnimation(const QString &path)
{
    return path.endsWith(QLatin1String(".gif")) || path.endsWith(QLatin1String(".mp4"));
}
}

ScreensaverMediaUpload::ScreensaverMediaUpload(QRecursiveMutex &sendLock, OVUploadDialog *dialog, int mp4BitRate,
                                               QObject *parent)
    : QObject(parent)
    , m_sendLock(sendLock)
    , m_dialog(dialog)
    , m_mp4BitRate(mp4BitRate)
{
}

bool ScreensaverMediaUpload::startUpload(OVDevice *device, const QString &path, int location)
{
    if (path.isEmpty()) {
        MediaMessages::error(MediaText::tr("Error", "错误"),
                             MediaText::tr("ScreensaverPathPlaceholderText", "请输入需要更新的屏保路径"));
        return false;
    }
    // The family of the device handed the medium, not of another one selected meanwhile.
    if (!device || !device->isHidDeviceOpen()
        || DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) != MediaUploadRules::plenvarFamily) {
        MediaMessages::notConnected();
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        MediaMessages::information(MediaText::tr("FileNotExist", "文件不存在！") + QStringLiteral("\n") + path);
        return false;
    }
    return isAnimation(path) ? sendAnimation(device, path) : sendStill(device, path, location);
}

bool ScreensaverMediaUpload::sendStill(OVDevice *device, const QString &path, int location)
{
    const QImage picture(path);
    // A file that cannot be read as a picture gives a null image of size 0 × 0, so it ends here
    // with the same resolution message.
    if (picture.size() != stillSize) {
        MediaMessages::resolution(stillSize);
        return false;
    }
    if (m_dialog) {
        // Bound and shown before the send, so the dialog is already connected when the device's
        // first signals come.
        m_dialog->setCurrentDevice(device);
        m_dialog->show();
    }
    QMutexLocker locker(&m_sendLock);
    const QByteArray jpeg = DataFormatConversion::QImageToQByteArray(picture, "JPG", 100, false, 0.0, true, true);
    QList<ImageStruct> records{MediaRecords::picture(ImageStruct::StillPicture, location, jpeg, true),
                               device->getTrailingRecord()};
    device->wake();
    device->sendDataList(records, false);
    return true;
}

bool ScreensaverMediaUpload::sendAnimation(OVDevice *device, const QString &path)
{
    // The whole conversion comes before the announcement, so a file that yields no video sends
    // nothing to the device.
    QByteArray bytes;
    if (path.endsWith(QLatin1String(".gif"))) {
        const QList<GifFrame> frames = Transcode::loadGifFrames(path);
        if (frames.isEmpty()) {
            qCWarning(lcDeviceMedia) << "startUpload" << "No frames extracted from the GIF.";
            MediaMessages::error(QStringLiteral("Error"), QStringLiteral("No frames extracted from the GIF."));
            return false;
        }
        bytes = Transcode::framesToMemMov(frames);
    } else {
        bytes = mp4Video(path);
    }
    if (bytes.isEmpty()) {
        qCWarning(lcDeviceMedia) << "startUpload" << "Video wrong, video is empty";
        MediaMessages::error(QStringLiteral("Error"), QStringLiteral("Video wrong, video is empty"));
        return false;
    }
    {
        // The lock covers the announcement alone; the waits below run in the event loop without
        // it.
        QMutexLocker locker(&m_sendLock);
        QList<ImageStruct> announcement{MediaRecords::videoAnnouncement()};
        device->sendDataList(announcement, false);
    }
    if (m_dialog) {
        m_dialog->setCurrentDevice(device);
        m_dialog->setWindowStyleByProcess(false);
    }
    // The device takes the video a while after its announcement; the program answers meanwhile.
    const QPointer<OVDevice> target(device);
    // The announcement goes out at 0 ms, the dialog shows at about 1000 and the video leaves at
    // about 2000. With this object as context, neither timer calls into it after its destruction.
    QTimer::singleShot(dialogWaitMs, this, [this, target, bytes] {
        if (m_dialog)
            m_dialog->show();
        QTimer::singleShot(videoWaitMs, this, [this, target, bytes] {
            // The device object may have been destroyed during those two seconds; its video is
            // then dropped.
            if (!target)
                return;
            QMutexLocker locker(&m_sendLock);
            ImageStruct record = MediaRecords::screensaverVideo(bytes);
            target->sendSingleData(record, false);
        });
    });
    return true;
}

QByteArray ScreensaverMediaUpload::mp4Video(const QString &path) const
{
    // The chosen MP4 becomes a MOV of our own, read back and removed.
    QTemporaryFile mov(QDir::tempPath() + QStringLiteral("/orvane-screensaver-XXXXXX.mov"));
    if (!mov.open())
        return {};
    // Only the unique name is needed: the converter writes to that path, and the closed file is
    // still removed when mov goes out of scope.
    mov.close();
    if (!Transcode::convertMP4toMOV(path, mov.fileName(), stillSize.width(), stillSize.height(), true, m_mp4BitRate))
        return {};
    // Declared after mov and so destroyed first: the file is closed again before mov removes it.
    QFile converted(mov.fileName());
    return converted.open(QIODevice::ReadOnly) ? converted.readAll() : QByteArray();
}
