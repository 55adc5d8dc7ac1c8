/*
 * Stands in for the device view so that tests can check which calls the background code makes,
 * with what arguments and in what order. The recording overrides append a line to one shared list
 * and keep the arguments they need in public fields, while the getters hand back what a test put
 * into such fields beforehand. A few overrides do nothing and leave no trace in the list. No
 * picture is sent and no video is decoded here.
 */
#pragma once

#include "backgroundframesink.h"
#include "backgroundhost.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"

#include <QWidget>
#include <QPixmap>
#include <QWidget>
#include <QStringList>

// The device view as the background doors and Apply see it: every call recorded by name.
class RecordingHost : public QWidget, public BackgroundHost, public BackgroundFrameSink
{
public:
    // The device is a child of this widget and goes with it, so a test that deletes the host also
    // ends the device. The QWidget base is already built when "this" is passed as the parent.
    explicit RecordingHost(const QString &model)
        : device(new OVDevice(std::make_unique<RecordingDeviceBackend>(), this))
        , model(model)
    {
        device->setCurrentDeviceUUID(model);
    }

    void sendBackgroundFrame(const QImage &, float, float, OVDevice *) override {}
    QString getCurrentDeviceUUID() const override { return model; }
    QString getCurrentDeviceSerialNumber() const override { return QStringLiteral("S1"); }
    QPointer<OVDevice> getCurrentDevice() const override { return device; }
    QString SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString) override
    {
        calls << "SaveVedioJson_FullScreen";
        fullLayouts << layout;
        // An empty source gives an empty path, yet the call and its layout are recorded all the
        // same.
        return source.isEmpty() ? QString() : recordedVideo;
    }
    QString SaveVedioJson(VedioFloatPair layout, QString source, QString, bool upper) override
    {
        // The flag becomes part of the text as a digit, so an upper save reads "SaveVedioJson 1"
        // and the other one "SaveVedioJson 0".
        calls << QStringLiteral("SaveVedioJson %1").arg(upper);
        layouts << layout;
        sources << source;
        // Looked up during the call, because the file may be gone when the test reads the list: a
        // later clear on this host deletes recordedFile.
        sourceExisted << QFile::exists(source);
        return recordedVideo;
    }
    bool SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi, QImage devicePicture,
                             QImage, QString, bool, bool, bool) override
    {
        calls << "SaveVedioJson_Image";
        imagePosition = position;
        upperPreview = upperUi.toImage();
        lowerPreview = lowerUi.toImage();
        recordedPicture = devicePicture;
        return true;
    }
    void ClearVedioAndStaticBackGroundJsonAndUI(bool upper) override
    {
        calls << QStringLiteral("Clear %1").arg(upper);
        // The clear deletes the area's recorded files.
        if (!recordedFile.isEmpty())
            QFile::remove(recordedFile);
    }
    void ClearVedioAndStaticBackGroundFullData() override { calls << "ClearFullData"; }
    void ClearVedioBackGroundFull() override { calls << "ClearVedioBackGroundFull"; }
    void resetBackground(int delay) override { calls << QStringLiteral("reset %1").arg(delay); }
    void SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *) override
    {
        calls << QStringLiteral("Send %1").arg(upper);
        sent = picture;
        sentAt = QPointF(x, y);
    }
    void SendClear_BackGround(int area, OVDevice *) override { calls << QStringLiteral("SendClear %1").arg(area); }
    VideoDecoderThread *startBackgroundVideo(const QString &path, int area, const VedioFloatPair &layout) override
    {
        calls << QStringLiteral("start %1").arg(area);
        started << path;
        startedLayouts << layout;
        // No thread is created, so callers get null; the path and layout lists are what a test can
        // look at.
        return nullptr;
    }
    // Area 2 alone has a decoder to give, the one a test set in full; other areas answer null.
    VideoDecoderThread *getVideoDecoder(int area) const override { return area == 2 ? full : nullptr; }
    void StopVideoDecoderThreadAndDelete(bool upper) override { calls << QStringLiteral("Stop %1").arg(upper); }
    void StopVideoDecoderThreadAndDeleteFull() override { calls << "StopFull"; }
    void clearFrameQueue() override {}
    QList<OVActionCanvasLabel *> getActionCanvasLabelList() const override { return keys; }
    OVDeviceBackGroundDisplayWidget *getBackGroundDisplayWidget() const override { return layer; }
    void setTouchBarBackground(const QImage &) override {}
    void setCardStripBackground(const QImage &picture) override { cardStrip = picture; }
    void UpDateBackGroundUI_Send2Dev() override {}
    void UpDateBackGroundVedio_Send2Dev() override {}
    void setBackgroundApplyBusy(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
    // Stays false even after setBackgroundApplyBusy(true), which only adds "busy 1" to the calls.
    bool isBackgroundApplyBusy() const override { return false; }
    OVActionCanvasLabel *getInteractiveBackgroundLabel() override { return interactive; }
    void deleteActionInteractiveBackgroundLabel() override { calls << "deleteInteractive"; }
    void performActionInteractiveBackgroundLabel() override { calls << "performInteractive"; }

    OVDevice *device;
    QString model;
    QString recordedVideo = QStringLiteral("/recorded.mp4");
    QStringList calls;
    QList<VedioFloatPair> layouts;
    QList<VedioFloatPair> fullLayouts;
    QList<VedioFloatPair> startedLayouts;
    QStringList sources;
    QList<bool> sourceExisted;
    QString recordedFile;
    QStringList started;
    QList<OVActionCanvasLabel *> keys;
    VideoDecoderThread *full = nullptr;
    // This pointer, like full, layer and keys, is set by the test and not deleted here, so the
    // test keeps ownership.
    OVActionCanvasLabel *interactive = nullptr;
    OVDeviceBackGroundDisplayWidget *layer = nullptr;
    // Single values such as this one hold the latest call only, unlike the lists above, which grow
    // with each call.
    VedioFloatPair_IMAGE imagePosition;
    QImage upperPreview;
    QImage lowerPreview;
    QImage recordedPicture;
    QImage sent;
    QImage cardStrip;
    QPointF sentAt;
};
