#pragma once

class OVDeviceDisplayWidget;
class QByteArray;

// Touch coordinates of the screens that report them: a coordinate report to the view's
// sigTouchCoordinates, with whether the picture is turned left.
class ViewTouchCoordinates
{
public:
    explicit ViewTouchCoordinates(OVDeviceDisplayWidget &view);

    // The header "ACK" 0 "ARX" wholly within the first maxBytes bytes; whether the second pair of a
    // report lies in the corner the stored direction selects; whether the stored direction is left
    // (not 1).
    static bool hasCoordinateHeader(const QByteArray &data, int maxBytes);
    static bool isInsideCorner(const QByteArray &data);
    static bool isTurnedLeft();
    // A coordinate report to the view's sigTouchCoordinates.
    void onCoordinateReport(const QByteArray &data);

private:
    OVDeviceDisplayWidget &m_view;
};
