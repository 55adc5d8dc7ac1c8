/*
 * Keeps a slider, the stored brightness and the device in step. A stored value goes through
 * setSliderValue() into the slider, which cuts it to its range, and from there through
 * sendDeviceLightChange() to the device; a drag enters at the slider and is stored on release.
 * Loading runs with the slider's signals blocked, so Update() sends explicitly. m_device refers to
 * the caller's pointer, which must outlive the row; after it is pointed at another device,
 * Update() brings range, value and strip into line.
 */
#include "lightspripbrightness.h"

#include "devicecommandpacket.h"
#include "lightstriprows.h"
#include "lightstriptable.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "settingtext.h"
#include "specialbrightnessprocess.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace {
constexpr int brightnessShortPacket = 12;
constexpr int brightnessLongPacket = 1024;
constexpr quint8 noDeviceBrightness = 50;

// Without a device the maximum is looked up under a fixed name, so the constructor can set a range
// before a device is there.
QString brightnessModelOf(OVDevice *device)
{
    return device ? device->getCurrentDeviceUUID() : QStringLiteral("Unknown device");
}
}

LightSpripBrightness::LightSpripBrightness(const QString &sliderStyleSheet, QPointer<OVDevice> &device, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
{
    if (!parent)
        return;
    QHBoxLayout *layout = LightStripRows::rowLayout(this);
    QLabel *label = LightStripRows::rowLabel(this, settingText(QString::fromUtf8("Led："), QString::fromUtf8("Led：")),
                                             Qt::AlignRight);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("lightStripBrightnessSlider"));
    m_slider->setFixedHeight(30);
    m_slider->setRange(0, SpecialBrightnessProcess::MaximumLedBrightness(brightnessModelOf(m_device)));
    m_slider->setSingleStep(1);
    m_slider->setStyleSheet(sliderStyleSheet);
    layout->addWidget(label);
    layout->addWidget(m_slider, 1);
    setSliderValue();
    setupBrightnessSliderSignals();
    Update();
}

bool LightSpripBrightness::lightSpripBrightnessSupported(const QString &model)
{
    return LightStripTable::brightnessSupported(model);
}

bool LightSpripBrightness::lightSpripBrightnessSupported(unsigned vid, unsigned pid)
{
    return LightStripTable::brightnessSupported(vid, pid);
}

void LightSpripBrightness::switchOffLight(OVDevice *device)
{
    if (!LightStripRows::isOpen(device) || !lightSpripBrightnessSupported(device->getCurrentDeviceUUID()))
        return;
    LightStripRows::send(device, DeviceCommandPacket::lightStripBrightness(0, brightnessLongPacket));
}

void LightSpripBrightness::switchonLight(OVDevice *device)
{
    if (!LightStripRows::isOpen(device) || !lightSpripBrightnessSupported(device->getCurrentDeviceUUID()))
        return;
    // Read from the store and not from a slider, so the call works without a brightness row; the
    // LED switch row relies on that.
    const int stored = Utilities::getDeviceLightBrightness(OVCoreConfiguration::getSoftwareUUID(),
                                                           device->getCurrentDeviceUUID(), device->getSerialNumber());
    LightStripRows::send(device, DeviceCommandPacket::lightStripBrightness(stored, brightnessLongPacket));
}

void LightSpripBrightness::sendDeviceLightChange(unsigned value)
{
    OVDevice *device = m_device;
    if (!LightStripRows::isOpen(device) || !lightSpripBrightnessSupported(device->getCurrentDeviceUUID()))
        return;
    emit sigPrintLog(QStringLiteral("led: ") + QString::number(value));
    LightStripRows::send(device, DeviceCommandPacket::lightStripBrightness(int(value), brightnessShortPacket));
}

void LightSpripBrightness::setSliderValue()
{
    // m_brightness keeps the number as loaded while the slider cuts it: with a maximum of 80, a
    // stored 100 leaves 100 here and 80 in the slider.
    m_brightness = loadSavedBrightness();
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(m_brightness);
}

void LightSpripBrightness::setupBrightnessSliderSignals()
{
    // Runs at each change of value, so one drag can send many packets; storing waits for the
    // release, which spares the store a write per step.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { sendDeviceLightChange(unsigned(value)); });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_device)
            Utilities::saveDeviceLightBrightness(m_device->getCurrentDeviceUUID(), m_slider->value(),
                                                 m_device->getSerialNumber());
    });
}

// Loaded under the device object's model and serial, the ones it is stored under.
quint8 LightSpripBrightness::loadSavedBrightness() const
{
    if (!m_device)
        return noDeviceBrightness;
    return quint8(Utilities::getDeviceLightBrightness(OVCoreConfiguration::getSoftwareUUID(),
                                                      m_device->getCurrentDeviceUUID(), m_device->getSerialNumber()));
}

void LightSpripBrightness::Update()
{
    OVDevice *device = m_device;
    // The argument is evaluated before shows() can test the pointer, so it needs its own null
    // check ahead of getCurrentDeviceUUID().
    if (!LightStripRows::shows(device, device && lightSpripBrightnessSupported(device->getCurrentDeviceUUID()))) {
        hide();
        return;
    }
    show();
    {
        // The maximum first: the stored value is cut to it before it is shown and sent.
        const QSignalBlocker blocker(m_slider);
        // If a previous model's maximum of 50 were still set, a stored 80 would be shown and sent
        // as 50.
        m_slider->setMaximum(SpecialBrightnessProcess::MaximumLedBrightness(device->getCurrentDeviceUUID()));
    }
    setSliderValue();
    // The blocked slider reported no change, so the value is sent here. A closed device still has
    // its row shown but gets no packet.
    sendDeviceLightChange(unsigned(m_slider->value()));
}
