#pragma once

#include <QElapsedTimer>
#include <QPointer>

class OVDeviceDisplayWidget;
class QPushButton;
class QVariant;
class ViewDevices;

// The direction buttons of the picture: turn the device's display left or right and store the
// direction the touch coordinates read.
class ViewDirectionButtons
{
public:
    ViewDirectionButtons(OVDeviceDisplayWidget &view, ViewDevices &device);

    // The stored direction (0 left, 1 right); invalid when none is stored.
    static QVariant storedDirection();
    // The stored direction highlighted (or, on a first connection, sent and stored as left); clicks
    // within 150 ms of the last change, or of now, are not taken.
    void setButtons(QPushButton *left, QPushButton *right);

private:
    void onDirectionClicked(bool right);

    OVDeviceDisplayWidget &m_view;
    ViewDevices &m_device;
    QPointer<QPushButton> m_leftDirectionButton;
    QPointer<QPushButton> m_rightDirectionButton;
    QElapsedTimer m_directionClock;
};
