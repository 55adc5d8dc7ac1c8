/*
 * Uploads a GIF by one of two paths, chosen from the bound device's group and firmware. The video
 * path converts the GIF to a MOV, announces it and hands it over from a timer one second later;
 * the picture path sends at most 30 frames as raw pixels in one hand-over. Between announcement
 * and video the MOV lives in m_pendingVideo, and closing the window stops the timer and drops it.
 * The timer and the hand-overs look up the current device again, because it may have gone since
 * the upload began.
 */
#include "ovgifdisplayupdatewindow.h"

#include "dataformatconversion.h"
#include "devicemedialog.h"
#include "gifreaders.h"
#include "mediamessages.h"
#include "mediarecords.h"
#include "mediatext.h"
#include "mediauploadrules.h"
#include "memmov.h"
#include "ovdevice.h"
#include "ovgiftool.h"

#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>

namespace {
// Every hand-over of this window to a device, the interrupt command included.
QRecursiveMutex gifWindowSendLock;
}

OVGifDisplayUpdateWindow::OVGifDisplayUpdateWindow(QWidget *)
    : OVUploadWindow({MediaText::tr("EditGif", "编辑动图"), MediaText::tr("GifPathPlaceholderText", "请输入需要更新的动图路径"),
                      MediaText::tr("SelectGif", "选择动图"), MediaText::tr("GifLocation_", "动图位置："),
                      MediaText::tr("UpdateGif", "更新动图")},
                     {})
{
    connect(m_select, &QPushButton::clicked, this, &OVGifDisplayUpdateWindow::selectGif);
    connect(m_upload, &QPushButton::clicked, this, &OVGifDisplayUpdateWindow::startUpload);
    // One shot for each announcement: a repeating timer would hand over a record with an empty
    // video every second after the first.
    m_videoWait.setSingleShot(true);
    m_videoWait.setInterval(videoWaitMs);
    connect(&m_videoWait, &QTimer::timeout, this, [this] {
        // Taken out before the device is looked up, so the video is dropped, not kept for a later
        // device, when none is bound any more.
        const QByteArray video = std::exchange(m_pendingVideo, {});
        OVDevice *device = currentDevice();
        if (!device) {
            // Nothing was handed over, so the controls are enabled here for another try.
            setControlsEnabled(true);
            return;
        }
        // The trailing record travels in the same list, behind the video, so both go out under one
        // lock.
        handOver({MediaRecords::gifDisplayVideo(video), device->getTrailingRecord()});
    });
}

void OVGifDisplayUpdateWindow::selectGif()
{
    choosePath(MediaText::tr("SelectGif", "选择动图"), QStringLiteral("%1 ( *.gif )"));
}

void OVGifDisplayUpdateWindow::startUpload()
{
    OVDevice *device = deviceForUpload(MediaText::tr("EnterGifPathToolTips", "请输入需要更新的动图路径"));
    if (!device)
        return;
    // The rules of the bound device's own model and firmware.
    const QString path = m_path->text();
    const MediaUploadRules::Group group = MediaUploadRules::groupOf(device->getCurrentDeviceUUID());
    // A VizezoV3 with the new firmware gets a video; the same model with older firmware gets
    // pictures, as does a PLENVAR model. A device that is not open also takes the second branch,
    // where sendFrames turns it away.
    if (MediaUploadRules::takesNewFormat(device))
        sendVideo(path, group);
    else
        sendFrames(path, group);
}

void OVGifDisplayUpdateWindow::sendVideo(const QString &path, int group)
{
    int width = 1;
    int height = 1;
    // Only whether any frame came out counts here. The frames that are sent are read from the file
    // again below, with the turn that the group needs.
    if (Transcode::extractFramesFromGif(path, width, height).isEmpty()) {
        qCWarning(lcDeviceMedia) << "No frames extracted from the GIF.";
        MediaMessages::error(QStringLiteral("Error"), QStringLiteral("No frames extracted from the GIF."));
        return;
    }
    const auto rules = MediaUploadRules::Group(group);
    const QByteArray mov = Transcode::framesToMemMov(
        Transcode::GetImagesFromGIF(path, 240, 320, MediaUploadRules::videoRotation(rules)));
    if (mov.isEmpty()) {
        MediaMessages::error(QStringLiteral("Error"), QStringLiteral("movData Size is Err.!"));
        return;
    }
    // The float division keeps the fraction: 5242880 bytes are exactly 5120 KiB and pass, one byte
    // more is refused. An integer division would let up to 1023 extra bytes through.
    if (MediaUploadRules::limitsVideoSize(rules) && float(mov.size()) / 1024 > MediaUploadRules::largestVideoKiB) {
        MediaMessages::error(QStringLiteral("Error"), QStringLiteral("movData Size Bigger then 5MB.!"));
        return;
    }
    // Reached only after the conversion and the size check, so no announcement is sent for a GIF
    // that yields no usable video.
    handOver({MediaRecords::videoAnnouncement()});
    // The device takes the video a while after its announcement; the window answers meanwhile, shows
    // the upload started, and a second upload waits until this one went out.
    m_pendingVideo = mov;
    showUploadStarted();
    m_videoWait.start();
}

void OVGifDisplayUpdateWindow::sendFrames(const QString &path, int group)
{
    OVDevice *device = currentDevice();
    const auto rules = MediaUploadRules::Group(group);
    // An unknown model ends here with the same message as a missing or closed device. It must not
    // go on, since pictureSize would give it 320 × 240.
    if (!device || !device->isHidDeviceOpen() || rules == MediaUploadRules::NoGroup) {
        MediaMessages::notConnected();
        return;
    }
    const QSize required = MediaUploadRules::pictureSize(rules);
    // An unreadable file gives an invalid size, which differs from the required one, so it is
    // refused with the same message.
    if (QImageReader(path).size() != required) {
        MediaMessages::resolution(required);
        return;
    }
    const GifInfo gif = OVGIFTool::decodeGifInRealTime(path, false);
    int frames = int(gif.frames.size());
    // A long GIF is shortened, not refused: one of 45 frames is still sent, with the count cut to
    // 30.
    if (frames > maxFrames) {
        frames = maxFrames;
        MediaMessages::information(MediaText::tr("GifFrameNumberToolTips", "动图帧数大于%1帧，可能无法达到预期的显示效果").arg(maxFrames));
    }
    // RGB16 takes two bytes a pixel, so a frame of 320 × 240 has 153600 bytes of pixels and 30
    // frames have 4608000.
    const QByteArray pixels = DataFormatConversion::gifToBin(gif.frames, frames, QImage::Format_RGB16, false, true,
                                                             90.0, false, false);
    handOver({MediaRecords::picture(ImageStruct::Animation, 1, pixels, false), device->getTrailingRecord()});
}

void OVGifDisplayUpdateWindow::handOver(QList<ImageStruct> records)
{
    // Without a device the records are dropped without a message, so a caller that wants to tell
    // the user has to check first, as sendFrames does.
    OVDevice *device = currentDevice();
    if (!device)
        return;
    QMutexLocker locker(&gifWindowSendLock);
    device->sendDataList(records, false);
}

void OVGifDisplayUpdateWindow::interruptVideoUpload()
{
    OVDevice *device = currentDevice();
    if (!device)
        return;
    QMutexLocker locker(&gifWindowSendLock);
    ImageStruct packet = MediaRecords::interrupt(12);
    device->sendSingleData(packet, false);
}

void OVGifDisplayUpdateWindow::interruptOnClose()
{
    // A video waiting for its turn is dropped with the window.
    m_videoWait.stop();
    m_pendingVideo.clear();
    OVDevice *device = currentDevice();
    // Vizezo and Quandrel models are told to drop a running upload; for the other models only the
    // waiting video is discarded.
    if (device && uploadRunning() && MediaUploadRules::interruptsGifUpload(device->getCurrentDeviceUUID()))
        interruptVideoUpload();
}

void OVGifDisplayUpdateWindow::afterFinished() { close(); }
