#pragma once

#include <QPointer>
#include <QWidget>

class OVDevice;
class QSlider;

// The light strip's brightness row: a slider that sends the brightness while it moves and stores it
// for the device when released; a refresh sends the stored brightness again.
class LightSpripBrightness : public QWidget
{
    Q_OBJECT

public:
    // Without a parent the row stays an empty widget.
    LightSpripBrightness(const QString &sliderStyleSheet, QPointer<OVDevice> &device, QWidget *parent);

    static bool lightSpripBrightnessSupported(const QString &model);
    static bool lightSpripBrightnessSupported(unsigned vid, unsigned pid);
    // The 1024-byte packets that switch the strip off, or on at its stored brightness.
    static void switchOffLight(OVDevice *device);
    static void switchonLight(OVDevice *device);

    // Shown for a listed model whose firmware passes the gate; sends the stored brightness, cut to
    // the model's maximum.
    void Update();
    // The 12-byte brightness packet to the row's device.
    void sendDeviceLightChange(unsigned value);
    void setSliderValue();
    void setupBrightnessSliderSignals();
    // The brightness stored for the row's device, 50 without one.
    quint8 loadSavedBrightness() const;
    QSlider *slider() const { return m_slider; }

signals:
    void sigPrintLog(const QString &text);

private:
    QSlider *m_slider = nullptr;
    QPointer<OVDevice> &m_device;
    quint8 m_brightness = 50;
};
