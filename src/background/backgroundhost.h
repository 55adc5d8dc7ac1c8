#pragma once

#include "vediofloatpair.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class OVActionCanvasLabel;
class OVDevice;
class OVDeviceBackGroundDisplayWidget;
class VideoDecoderThread;

// What the background editor, the layer's menu and the key entries need of the device view that
// owns a device's background: the record's writers, the clears, the decoder slots, the keys and
// the layer, and the hand-over. The view implements it; everything runs on the GUI thread.
class BackgroundHost
{
public:
    virtual ~BackgroundHost() = default;

    virtual QString getCurrentDeviceUUID() const = 0;
    virtual QString getCurrentDeviceSerialNumber() const = 0;
    virtual QPointer<OVDevice> getCurrentDevice() const = 0;

    // Writers of the background record, in the model's form (settings file or main profile). The video
    // writers return the copied file's path, empty when nothing was copied (a failed copy records
    // nothing). The picture writer returns false when a picture could not be saved (nothing recorded
    // for it) and repaints the view.
    virtual QString SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString sourceName) = 0;
    virtual QString SaveVedioJson(VedioFloatPair layout, QString source, QString sourceName, bool upper) = 0;
    virtual bool SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi,
                                     QImage devicePicture, QImage shownCrop, QString sourceName, bool keysArea,
                                     bool whole, bool isVideo) = 0;

    // Clears. One area's files and keys (settings file), its device clear at once and the keys' pictures
    // of that area; both areas and the whole-screen video; the whole-screen video's file and key only.
    virtual void ClearVedioAndStaticBackGroundJsonAndUI(bool upper) = 0;
    virtual void ClearVedioAndStaticBackGroundFullData() = 0;
    virtual void ClearVedioBackGroundFull() = 0;
    // The full reset's common steps: the three decoders and the frame queue stopped, every key's two
    // pictures and the touch strip's emptied, the nine file keys and their files removed from the
    // model's form, and the whole-screen clear sent after clearDelayMs (none once the view is gone).
    // The caller does its own rest: the layer's picture, the card strip, the interactive action.
    virtual void resetBackground(int clearDelayMs) = 0;

    // Pictures to the device: a DEV picture at (x, y) in the upper (true) or lower area, 50 ms after its
    // header, under the device send lock; the clear (area 1 upper, 0 lower, any other whole screen).
    virtual void SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *device) = 0;
    virtual void SendClear_BackGround(int area, OVDevice *device) = 0;

    // Decoder slots: area 0 knob area, 1 key area, 2 whole screen. Starting one stops the area's old one.
    virtual VideoDecoderThread *startBackgroundVideo(const QString &path, int area, const VedioFloatPair &layout) = 0;
    virtual VideoDecoderThread *getVideoDecoder(int area) const = 0;
    virtual void StopVideoDecoderThreadAndDelete(bool upper) = 0;
    virtual void StopVideoDecoderThreadAndDeleteFull() = 0;
    virtual void clearFrameQueue() = 0;

    // The keys (grid, touch strip, card strip) and the layer behind them (null for split-screen models).
    virtual QList<OVActionCanvasLabel *> getActionCanvasLabelList() const = 0;
    virtual OVDeviceBackGroundDisplayWidget *getBackGroundDisplayWidget() const = 0;
    // The touch strip's background (the lower UI picture); nothing on models without the strip.
    virtual void setTouchBarBackground(const QImage &picture) = 0;

    // The hand-over: the record's pictures and videos to the keys, the layer and the device.
    virtual void UpDateBackGroundUI_Send2Dev() = 0;
    virtual void UpDateBackGroundVedio_Send2Dev() = 0;
    // While a cut's progress dialog runs, hand-overs asked for wait and run once when it ends.
    virtual void setBackgroundApplyBusy(bool busy) = 0;
    virtual bool isBackgroundApplyBusy() const = 0;

    // The hidden key of the interactive background and the removal of its action.
    virtual OVActionCanvasLabel *getInteractiveBackgroundLabel() = 0;
    virtual void deleteActionInteractiveBackgroundLabel() = 0;
};
