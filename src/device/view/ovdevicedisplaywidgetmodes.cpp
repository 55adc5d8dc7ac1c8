#include "ovdevicedisplaywidget.h"

#include "viewmodes.h"

// Display modes: the work is the modes part's.

ViewModes &OVDeviceDisplayWidget::modes() { return *m_modes; }

DeviceMediaWindows *OVDeviceDisplayWidget::mediaWindows() const
{
    return m_mediaWindows;
}

void OVDeviceDisplayWidget::changeMode(int code) { m_modes->changeMode(code); }

void OVDeviceDisplayWidget::onModeChanged(bool clicked) { m_modes->onModeChanged(sender(), clicked); }

void OVDeviceDisplayWidget::setBoardPictureShown(std::function<void(bool)> shown)
{
    ViewModes::setBoardPictureShown(std::move(shown));
}

void OVDeviceDisplayWidget::changeDisplayMode(int mode, int) { m_modes->changeDisplayMode(mode); }

int OVDeviceDisplayWidget::pictureMode() const { return m_modes->pictureMode(); }

void OVDeviceDisplayWidget::instructModeAfterConnected(int mode) { m_modes->instructModeAfterConnected(mode); }

void OVDeviceDisplayWidget::onShowTransferMode(int mode) { m_modes->onShowTransferMode(mode); }
