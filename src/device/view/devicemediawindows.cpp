#include "devicemediawindows.h"

#include "ovdasvinscreensaverupdatewindow.h"
#include "ovgifdisplayupdatewindow.h"
#include "ovscreensaverupdatewindow.h"

namespace {
template <typename Window>
void open(QPointer<Window> &window, OVDevice *device)
{
    if (!window)
        window = new Window;
    window->setCurrentDevice(device);
    window->show();
    window->raise();
}

template <typename Window>
void closeAndDelete(QPointer<Window> &window)
{
    if (!window)
        return;
    window->close();
    delete window;
}
}

DeviceMediaWindows::DeviceMediaWindows(QObject *parent)
    : QObject(parent)
{
}

DeviceMediaWindows::~DeviceMediaWindows()
{
    closeAll();
}

void DeviceMediaWindows::showScreensaverWindow(OVDevice *device) { open(m_screensaver, device); }
void DeviceMediaWindows::showGifWindow(OVDevice *device) { open(m_gif, device); }

void DeviceMediaWindows::showDasvinWindow(OVDevice *device) { open(m_dasvin, device); }

void DeviceMediaWindows::closeAll()
{
    closeAndDelete(m_screensaver);
    closeAndDelete(m_gif);
    closeAndDelete(m_dasvin);
}

OVScreensaverUpdateWindow *DeviceMediaWindows::screensaverWindow() const { return m_screensaver; }
OVGifDisplayUpdateWindow *DeviceMediaWindows::gifWindow() const { return m_gif; }
OVDasvinScreensaverUpdateWindow *DeviceMediaWindows::dasvinWindow() const { return m_dasvin; }
