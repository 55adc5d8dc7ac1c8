#include "ovdevicedisplaywidget.h"

#include "configfile.h"
#include "ovdevice.h"

#include <QPushButton>

// The screens that report touch coordinates: where a touch lies, and which way the picture is turned.

namespace {
constexpr int directionChangeIntervalMs = 150;
constexpr int coordinateReportSize = 14;
constexpr int insideReportSize = 16;
constexpr const char *highlighted = "QPushButton {    border: 2px solid #00c1ff;}";

const QByteArray &coordinateHeader()
{
    static const QByteArray header("ACK\0ARX", 7);
    return header;
}

const QString directionKey = QStringLiteral("Direction");

// The stored direction; invalid when none is stored.
QVariant storedDirection()
{
    return ConfigFile::value(directionKey, QVariant());
}

int word(const QByteArray &data, int offset)
{
    return quint8(data.at(offset)) * 256 + quint8(data.at(offset + 1));
}
}

bool OVDeviceDisplayWidget::hasHeader_VizezoV3(const QByteArray &data, int maxBytes)
{
    const QByteArray head = data.left(qMax(0, maxBytes));
    return head.size() >= coordinateHeader().size() && head.contains(coordinateHeader());
}

bool OVDeviceDisplayWidget::isInside_VizezoV3(const QByteArray &data)
{
    // Shorter reports carry no second coordinate pair.
    if (data.size() < insideReportSize)
        return false;
    const int a = word(data, 12);
    const int b = word(data, 14);
    switch (storedDirection().toInt()) {
    case 1:
        return a >= 173 && b <= 67;
    case 0:
        return b >= 253 && a <= 67;
    default:
        return false;
    }
}

bool OVDeviceDisplayWidget::isVizezoV3_left()
{
    const QVariant direction = storedDirection();
    return !(direction.isValid() && direction.toInt() == 1);
}

void OVDeviceDisplayWidget::onVizezoReport(const QByteArray &data)
{
    // A report too short for its coordinate carries no touch.
    if (data.size() < coordinateReportSize || !hasHeader_VizezoV3(data, 11))
        return;
    emit sigTouchCoordinates(QPoint(word(data, 10), word(data, 12)), isVizezoV3_left());
}

void OVDeviceDisplayWidget::setDirectionButtons(QPushButton *left, QPushButton *right)
{
    m_leftDirectionButton = left;
    m_rightDirectionButton = right;
    if (const QVariant stored = storedDirection(); stored.isValid()) {
        const int direction = stored.toInt();
        if (direction == 1)
            right->setStyleSheet(QLatin1String(highlighted));
        else if (direction == 0)
            left->setStyleSheet(QLatin1String(highlighted));
    } else if (m_currentDevice && m_currentDevice->isHidDeviceOpen()) {
        // The first connection turns the picture left.
        m_currentDevice->sendChangeDirectionCommand(0, 1);
        ConfigFile::setValue(directionKey, 0);
        left->setStyleSheet(QLatin1String(highlighted));
    }
    // Clicks right after the picture was built are not taken.
    m_directionClock.start();
    connect(left, &QPushButton::clicked, this, [this] { onDirectionClicked(false); });
    connect(right, &QPushButton::clicked, this, [this] { onDirectionClicked(true); });
}

void OVDeviceDisplayWidget::onDirectionClicked(bool right)
{
    if (m_directionClock.isValid() && m_directionClock.elapsed() < directionChangeIntervalMs)
        return;
    if (m_currentDevice && m_currentDevice->isHidDeviceOpen()) {
        m_currentDevice->sendChangeDirectionCommand(0, right ? 0 : 1);
        QPushButton *chosen = right ? m_rightDirectionButton.data() : m_leftDirectionButton.data();
        QPushButton *other = right ? m_leftDirectionButton.data() : m_rightDirectionButton.data();
        if (other)
            other->setStyleSheet(QString());
        if (chosen)
            chosen->setStyleSheet(QLatin1String(highlighted));
    }
    ConfigFile::setValue(directionKey, right ? 1 : 0);
    m_directionClock.start();
}
