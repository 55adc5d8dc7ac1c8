/*
 * Hands the recorded background over to the screen and the device, stills and videos separately.
 * Each run reads the record afresh through RecordReader, which hides whether it lives in the
 * profile's manifest or in the settings, and then serves the areas Full, Top and Bottom. While a
 * background is being applied, runs are only noted in m_handOverPending, and
 * setBackgroundApplyBusy makes up for them when the flag falls. scheduleBackgroundHandOver starts
 * both parts from timers, so they too pass through that check.
 */
#include "ovdevicedisplaywidget.h"

#include "backgroundmanifestrecord.h"
#include "backgroundmodels.h"
#include "backgroundrecordkeys.h"
#include "backgroundsettingsrecord.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovpages.h"
#include "tovrin75showwidget.h"
#include "videodecoderthread.h"

#include <QTimer>

// The hand-over: what the background record says, onto the keys, the layer and the device.

namespace {
// One area's still pictures and the DEV picture's place.
struct AreaPictures
{
    // The ui picture is drawn on the keys, the touch bar and the layer, while the device picture
    // is sent to the device and also serves the card strip. An area is sent only when both are
    // present.
    QImage ui;
    QImage device;
    float x = 0;
    float y = 0;
};

// The record of either form, as the hand-over reads it.
class RecordReader
{
public:
    // Whole-screen models read the manifest of the main profile, others the settings stored for
    // the model and serial number. Without pages the manifest record is built from empty names.
    RecordReader(const QString &model, const QString &serialNumber, OVPages *pages)
        : m_manifest(BackgroundModels::isWholeScreen(model))
        , m_settings(model, serialNumber)
        , m_profile(m_manifest && pages ? BackgroundManifestRecord(pages->getCurrentMainProfileName(),
                                                                   pages->getCurrentMainProfilePath())
                                        : BackgroundManifestRecord(QString(), QString()))
    {
    }
    QString file(const QString &key) const { return m_manifest ? m_profile.file(key) : m_settings.file(key); }
    int number(const QString &key) const { return m_manifest ? m_profile.number(key) : m_settings.number(key); }
    // A missing or unreadable file is no picture.
    QImage picture(const QString &key) const
    {
        const QString path = file(key);
        return path.isEmpty() ? QImage() : QImage(path);
    }
    AreaPictures area(const QString &name) const
    {
        AreaPictures pictures;
        pictures.ui = picture(name + "PixMap_UI");
        pictures.device = picture(name + "PixMap_DEV");
        pictures.x = float(number("constructImageData_x_" + name));
        pictures.y = float(number("constructImageData_y_" + name));
        return pictures;
    }
    VedioFloatPair layout(const QString &name) const
    {
        return BackgroundRecordKeys::videoLayout(name, [this](const QString &key) { return number(key); });
    }

private:
    // Must stay declared before m_profile, whose initializer reads it, because members are
    // initialized in declaration order.
    bool m_manifest;
    BackgroundSettingsRecord m_settings;
    BackgroundManifestRecord m_profile;
};

QImage blankPicture(const QString &model)
{
    QSize size;
    if (BackgroundModels::isPestowGroup(model))
        size = QSize(854, 480);
    else if (BackgroundModels::isTeskarGroup(model))
        size = QSize(1024, 600);
    // A default QSize is empty, so a model outside both groups gets a null image instead of a
    // black one.
    if (size.isEmpty())
        return {};
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

bool sendable(const AreaPictures &pictures) { return !pictures.ui.isNull() && !pictures.device.isNull(); }
}

void OVDeviceDisplayWidget::UpDateBackGroundUI_Send2Dev()
{
    if (m_backgroundApplyBusy) {
        // Several refused calls leave one flag, so they end in a single later run that reads the
        // record as it is then.
        m_handOverPending = true;
        return;
    }
    const RecordReader record(m_modelIdentifier, m_serialNumber, m_pageWidget);
    AreaPictures upper = record.area(QStringLiteral("Top"));
    AreaPictures lower = record.area(QStringLiteral("Bottom"));
    AreaPictures whole = record.area(QStringLiteral("Full"));
    QImage wholeUpper;
    QImage wholeLower;
    if (!whole.ui.isNull()) {
        // The whole picture stands in for missing area pictures: its upper two thirds go to the
        // keypad and its lower third to the knobs. A height of 600 gives 400 rows above and 200
        // below.
        const int upperHeight = int(2 * whole.ui.height() / 3.0);
        wholeUpper = whole.ui.copy(0, 0, whole.ui.width(), upperHeight);
        wholeLower = whole.ui.copy(0, upperHeight, whole.ui.width(), int(whole.ui.height() / 3.0));
    }
    // An area's own picture wins over the cut from the whole one. With neither, the pixmap is null
    // and is still set, which replaces the one from an earlier run.
    const QPixmap keysUpper = QPixmap::fromImage(upper.ui.isNull() ? wholeUpper : upper.ui);
    const QPixmap keysLower = QPixmap::fromImage(lower.ui.isNull() ? wholeLower : lower.ui);
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(keysUpper);
        key->setKnobBackgroundPixmap(keysLower);
    }
    setTouchBarBackground(lower.ui.isNull() ? wholeLower : lower.ui);
    setCardStripBackground(upper.device);
    if (Tovrin75ShowWidget *cardStrip = getCardStripView())
        cardStrip->setBackgroundImage(upper.device);
    OVDevice *device = m_currentDevice.data();
    if (BackgroundModels::isPestowGroup(m_modelIdentifier)) {
        // An empty record must not wipe a picture that a plugin has put on the layer, so a null
        // image is set only when none is showing.
        if (m_backgroundLayer && (!upper.ui.isNull() || !m_backgroundLayer->showsPluginImage()))
            m_backgroundLayer->setBackgroundImage(upper.ui);
        // This group takes its still as a video frame, and a black frame replaces the old
        // background when there is nothing to send.
        if (!sendable(upper))
            emit sigSendData2Dev_Vedio(blankPicture(m_modelIdentifier), 0, 0, device);
        else
            emit sigSendData2Dev_Vedio(upper.device, upper.x, upper.y, device);
        return;
    }
    // Tracks whether the whole or the upper picture went out. The black frame and the clear
    // command follow only when no area was sent, since they would otherwise wipe what was just
    // sent.
    bool sent = false;
    if (sendable(whole)) {
        SendData2Dev_BackGround(whole.device, whole.x, whole.y, true, device);
        sent = true;
    }
    if (sendable(upper)) {
        SendData2Dev_BackGround(upper.device, upper.x, upper.y, true, device);
        sent = true;
    }
    if (sendable(lower))
        SendData2Dev_BackGround(lower.device, lower.x, lower.y, false, device);
    else if (!sent) {
        emit sigSendData2Dev_Vedio(blankPicture(m_modelIdentifier), 0, 0, device);
        SendClear_BackGround(2, device);
    }
}

void OVDeviceDisplayWidget::UpDateBackGroundVedio_Send2Dev()
{
    if (m_backgroundApplyBusy) {
        m_handOverPending = true;
        return;
    }
    // Videos need an open device; unlike a busy refusal, this return leaves nothing pending.
    if (!m_currentDevice || !m_currentDevice->isHidDeviceOpen())
        return;
    const RecordReader record(m_modelIdentifier, m_serialNumber, m_pageWidget);
    const auto restart = [this, &record](const QString &name, int area) {
        const QString path = record.file(name + "PixMap_VEDIO_DEV");
        VideoDecoderThread *&slot = videoDecoderSlot(area);
        if (path.isEmpty()) {
            // Without a file, the decoders of areas 0 and 1 are stopped but that of area 2 is left
            // alone; the whole-screen branch makes its own stop call before it gets here.
            if (area != 2)
                stopVideoDecoder(slot);
            return;
        }
        startBackgroundVideo(path, area, record.layout(name));
    };
    if (BackgroundModels::isWholeScreen(m_modelIdentifier)) {
        StopVideoDecoderThreadAndDeleteFull();
        restart(QStringLiteral("Full"), 2);
        return;
    }
    restart(QStringLiteral("Full"), 2);
    restart(QStringLiteral("Top"), 1);
    restart(QStringLiteral("Bottom"), 0);
}

void OVDeviceDisplayWidget::setBackgroundApplyBusy(bool busy)
{
    m_backgroundApplyBusy = busy;
    if (busy || !m_handOverPending)
        return;
    // Cleared before the runs, so that a request made during them is not lost. Both parts run,
    // whichever one was refused.
    m_handOverPending = false;
    UpDateBackGroundVedio_Send2Dev();
    UpDateBackGroundUI_Send2Dev();
}

bool OVDeviceDisplayWidget::isBackgroundApplyBusy() const { return m_backgroundApplyBusy; }

void OVDeviceDisplayWidget::scheduleBackgroundHandOver(int stillDelayMs)
{
    // With this as the context object, a pending timer is dropped if the widget is destroyed
    // first.
    QTimer::singleShot(10, this, [this] { UpDateBackGroundVedio_Send2Dev(); });
    QTimer::singleShot(stillDelayMs, this, [this] { UpDateBackGroundUI_Send2Dev(); });
}
