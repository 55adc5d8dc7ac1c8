#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "imagecoloradjuster.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "pestowframesender.h"
#include "utilities.h"

#include <QDebug>
#include <QTime>

// The Pestow group's background: one picture behind all keys, sent by a thread of the view with the
// keys' press effects painted in; video frames reach it through its queue, shifted in colour by the
// time of day when the device asks for that.

namespace {
// The shift of the time window: temperature, hue, saturation and brightness; false from 07:00 to 17:00.
bool timeOfDayShift(const QTime &time, int &temperature, int &hue, int &saturation, int &brightness)
{
    if (time >= QTime(7, 0) && time < QTime(17, 0))
        return false;
    const bool evening = time >= QTime(17, 0) && time < QTime(19, 0);
    temperature = evening ? -10 : 40;
    hue = evening ? 10 : -10;
    saturation = evening ? 5 : 0;
    brightness = evening ? -20 : -10;
    return true;
}
}

void OVDeviceDisplayWidget::backgroundThreadRun()
{
    if (m_frameSender)
        return;
    m_frameSender = std::make_unique<PestowFrameSender>(m_modelIdentifier, [this](const QImage &picture, float x, float y) {
        onSendData2Dev_Vedio(picture, x, y, m_currentDevice.data());
    });
    publishBackgroundProfile();
    m_frameSender->start();
}

void OVDeviceDisplayWidget::setBackgroundClock(std::function<QTime()> clock) { m_backgroundClock = std::move(clock); }

bool OVDeviceDisplayWidget::timeGradient()
{
    // Read again only after a change through the settings' own door.
    const int changes = Utilities::timeGradientChanges();
    if (m_timeGradientChanges.exchange(changes) != changes)
        m_timeGradient = Utilities::getTimeGradient(m_modelIdentifier, m_serialNumber);
    return m_timeGradient;
}

void OVDeviceDisplayWidget::queueShiftedFrame(const QImage &image, float x, float y)
{
    if (image.isNull() || !m_frameSender)
        return;
    QImage frame = image;
    int temperature = 0;
    int hue = 0;
    int saturation = 0;
    int brightness = 0;
    const QTime now = m_backgroundClock ? m_backgroundClock() : QTime::currentTime();
    if (timeGradient() && timeOfDayShift(now, temperature, hue, saturation, brightness))
        frame = ImageColorAdjuster::adjustImage(frame, temperature, hue, saturation, brightness);
    m_frameSender->enqueue(frame, x, y);
}

void OVDeviceDisplayWidget::onAddImageBackGroundTread(QImage image, float x, float y, OVDevice *)
{
    if (!m_frameSender)
        return;
    m_frameSender->enqueue(image.copy(), x, y);
    qCInfo(lcDeviceView) << "void OVDeviceDisplayWidget::onAddImageBackGroundTread(QImage, float, float, OVDevice *)"
            << "frameQueue.enqueue(sendVedio_IMAGEInfo{image, x, y}); // 克隆帧并加入队列";
}

QImage OVDeviceDisplayWidget::specialEffectFunction(const QImage &picture)
{
    return m_frameSender ? m_frameSender->specialEffectFunction(picture) : picture;
}

namespace {
PestowFrameSender::KeyInfo keyInfo(OVActionCanvasLabel *key, const QString &model)
{
    return {key, Utilities::mapToSoftwareLocation(model, key->getLocation()), key->haveAction(), key->getController()};
}
}

void OVDeviceDisplayWidget::publishBackgroundKeys()
{
    if (!m_frameSender)
        return;
    QList<PestowFrameSender::KeyInfo> keys;
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        keys << keyInfo(key, m_modelIdentifier);
    m_frameSender->setKeys(keys);
}

void OVDeviceDisplayWidget::publishBackgroundProfile()
{
    if (!m_frameSender)
        return;
    QString name;
    QString path;
    if (m_pageWidget) {
        name = m_pageWidget->getCurrentMainProfileName();
        path = m_pageWidget->getCurrentMainProfilePath();
    } else {
        Utilities::getDeviceConfig(m_modelIdentifier, name, path, m_serialNumber);
    }
    m_frameSender->setMainProfile(name, path);
}

void OVDeviceDisplayWidget::motionEffectKeyChanged(QObject *key, bool pressed)
{
    auto *label = qobject_cast<OVActionCanvasLabel *>(key);
    if (m_frameSender && label)
        m_frameSender->keyChanged(keyInfo(label, m_modelIdentifier), pressed);
}
