/*
 * Turns the raw touch packets of a card strip into gestures and hands these to the strip widget.
 * onTouchSample() validates and decodes a packet and feeds the recogniser, whose signal leads to
 * onGesture(), which calls the strip or emits its profile signals. The recogniser is made by
 * setKeyboardView() when it first gets a card strip; until then samples are dropped. A recognised
 * tap is remembered between gestures, because the release that follows decides what the strip is
 * told.
 */
#include "viewcardstrip.h"

#include "deviceviewlog.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "touchgesturerecognizer.h"
#include "tovrin75showwidget.h"

#include <QtEndian>

#include <cmath>

namespace {
constexpr int sampleSize = 14;
constexpr int maxSampleX = 1679;
constexpr int maxSampleY = 171;
constexpr double tapTolerance = 20.0;
constexpr double swipeDistance = 45.0;
}

ViewCardStrip::ViewCardStrip(OVDeviceDisplayWidget &view) : m_view(view) {}

// After a strip is deleted its guard yields null, whereas the plain m_keyboardView would still
// hold the old address. The flag remembers which of the two pointers applies.
KeyboardAreaView *ViewCardStrip::keyboardView() const
{
    // A card strip is asked through its guard: it may be gone.
    return m_keyboardViewIsCardStrip ? m_tovrin75View.data() : m_keyboardView;
}

void ViewCardStrip::setKeyboardView(KeyboardAreaView *view)
{
    m_keyboardView = view;
    m_tovrin75View = dynamic_cast<Tovrin75ShowWidget *>(view);
    m_keyboardViewIsCardStrip = m_tovrin75View;
    // One recogniser serves all later keyboard views too: onGesture() looks up the strip afresh
    // for each gesture, so nothing has to be rewired.
    if (!m_tovrin75View || m_gestureRecognizer)
        return;
    m_gestureRecognizer = new TouchGestureRecognizer(&m_view);
    // A refused threshold is only logged; the recogniser is still connected and used.
    if (!m_gestureRecognizer->setTapMoveTolerance(tapTolerance))
        qCWarning(lcDeviceView) << "Tovrin 75: setting the click area failed";
    if (!m_gestureRecognizer->setSwipeMinimumDistance(swipeDistance))
        qCWarning(lcDeviceView) << "Tovrin 75: setting the slide area failed";
    QObject::connect(m_gestureRecognizer, &TouchGestureRecognizer::gestureEventReady, &m_view,
                     [this](const TouchGestureRecognizer::GestureEvent &gesture) {
                         // The enums travel as int because the header only forward-declares the
                         // recogniser and so cannot name its nested types.
                         onGesture(int(gesture.type), int(gesture.direction), gesture.currentPosition,
                                   gesture.durationMs);
                     });
}

Tovrin75ShowWidget *ViewCardStrip::cardStrip() const { return m_tovrin75View.data(); }

TouchGestureRecognizer *ViewCardStrip::gestureRecognizer() const { return m_gestureRecognizer; }

void ViewCardStrip::onTouchSample(const QByteArray &data)
{
    // Packet layout as read here: "TP" in bytes 0 and 1, the type in byte 2, x in 4 and 5, y in 6
    // and 7, the time stamp in 8 to 11. The size test keeps these reads inside the data.
    if (data.size() < sampleSize || !data.startsWith("TP") || !m_gestureRecognizer)
        return;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const int type = bytes[2];
    // High byte first: 06 8F is 6 * 256 + 143 = 1679, the largest x that is accepted.
    const int x = qFromBigEndian<quint16>(bytes + 4);
    const int y = qFromBigEndian<quint16>(bytes + 6);
    const quint32 stamp = qFromBigEndian<quint32>(bytes + 8);
    // Rejected before any press state changes, so a bad sample cannot disturb a touch in progress.
    if (x > maxSampleX || y > maxSampleY || type > 3)
        return;
    using R = TouchGestureRecognizer;
    R::InputEvent event;
    event.position = QPointF(x, y);
    switch (type) {
    case 0:
        m_touchPressTime = stamp;
        m_touchPressed = true;
        event.type = R::InputEventType::Pressed;
        break;
    case 1:
        event.type = R::InputEventType::Moved;
        // Unsigned subtraction survives a wrap of the device's counter: a press at 0xFFFFFFF0 and
        // a move at 0x00000010 give 32.
        event.elapsedMs = quint32(stamp - m_touchPressTime);
        break;
    case 2:
        event.type = R::InputEventType::Released;
        event.elapsedMs = quint32(stamp - m_touchPressTime);
        m_touchPressed = false;
        break;
    // Only type 3 arrives here, as larger values were rejected above.
    default:
        event.type = R::InputEventType::Canceled;
        // A cancel without a press has no start time to measure from, so it reports 0.
        event.elapsedMs = m_touchPressed ? qint64(quint32(stamp - m_touchPressTime)) : 0;
        qCInfo(lcDeviceView) << "[Tovrin75 Input] Canceled:" << event.position;
        m_touchPressed = false;
        m_touchTapRecognised = false;
        break;
    }
    m_gestureRecognizer->processInputEvent(event);
}

void ViewCardStrip::onGesture(int type, int direction, const QPointF &position, qint64 durationMs)
{
    using G = TouchGestureRecognizer::GestureType;
    using D = TouchGestureRecognizer::SwipeDirection;
    const QPoint point(int(std::lround(position.x())), int(std::lround(position.y())));
    Tovrin75ShowWidget *strip = m_tovrin75View.data();
    switch (G(type)) {
    case G::Pressed:
        m_touchTapRecognised = false;
        if (strip)
            strip->touchTovrin75Pressed(point);
        break;
    case G::Moved:
        if (strip)
            strip->touchTovrin75Move(point);
        break;
    case G::Tap:
        // The strip is not told yet: the flag makes the Released gesture that follows count as a
        // tap.
        m_touchTapRecognised = true;
        break;
    case G::LongPress:
        m_touchTapRecognised = true;
        if (strip)
            strip->touchTovrin75LongPressed(point);
        break;
    case G::Swipe: {
        // Clears the flag so that the release after a swipe only ends the movement and does not
        // act as a tap.
        m_touchTapRecognised = false;
        if (!strip)
            break;
        const QPointer<OVDevice> device = m_view.getCurrentDevice();
        // Vertical swipes change the profile and need a device for its model and serial number;
        // horizontal ones just pass the position on as a move.
        if (D(direction) == D::Up || D(direction) == D::Down) {
            if (!device)
                break;
            const QString model = device->getCurrentDeviceUUID();
            const QString serial = device->getSerialNumber();
            if (D(direction) == D::Up)
                emit strip->sigSwitchToNextProfile(model, serial);
            else
                emit strip->sigSwitchToPreviousProfile(model, serial);
        } else if (D(direction) == D::Left || D(direction) == D::Right) {
            strip->touchTovrin75Move(point);
        }
        break;
    }
    case G::Released:
        if (strip) {
            // After a tap or long press the strip gets both calls, the tap's release first; after
            // a plain move or a swipe it gets only the second.
            if (m_touchTapRecognised)
                strip->touchTovrin75Released(point);
            strip->touchTovrin75MoveReleased(point);
        }
        m_touchTapRecognised = false;
        break;
    case G::Canceled:
        qCWarning(lcDeviceView) << "[Tovrin75 Gesture] Canceled:" << point << "duration:" << durationMs << "ms";
        m_touchPressed = false;
        m_touchTapRecognised = false;
        if (strip)
            strip->touchCancel(point);
        break;
    }
}
