#pragma once

#include "vediofloatpair.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>

class OVDeviceBackGroundDisplayWidget;
class OVDeviceDisplayWidget;
class ViewBackgroundSender;

// A view's background record and its hand-over to the keys, the layer, the strips and the device.
class ViewBackground
{
public:
    ViewBackground(OVDeviceDisplayWidget &view, ViewBackgroundSender &sender);

    // The record's writers and clears: the whole-screen models keep the record in the main
    // profile's manifest, the others in the main settings file (see BackgroundHost).
    QString saveWholeVideo(const VedioFloatPair &layout, const QString &source, const QString &sourceName);
    QString saveVideo(const VedioFloatPair &layout, const QString &source, const QString &sourceName, bool upper);
    bool savePicture(const VedioFloatPair_IMAGE &position, const QPixmap &upperUi, const QPixmap &lowerUi,
                     const QImage &devicePicture, const QImage &shownCrop, const QString &sourceName, bool keysArea,
                     bool whole, bool isVideo);
    void clearArea(bool upper);
    void clearBothAreas();
    void clearWholeVideo();
    void reset(int clearDelayMs);

    // The touch strip's and the card strip's shown backgrounds; nothing on models without them.
    void setTouchBarBackground(const QImage &picture);
    void setCardStripBackground(const QImage &picture);
    // The strip's background to the device's lower area (800 x 130, turned by 180 degrees), or the
    // lower area cleared when the strip has none.
    void sendTouchBarBackground();

    // The hand-over of the record's still pictures and of its videos; while a cut's progress dialog
    // runs, hand-overs asked for wait and run once when it ends.
    void handOverPictures();
    void handOverVideos();
    void setApplyBusy(bool busy);
    bool isApplyBusy() const;
    // The hand-overs after a profile switch or a theme drop: videos after 10 ms, pictures after
    // stillDelayMs (20, or 30 with a page index), as single shots dropped with the view.
    void scheduleHandOver(int stillDelayMs);

    // A plugin's picture on the layer, at most one until cleaned; the cleaning removes it again.
    void showPluginPicture(const QImage &picture);
    void cleanPluginPicture();
    // The layer behind the keys of the full-screen models; null for the others (or once it is gone).
    OVDeviceBackGroundDisplayWidget *layer() const;
    void setLayer(OVDeviceBackGroundDisplayWidget *layer);

private:
    OVDeviceDisplayWidget &m_view;
    ViewBackgroundSender &m_sender;
    QPointer<OVDeviceBackGroundDisplayWidget> m_layer;
    bool m_pluginPictureShown = false;
    bool m_applyBusy = false;
    bool m_handOverPending = false;
};
