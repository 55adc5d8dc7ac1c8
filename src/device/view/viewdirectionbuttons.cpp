/*
 * Keeps the highlighted button, the device's picture and the stored direction in step.
 * setButtons() starts from the stored value or sets left as the first direction, then connects the
 * clicks, which onDirectionClicked() sends, shows and stores.
 */
#include "viewdirectionbuttons.h"

#include "configfile.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "viewdevices.h"

#include <QPushButton>

namespace {
constexpr int directionChangeIntervalMs = 150;
constexpr const char *highlighted = "QPushButton {    border: 2px solid #00c1ff;}";

const QString directionKey = QStringLiteral("Direction");
}

ViewDirectionButtons::ViewDirectionButtons(OVDeviceDisplayWidget &view, ViewDevices &device)
    : m_view(view)
    , m_device(device)
{
}

QVariant ViewDirectionButtons::storedDirection()
{
    // The invalid default tells "nothing stored" apart from a stored 0, which means left.
    return ConfigFile::value(directionKey, QVariant());
}

void ViewDirectionButtons::setButtons(QPushButton *left, QPushButton *right)
{
    m_leftDirectionButton = left;
    m_rightDirectionButton = right;
    const QPointer<OVDevice> device = m_device.current();
    if (const QVariant stored = storedDirection(); stored.isValid()) {
        const int direction = stored.toInt();
        // A stored value other than 0 or 1 highlights neither button.
        if (direction == 1)
            right->setStyleSheet(QLatin1String(highlighted));
        else if (direction == 0)
            left->setStyleSheet(QLatin1String(highlighted));
    } else if (device && device->isHidDeviceOpen()) {
        // The first connection turns the picture left.
        device->sendChangeDirectionCommand(0, 1);
        ConfigFile::setValue(directionKey, 0);
        left->setStyleSheet(QLatin1String(highlighted));
    }
    // Clicks right after the picture was built are not taken.
    m_directionClock.start();
    QObject::connect(left, &QPushButton::clicked, &m_view, [this] { onDirectionClicked(false); });
    QObject::connect(right, &QPushButton::clicked, &m_view, [this] { onDirectionClicked(true); });
}

void ViewDirectionButtons::onDirectionClicked(bool right)
{
    // A click after 149 ms is dropped and one after 150 ms is taken. A dropped click does not
    // restart the clock, so repeated clicking cannot extend the wait.
    if (m_directionClock.isValid() && m_directionClock.elapsed() < directionChangeIntervalMs)
        return;
    if (const QPointer<OVDevice> device = m_device.current(); device && device->isHidDeviceOpen()) {
        // The command numbers the directions the other way round from the stored value: left is
        // sent as 1 and stored as 0, right is sent as 0 and stored as 1.
        device->sendChangeDirectionCommand(0, right ? 0 : 1);
        QPushButton *chosen = right ? m_rightDirectionButton.data() : m_leftDirectionButton.data();
        QPushButton *other = right ? m_leftDirectionButton.data() : m_rightDirectionButton.data();
        // The buttons are guarded pointers and may have been deleted with the picture, so each is
        // tested on its own.
        if (other)
            other->setStyleSheet(QString());
        if (chosen)
            chosen->setStyleSheet(QLatin1String(highlighted));
    }
    ConfigFile::setValue(directionKey, right ? 1 : 0);
    m_directionClock.start();
}
