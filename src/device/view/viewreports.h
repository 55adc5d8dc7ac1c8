#pragma once

#include <QPointer>

class OVDevice;
class OVDeviceDisplayWidget;
class QByteArray;
class ViewCalibration;
class ViewCardStrip;
class ViewKeyboard;
class ViewTouchCoordinates;

// The reports of the view's devices: each goes to the part it is for (calibration, coordinates, touch strip, keyboard, web page), and a second interface's wireless link state.
class ViewReports
{
public:
    ViewReports(OVDeviceDisplayWidget &view, ViewCardStrip &cardStrip, ViewTouchCoordinates &touchCoordinates,
                ViewCalibration &calibration, ViewKeyboard &keyboard);

    // A report of the view's own device object.
    void onReport(const QByteArray &data);
    // The second interface's wireless link changed: on a link up the device takes its brightness again
    // and the whole display follows.
    void onLinkStatus(const QPointer<OVDevice> &link, int status);
    // A report of the second interface of the wireless keyboard, while the view drives its own device.
    void onSecondInterfaceReport(const QPointer<OVDevice> &link, const QByteArray &data);

private:
    // A keyboard's configuration report and the reports its web page reads.
    void routeKeyboardReport(const QByteArray &data);

    OVDeviceDisplayWidget &m_view;
    ViewCardStrip &m_cardStrip;
    ViewTouchCoordinates &m_touchCoordinates;
    ViewCalibration &m_calibration;
    ViewKeyboard &m_keyboard;
};
