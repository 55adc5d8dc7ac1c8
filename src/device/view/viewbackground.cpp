#include "viewbackground.h"

#include "backgroundmanifestrecord.h"
#include "backgroundmodels.h"
#include "backgroundrecordkeys.h"
#include "backgroundsettingsrecord.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "tovrin75showwidget.h"
#include "utilities.h"
#include "viewbackgroundsender.h"

#include <QSignalBlocker>
#include <QTimer>

// The background record's writers and clears for the view's device, and the hand-over: what the
// record says, onto the keys, the layer and the device.

namespace {
// One area's still pictures and the DEV picture's place.
struct AreaPictures
{
    QImage ui;
    QImage device;
    float x = 0;
    float y = 0;
};

// The record of either form, as the hand-over reads it.
class RecordReader
{
public:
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
    if (size.isEmpty())
        return {};
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

bool sendable(const AreaPictures &pictures) { return !pictures.ui.isNull() && !pictures.device.isNull(); }
}

ViewBackground::ViewBackground(OVDeviceDisplayWidget &view, ViewBackgroundSender &sender)
    : m_view(view)
    , m_sender(sender)
{
}

QString ViewBackground::saveWholeVideo(const VedioFloatPair &layout, const QString &source, const QString &sourceName)
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    if (!BackgroundModels::isWholeScreen(model))
        return Utilities::SaveVedioJson_FullScreen(model, serialNumber, layout, source, sourceName);
    return BackgroundManifestRecord::forDevice(model, serialNumber)
        .writeVideo(QStringLiteral("Full"), layout, source, sourceName);
}

QString ViewBackground::saveVideo(const VedioFloatPair &layout, const QString &source, const QString &sourceName,
                                  bool upper)
{
    return Utilities::SaveVedioJson(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber(), layout,
                                    source, sourceName, upper);
}

bool ViewBackground::savePicture(const VedioFloatPair_IMAGE &position, const QPixmap &upperUi, const QPixmap &lowerUi,
                                 const QImage &devicePicture, const QImage &shownCrop, const QString &sourceName,
                                 bool keysArea, bool whole, bool isVideo)
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    bool written = true;
    if (!BackgroundModels::isWholeScreen(model)) {
        written = Utilities::SaveVedioJson_Image(model, serialNumber, position, upperUi, lowerUi, devicePicture,
                                                 shownCrop, sourceName, keysArea, whole);
    } else {
        BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(model, serialNumber);
        if (!upperUi.isNull())
            written = record.writePicture(true, upperUi.toImage(), devicePicture, position, sourceName, isVideo);
        if (!lowerUi.isNull())
            written = record.writePicture(false, lowerUi.toImage(), devicePicture, position, sourceName, isVideo)
                      && written;
    }
    m_view.update();
    return written;
}

void ViewBackground::clearArea(bool upper)
{
    BackgroundSettingsRecord(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber())
        .removeFiles(upper ? BackgroundSettingsRecord::upperFileKeys() : BackgroundSettingsRecord::lowerFileKeys());
    m_sender.sendClear(upper ? 1 : 0, m_view.getCurrentDevice().data());
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        if (upper)
            key->setKeypadBackgroundPixmap(QPixmap());
        else
            key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
}

void ViewBackground::clearBothAreas()
{
    BackgroundSettingsRecord(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber())
        .removeFiles({QStringLiteral("TopPixMap_UI"), QStringLiteral("BottomPixMap_UI"),
                      QStringLiteral("FullPixMap_VEDIO_DEV")});
    m_sender.sendClear(1, m_view.getCurrentDevice().data());
    m_sender.sendClear(0, m_view.getCurrentDevice().data());
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(QPixmap());
        key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
}

void ViewBackground::clearWholeVideo()
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    const QStringList key{QStringLiteral("FullPixMap_VEDIO_DEV")};
    if (!BackgroundModels::isWholeScreen(model)) {
        BackgroundSettingsRecord(model, serialNumber).removeFiles(key);
        return;
    }
    BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(model, serialNumber);
    record.removeFiles(key);
    record.save();
}

void ViewBackground::reset(int clearDelayMs)
{
    m_sender.stopVideo(1);
    m_sender.stopVideo(0);
    m_sender.stopWholeVideo();
    m_sender.clearFrameQueue();
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(QPixmap());
        key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
    QStringList keys = BackgroundSettingsRecord::upperFileKeys();
    keys += BackgroundSettingsRecord::lowerFileKeys();
    keys += BackgroundSettingsRecord::wholeFileKeys();
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    if (BackgroundModels::isWholeScreen(model)) {
        BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(model, serialNumber);
        record.removeFiles(keys);
        record.save();
    } else {
        BackgroundSettingsRecord(model, serialNumber).removeFiles(keys);
    }
    QTimer::singleShot(clearDelayMs, &m_view, [this] { m_sender.sendClear(2, m_view.getCurrentDevice().data()); });
}

void ViewBackground::setTouchBarBackground(const QImage &picture)
{
    OVActionTouchBarWidget *strip = m_view.getTouchBarWidget();
    if (!strip)
        return;
    // The record's own sends and clears reach the device; the strip only shows the picture.
    const QSignalBlocker quiet(strip);
    strip->setTouchbarBackgroundImage(picture);
}

void ViewBackground::setCardStripBackground(const QImage &picture)
{
    if (Tovrin75ShowWidget *cardStrip = m_view.getCardStripView())
        cardStrip->setWidgetBackgroundImage(picture);
}

void ViewBackground::sendTouchBarBackground()
{
    OVActionTouchBarWidget *strip = m_view.getTouchBarWidget();
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (!strip || !device || !device->isHidDeviceOpen())
        return;
    const QImage background = strip->getTouchbarBackgroundImage();
    if (background.isNull()) {
        m_sender.sendClear(0, device.data());
        return;
    }
    QImage picture = background.scaled(800, 130, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .transformed(QTransform().rotate(180), Qt::FastTransformation);
    m_sender.sendPicture(picture, 0, 0, false, device.data());
}

void ViewBackground::handOverPictures()
{
    if (m_applyBusy) {
        m_handOverPending = true;
        return;
    }
    const QString model = m_view.getCurrentDeviceUUID();
    const RecordReader record(model, m_view.getCurrentDeviceSerialNumber(), m_view.getPageWidget());
    AreaPictures upper = record.area(QStringLiteral("Top"));
    AreaPictures lower = record.area(QStringLiteral("Bottom"));
    AreaPictures whole = record.area(QStringLiteral("Full"));
    QImage wholeUpper;
    QImage wholeLower;
    if (!whole.ui.isNull()) {
        const int upperHeight = int(2 * whole.ui.height() / 3.0);
        wholeUpper = whole.ui.copy(0, 0, whole.ui.width(), upperHeight);
        wholeLower = whole.ui.copy(0, upperHeight, whole.ui.width(), int(whole.ui.height() / 3.0));
    }
    const QPixmap keysUpper = QPixmap::fromImage(upper.ui.isNull() ? wholeUpper : upper.ui);
    const QPixmap keysLower = QPixmap::fromImage(lower.ui.isNull() ? wholeLower : lower.ui);
    for (OVActionCanvasLabel *key : m_view.getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(keysUpper);
        key->setKnobBackgroundPixmap(keysLower);
    }
    setTouchBarBackground(lower.ui.isNull() ? wholeLower : lower.ui);
    setCardStripBackground(upper.device);
    if (Tovrin75ShowWidget *cardStrip = m_view.getCardStripView())
        cardStrip->setBackgroundImage(upper.device);
    OVDevice *device = m_view.getCurrentDevice().data();
    if (BackgroundModels::isPestowGroup(model)) {
        if (m_layer && (!upper.ui.isNull() || !m_layer->showsPluginImage()))
            m_layer->setBackgroundImage(upper.ui);
        if (!sendable(upper))
            m_view.sendBackgroundFrame(blankPicture(model), 0, 0, device);
        else
            m_view.sendBackgroundFrame(upper.device, upper.x, upper.y, device);
        return;
    }
    bool sent = false;
    if (sendable(whole)) {
        m_sender.sendPicture(whole.device, whole.x, whole.y, true, device);
        sent = true;
    }
    if (sendable(upper)) {
        m_sender.sendPicture(upper.device, upper.x, upper.y, true, device);
        sent = true;
    }
    if (sendable(lower))
        m_sender.sendPicture(lower.device, lower.x, lower.y, false, device);
    else if (!sent) {
        m_view.sendBackgroundFrame(blankPicture(model), 0, 0, device);
        m_sender.sendClear(2, device);
    }
}

void ViewBackground::handOverVideos()
{
    if (m_applyBusy) {
        m_handOverPending = true;
        return;
    }
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (!device || !device->isHidDeviceOpen())
        return;
    const QString model = m_view.getCurrentDeviceUUID();
    const RecordReader record(model, m_view.getCurrentDeviceSerialNumber(), m_view.getPageWidget());
    const auto restart = [this, &record](const QString &name, int area) {
        const QString path = record.file(name + "PixMap_VEDIO_DEV");
        if (path.isEmpty()) {
            if (area != 2)
                m_sender.stopVideo(area);
            return;
        }
        m_sender.startVideo(path, area, record.layout(name));
    };
    if (BackgroundModels::isWholeScreen(model)) {
        m_sender.stopWholeVideo();
        restart(QStringLiteral("Full"), 2);
        return;
    }
    restart(QStringLiteral("Full"), 2);
    restart(QStringLiteral("Top"), 1);
    restart(QStringLiteral("Bottom"), 0);
}

void ViewBackground::setApplyBusy(bool busy)
{
    m_applyBusy = busy;
    if (busy || !m_handOverPending)
        return;
    m_handOverPending = false;
    handOverVideos();
    handOverPictures();
}

bool ViewBackground::isApplyBusy() const { return m_applyBusy; }

void ViewBackground::scheduleHandOver(int stillDelayMs)
{
    QTimer::singleShot(10, &m_view, [this] { handOverVideos(); });
    QTimer::singleShot(stillDelayMs, &m_view, [this] { handOverPictures(); });
}

void ViewBackground::showPluginPicture(const QImage &picture)
{
    if (m_pluginPictureShown)
        return;
    m_pluginPictureShown = true;
    if (m_layer)
        m_layer->setPluginImage(picture.copy());
}

void ViewBackground::cleanPluginPicture()
{
    if (!m_pluginPictureShown)
        return;
    m_pluginPictureShown = false;
    if (m_layer)
        m_layer->removePluginImage();
}

OVDeviceBackGroundDisplayWidget *ViewBackground::layer() const { return m_layer; }
void ViewBackground::setLayer(OVDeviceBackGroundDisplayWidget *layer) { m_layer = layer; }
