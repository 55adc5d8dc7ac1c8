#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class OVActionTouchBarWidget;
class OVDevice;
class OVDeviceDisplayWidget;
class QButtonGroup;
class QWidget;

// The touch strip of the Yabbet Pro models: its picture paced to the device, its knob-mode buttons and the view's switch controls.
class ViewTouchStrip
{
public:
    explicit ViewTouchStrip(OVDeviceDisplayWidget &view);

    // The touch strip, null when the model has none (or it is gone).
    OVActionTouchBarWidget *strip() const;
    void setStrip(OVActionTouchBarWidget *strip);
    // The knob-mode buttons the picture made (0 knob mode, 1 control-bar mode).
    void setKnobModeGroup(QButtonGroup *group);
    QButtonGroup *knobModeGroup() const;
    // The container of the view's left and right switch controls, when the picture has one.
    void setPageSwitcher(QWidget *switcher);
    void setPageSwitcherHidden(bool hidden);
    // The strip's picture to the device at most every 33 ms; the latest one goes.
    void scheduleSend();
    void sendNow();
    // A device-driven mode change: stored, and the knob-mode button clicked so the picture follows;
    // nothing without the knob-mode buttons. Switched off, the strip on the device is cleared 10 ms later.
    void changeMode(bool on);
    // The strip lays itself out and sends its picture again 40 ms later, while it exists.
    void showLater();
    static void sendClear(OVDevice *device);

private:
    bool readyToSend() const;

    OVDeviceDisplayWidget &m_view;
    QPointer<OVActionTouchBarWidget> m_touchBarWidget;
    QPointer<QButtonGroup> m_knobModeGroup;
    QPointer<QWidget> m_pageSwitcher;
    bool m_touchBarSendPending = false;
    QElapsedTimer m_touchBarSendClock;
    QTimer m_touchBarSendTimer;
    int m_touchBarSendInterval = 33;
};
