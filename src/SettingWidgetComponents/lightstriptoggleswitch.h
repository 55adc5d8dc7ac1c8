#pragma once

#include <QPointer>
#include <QWidget>

class OVDevice;
class ToggleSwitch;

// The light strip's LED switch row: the strip on at its stored brightness or off. No model lists
// it, so the row stays hidden.
class LightStripToggleSwitch : public QWidget
{
    Q_OBJECT

public:
    // Without a parent the row stays an empty widget.
    LightStripToggleSwitch(QPointer<OVDevice> &device, QWidget *parent);

    static bool LightStripToggleSwitchSupported(const QString &model);
    static bool LightStripToggleSwitchSupported(unsigned vid, unsigned pid);

    void Update();
    bool loadCurrentDeviceLedSwitchOn() const;
    void saveCurrentDeviceLedSwicthOn();
    void setToggleValue();
    void registerToggleSwitch();
    void switchLightState();

private:
    ToggleSwitch *m_switch = nullptr;
    QPointer<OVDevice> &m_device;
    bool m_on = false;
};
