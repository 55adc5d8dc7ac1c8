/*
 * Recognises touch reports by their header, decodes their two-byte words and passes the point on
 * through the view's signal. The stored direction is read anew at each check, so a change of it
 * applies to the next report.
 */
#include "viewtouchcoordinates.h"

#include "ovdevicedisplaywidget.h"
#include "viewdirectionbuttons.h"

#include <QVariant>

namespace {
constexpr int coordinateReportSize = 14;
constexpr int insideReportSize = 16;

const QByteArray &coordinateHeader()
{
    // The explicit length keeps the zero byte and what follows it; without it the header would end
    // after ACK.
    static const QByteArray header("ACK\0ARX", 7);
    return header;
}

int word(const QByteArray &data, int offset)
{
    // High byte first: 0x01 0x2C gives 256 + 44 = 300. The quint8 casts keep bytes from 0x80 up
    // from counting as negative.
    return quint8(data.at(offset)) * 256 + quint8(data.at(offset + 1));
}
}

ViewTouchCoordinates::ViewTouchCoordinates(OVDeviceDisplayWidget &view) : m_view(view) {}

bool ViewTouchCoordinates::hasCoordinateHeader(const QByteArray &data, int maxBytes)
{
    const QByteArray head = data.left(qMax(0, maxBytes));
    // A header cut off by maxBytes does not count: with 11, its 7 bytes may start at offset 4 at
    // the latest.
    return head.size() >= coordinateHeader().size() && head.contains(coordinateHeader());
}

bool ViewTouchCoordinates::isInsideCorner(const QByteArray &data)
{
    // Shorter reports carry no second coordinate pair.
    if (data.size() < insideReportSize)
        return false;
    const int a = word(data, 12);
    const int b = word(data, 14);
    // An invalid QVariant converts to 0, so with no direction stored the test for 0 applies.
    switch (ViewDirectionButtons::storedDirection().toInt()) {
    case 1:
        return a >= 173 && b <= 67;
    case 0:
        return b >= 253 && a <= 67;
    default:
        return false;
    }
}

bool ViewTouchCoordinates::isTurnedLeft()
{
    const QVariant direction = ViewDirectionButtons::storedDirection();
    return !(direction.isValid() && direction.toInt() == 1);
}

void ViewTouchCoordinates::onCoordinateReport(const QByteArray &data)
{
    // A report too short for its coordinate carries no touch.
    if (data.size() < coordinateReportSize || !hasCoordinateHeader(data, 11))
        return;
    emit m_view.sigTouchCoordinates(QPoint(word(data, 10), word(data, 12)), isTurnedLeft());
}
