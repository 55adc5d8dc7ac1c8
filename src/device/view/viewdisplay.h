#pragma once

#include <QtGlobal>

class OVDeviceDisplayWidget;
class ViewDevices;
class ViewKeys;
class ViewModes;
class ViewTcpClient;
class ViewTouchStrip;

// The whole display: clears the device's screen, hands every key's picture over (to the test device too) and refreshes; a page change schedules it once.
class ViewDisplay
{
public:
    ViewDisplay(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes,
                ViewTouchStrip &touchStrip, ViewTcpClient &tcp);

    // Sends the whole display under the device send lock.
    void refresh();
    // The device gets the new keys: waiting sends are dropped, the whole display follows on the next
    // turn of the loop, unless a whole refresh was sent meanwhile or there was no device to send to.
    void schedule();
    // An open device or an attached test device.
    bool hasTarget() const;
    // Hands the record of every key with an action to the device; true when one was queued.
    bool sendKeyImages();
    // The device's screen cleared before the keys' pictures (not a keyboard's on its web page).
    void clearScreen();
    // The device shows what it was sent, on the models that need telling.
    void refreshScreen(bool queuedImages);

private:
    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    ViewKeys &m_keys;
    ViewModes &m_modes;
    ViewTouchStrip &m_touchStrip;
    ViewTcpClient &m_tcp;
    quint64 m_wholeRefreshes = 0; // refreshes that sent the whole display
};
