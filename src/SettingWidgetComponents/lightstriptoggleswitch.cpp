/*
 * Ties one switch to an on/off flag stored per device and to the static light calls of
 * LightSpripBrightness. A user's toggle is stored first and then sent; Update() loads the flag
 * into the switch and sends the matching state. m_device refers to the caller's pointer, which
 * must outlive the row.
 */
#include "lightstriptoggleswitch.h"

#include "configfile.h"
#include "lightspripbrightness.h"
#include "lightstriprows.h"
#include "ovdevice.h"
#include "settingtext.h"
#include "toggleswitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
// Model and serial number together name the entry, so two keyboards of one model keep separate
// flags. The device must not be null.
QString ledKey(OVDevice *device)
{
    return QStringLiteral("DeviceLedOn/") + device->getCurrentDeviceUUID() + device->getSerialNumber();
}
}

LightStripToggleSwitch::LightStripToggleSwitch(QPointer<OVDevice> &device, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
{
    if (!parent)
        return;
    QHBoxLayout *layout = LightStripRows::rowLayout(this);
    QLabel *label = LightStripRows::rowLabel(
        this, settingText(QString::fromUtf8("Led Switch："), QString::fromUtf8("Led Switch：")), Qt::AlignRight);
    m_switch = new ToggleSwitch(20, this);
    layout->addWidget(label);
    layout->addWidget(m_switch);
    layout->addStretch();
    setToggleValue();
    registerToggleSwitch();
    Update();
}

// Both lists are empty: no model has the switch.
bool LightStripToggleSwitch::LightStripToggleSwitchSupported(const QString &)
{
    return false;
}

bool LightStripToggleSwitch::LightStripToggleSwitchSupported(unsigned, unsigned)
{
    return false;
}

bool LightStripToggleSwitch::loadCurrentDeviceLedSwitchOn() const
{
    // Off is the answer both without a device and when nothing has been stored for it yet.
    return m_device && ConfigFile::value(ledKey(m_device), false).toBool();
}

void LightStripToggleSwitch::saveCurrentDeviceLedSwicthOn()
{
    if (m_device)
        ConfigFile::setValue(ledKey(m_device), m_switch->isChecked());
}

void LightStripToggleSwitch::setToggleValue()
{
    m_on = loadCurrentDeviceLedSwitchOn();
    // Blocked so that loading a flag cannot run the toggled handler, which would store it again
    // and send.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(m_on);
}

void LightStripToggleSwitch::registerToggleSwitch()
{
    connect(m_switch, &ToggleSwitch::toggled, this, [this] {
        saveCurrentDeviceLedSwicthOn();
        switchLightState();
    });
}

void LightStripToggleSwitch::switchLightState()
{
    // Both calls return early on a null or closed device, so no check is needed here.
    if (m_switch->isChecked())
        LightSpripBrightness::switchonLight(m_device);
    else
        LightSpripBrightness::switchOffLight(m_device);
}

void LightStripToggleSwitch::Update()
{
    OVDevice *device = m_device;
    if (!LightStripRows::shows(device, device && LightStripToggleSwitchSupported(device->getCurrentDeviceUUID()))) {
        hide();
        return;
    }
    show();
    setToggleValue();
    // Sent explicitly, because the blocked switch did not report the loaded state.
    switchLightState();
}
