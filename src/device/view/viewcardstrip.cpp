#include "viewcardstrip.h"

#include "configfile.h"
#include "deviceviewlog.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "touchgesturerecognizer.h"
#include "tovrin75showwidget.h"

#include <QPushButton>
#include <QtEndian>

#include <cmath>

namespace {
constexpr int sampleSize = 14;
constexpr int maxSampleX = 1679;
constexpr int maxSampleY = 171;
constexpr double tapTolerance = 20.0;
constexpr double swipeDistance = 45.0;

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

ViewCardStrip::ViewCardStrip(OVDeviceDisplayWidget &view) : m_view(view) {}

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
    if (!m_tovrin75View || m_gestureRecognizer)
        return;
    m_gestureRecognizer = new TouchGestureRecognizer(&m_view);
    if (!m_gestureRecognizer->setTapMoveTolerance(tapTolerance))
        qCWarning(lcDeviceView) << "Tovrin 75: setting the click area failed";
    if (!m_gestureRecognizer->setSwipeMinimumDistance(swipeDistance))
        qCWarning(lcDeviceView) << "Tovrin 75: setting the slide area failed";
    QObject::connect(m_gestureRecognizer, &TouchGestureRecognizer::gestureEventReady, &m_view,
                     [this](const TouchGestureRecognizer::GestureEvent &gesture) {
                         onGesture(int(gesture.type), int(gesture.direction), gesture.currentPosition,
                                   gesture.durationMs);
                     });
}

Tovrin75ShowWidget *ViewCardStrip::cardStrip() const { return m_tovrin75View.data(); }

TouchGestureRecognizer *ViewCardStrip::gestureRecognizer() const { return m_gestureRecognizer; }

void ViewCardStrip::onTouchSample(const QByteArray &data)
{
    if (data.size() < sampleSize || !data.startsWith("TP") || !m_gestureRecognizer)
        return;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const int type = bytes[2];
    const int x = qFromBigEndian<quint16>(bytes + 4);
    const int y = qFromBigEndian<quint16>(bytes + 6);
    const quint32 stamp = qFromBigEndian<quint32>(bytes + 8);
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
        event.elapsedMs = quint32(stamp - m_touchPressTime);
        break;
    case 2:
        event.type = R::InputEventType::Released;
        event.elapsedMs = quint32(stamp - m_touchPressTime);
        m_touchPressed = false;
        break;
    default:
        event.type = R::InputEventType::Canceled;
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
        m_touchTapRecognised = true;
        break;
    case G::LongPress:
        m_touchTapRecognised = true;
        if (strip)
            strip->touchTovrin75LongPressed(point);
        break;
    case G::Swipe: {
        m_touchTapRecognised = false;
        if (!strip)
            break;
        const QPointer<OVDevice> device = m_view.getCurrentDevice();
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

bool ViewCardStrip::hasCoordinateHeader(const QByteArray &data, int maxBytes)
{
    const QByteArray head = data.left(qMax(0, maxBytes));
    return head.size() >= coordinateHeader().size() && head.contains(coordinateHeader());
}

bool ViewCardStrip::isInsideCorner(const QByteArray &data)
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

bool ViewCardStrip::isTurnedLeft()
{
    const QVariant direction = storedDirection();
    return !(direction.isValid() && direction.toInt() == 1);
}

void ViewCardStrip::onCoordinateReport(const QByteArray &data)
{
    // A report too short for its coordinate carries no touch.
    if (data.size() < coordinateReportSize || !hasCoordinateHeader(data, 11))
        return;
    emit m_view.sigTouchCoordinates(QPoint(word(data, 10), word(data, 12)), isTurnedLeft());
}

void ViewCardStrip::setDirectionButtons(QPushButton *left, QPushButton *right)
{
    m_leftDirectionButton = left;
    m_rightDirectionButton = right;
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (const QVariant stored = storedDirection(); stored.isValid()) {
        const int direction = stored.toInt();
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

void ViewCardStrip::onDirectionClicked(bool right)
{
    if (m_directionClock.isValid() && m_directionClock.elapsed() < directionChangeIntervalMs)
        return;
    if (const QPointer<OVDevice> device = m_view.getCurrentDevice(); device && device->isHidDeviceOpen()) {
        device->sendChangeDirectionCommand(0, right ? 0 : 1);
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
