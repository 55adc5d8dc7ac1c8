#pragma once

#include <QPointer>
#include <QTimer>

class OVDeviceDisplayWidget;
class QPushButton;
class QSize;
class ViewDevices;

// The device-help button: shown by a check timer while the view is shown and its device stays closed; a click opens the device again or shows the help wizard.
class ViewConnectionHelp
{
public:
    ViewConnectionHelp(OVDeviceDisplayWidget &view, ViewDevices &device);

    // Makes the button, a hidden child of the view, and its check timer.
    void create();
    // Centred, a little below the middle of the keys of a view of the size.
    void place(const QSize &viewSize);
    // The view was shown (the checks start) or hidden (they stop); the button goes in both.
    void viewShown(bool shown);
    void hide();
    // The connection troubleshooting wizard, when its subsystem registered one.
    void showWizard();

private:
    void openAgain();

    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    QPointer<QPushButton> m_button;
    QTimer m_checkTimer;
};
