#include "devicemediawindows.h"

#include "ovdasvinscreensaverupdatewindow.h"
#include "ovgifdisplayupdatewindow.h"
#include "ovscreensaverupdatewindow.h"

#include <QWidget>

namespace {
// Made on the first opening, over the middle of the view's window.
template <typename Window>
void open(QPointer<Window> &window, OVDevice *device, QObject *view)
{
    if (!window) {
        window = new Window;
        if (auto *over = qobject_cast<QWidget *>(view)) {
            const QRect area = over->window()->frameGeometry();
            window->move(area.center() - window->rect().center());
        }
    }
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

void DeviceMediaWindows::showScreensaverWindow(OVDevice *device) { open(m_screensaver, device, parent()); }
void DeviceMediaWindows::showGifWindow(OVDevice *device) { open(m_gif, device, parent()); }

void DeviceMediaWindows::showDasvinWindow(OVDevice *device) { open(m_dasvin, device, parent()); }

void DeviceMediaWindows::closeAll()
{
    closeAndDelete(m_screensaver);
    closeAndDelete(m_gif);
    closeAndDelete(m_dasvin);
}

OVScreensaverUpdateWindow *DeviceMediaWindows::screensaverWindow() const { return m_screensaver; }
OVGifDisplayUpdateWindow *DeviceMediaWindows::gifWindow() const { return m_gif; }
OVDasvinScreensaverUpdateWindow *DeviceMediaWindows::dasvinWindow() const { return m_dasvin; }
