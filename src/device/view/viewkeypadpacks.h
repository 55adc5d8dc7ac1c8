#pragma once

#include <QString>

class OVDeviceDisplayWidget;
class ViewDevices;
class ViewModes;

// Installs a keycap pack from the store into a style slot of the view's keypad: checks, prompts, the transfer on a pool thread; and the error boxes on the view's thread.
class ViewKeypadPacks
{
public:
    ViewKeypadPacks(OVDeviceDisplayWidget &view, ViewDevices &device, ViewModes &modes);

    // The pack keypad (a folder under the keycap folder) named name; after the prompts it goes into a
    // style slot on a pool thread while the device's key presses reach nothing.
    void add(const QString &keypad, const QString &name);
    // Queues a modal error box on the view's thread and returns at once; callable from any thread.
    void showError(const QString &title, const QString &content);

private:
    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    ViewModes &m_modes;
};
