#include "touchgesturerecognizer.h"

#include <QLineF>

#include <cmath>

TouchGestureRecognizer::TouchGestureRecognizer(QObject *parent)
    : QObject(parent)
    , m_longPressTimer(this)
    , m_inputTimeoutTimer(this)
{
    qRegisterMetaType<InputEvent>("TouchGestureRecognizer::InputEvent");
    qRegisterMetaType<GestureEvent>("TouchGestureRecognizer::GestureEvent");
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(longPressMs);
    m_inputTimeoutTimer.setSingleShot(true);
    m_inputTimeoutTimer.setInterval(m_inputTimeoutMilliseconds);
    connect(&m_longPressTimer, &QTimer::timeout, this, &TouchGestureRecognizer::onLongPressTimeout);
    connect(&m_inputTimeoutTimer, &QTimer::timeout, this,
            [this] { cancelCurrentGesture(std::max(m_lastElapsedMs, ownElapsed())); });
}

bool TouchGestureRecognizer::setTapMoveTolerance(double tolerance)
{
    if (!std::isfinite(tolerance) || tolerance < 0 || tolerance >= m_swipeMinimumDistance)
        return false;
    m_tapMoveTolerance = tolerance;
    return true;
}

double TouchGestureRecognizer::tapMoveTolerance() const { return m_tapMoveTolerance; }

bool TouchGestureRecognizer::setSwipeMinimumDistance(double distance)
{
    if (!std::isfinite(distance) || distance <= m_tapMoveTolerance)
        return false;
    m_swipeMinimumDistance = distance;
    return true;
}

double TouchGestureRecognizer::swipeMinimumDistance() const { return m_swipeMinimumDistance; }

bool TouchGestureRecognizer::setInputTimeoutMilliseconds(int milliseconds)
{
    if (milliseconds < 0 || (milliseconds > 0 && milliseconds <= longPressMs))
        return false;
    m_inputTimeoutMilliseconds = milliseconds;
    m_inputTimeoutTimer.setInterval(milliseconds == 0 ? 1 : milliseconds);
    if (milliseconds == 0)
        m_inputTimeoutTimer.stop();
    else if (m_active)
        m_inputTimeoutTimer.start();
    return true;
}

int TouchGestureRecognizer::inputTimeoutMilliseconds() const { return m_inputTimeoutMilliseconds; }

void TouchGestureRecognizer::processInputEvent(const TouchGestureRecognizer::InputEvent &event)
{
    switch (event.type) {
    case InputEventType::Pressed:
        handlePressed(event);
        break;
    case InputEventType::Moved:
        handleMoved(event);
        break;
    case InputEventType::Released:
        handleReleased(event);
        break;
    case InputEventType::Canceled:
        handleCanceled(event);
        break;
    }
}

void TouchGestureRecognizer::handlePressed(const InputEvent &event)
{
    if (m_active)
        cancelCurrentGesture(std::max(m_lastElapsedMs, ownElapsed()));
    else
        resetState();
    m_active = true;
    m_movedBeyondTolerance = false;
    m_startPosition = m_currentPosition = m_previousPosition = event.position;
    m_lastElapsedMs = event.elapsedMs;
    m_pressClock.start();
    m_longPressTimer.start();
    restartInputTimeout();
    emit gestureEventReady(makeGestureEvent(GestureType::Pressed, event.position, event.elapsedMs));
}

void TouchGestureRecognizer::handleMoved(const InputEvent &event)
{
    if (!m_active)
        return;
    m_previousPosition = m_currentPosition;
    m_currentPosition = event.position;
    m_lastElapsedMs = event.elapsedMs;
    restartInputTimeout();
    if (distanceFromStart(m_currentPosition) > m_tapMoveTolerance) {
        m_longPressTimer.stop();
        m_movedBeyondTolerance = true;
    } else if (!m_movedBeyondTolerance) {
        return;
    }
    emit gestureEventReady(makeGestureEvent(GestureType::Moved, m_currentPosition, event.elapsedMs));
}

void TouchGestureRecognizer::handleReleased(const InputEvent &event)
{
    if (!m_active)
        return;
    m_currentPosition = event.position;
    m_lastElapsedMs = event.elapsedMs;
    m_longPressTimer.stop();
    m_inputTimeoutTimer.stop();
    if (!m_longPressTriggered) {
        const double distance = distanceFromStart(event.position);
        if (!m_movedBeyondTolerance && distance <= m_tapMoveTolerance) {
            if (event.elapsedMs >= longPressMs) {
                m_longPressTriggered = true;
                emit gestureEventReady(makeGestureEvent(GestureType::LongPress, event.position, event.elapsedMs));
            } else {
                emit gestureEventReady(makeGestureEvent(GestureType::Tap, event.position, event.elapsedMs));
            }
        } else if (distance >= m_swipeMinimumDistance) {
            emit gestureEventReady(makeGestureEvent(GestureType::Swipe, event.position, event.elapsedMs));
        }
    }
    emit gestureEventReady(makeGestureEvent(GestureType::Released, event.position, event.elapsedMs));
    resetState();
}

void TouchGestureRecognizer::handleCanceled(const InputEvent &event)
{
    if (!m_active)
        return;
    if (!event.position.isNull()) {
        m_previousPosition = m_currentPosition;
        m_currentPosition = event.position;
    }
    qint64 duration = m_lastElapsedMs;
    if (event.elapsedMs > 0)
        duration = event.elapsedMs;
    else if (m_pressClock.isValid())
        duration = m_pressClock.elapsed();
    cancelCurrentGesture(duration);
}

void TouchGestureRecognizer::onLongPressTimeout()
{
    if (!m_active || m_longPressTriggered || distanceFromStart(m_currentPosition) > m_tapMoveTolerance)
        return;
    m_longPressTriggered = true;
    emit gestureEventReady(makeGestureEvent(GestureType::LongPress, m_currentPosition, longPressMs));
}

void TouchGestureRecognizer::cancelCurrentGesture(qint64 durationMs)
{
    if (!m_active)
        return;
    m_longPressTimer.stop();
    m_inputTimeoutTimer.stop();
    emit gestureEventReady(makeGestureEvent(GestureType::Canceled, m_currentPosition, durationMs));
    resetState();
}

void TouchGestureRecognizer::resetState()
{
    m_longPressTimer.stop();
    m_inputTimeoutTimer.stop();
    m_active = m_movedBeyondTolerance = m_longPressTriggered = false;
    m_startPosition = m_currentPosition = m_previousPosition = QPointF();
    m_lastElapsedMs = 0;
    m_pressClock.invalidate();
}

void TouchGestureRecognizer::restartInputTimeout()
{
    if (m_inputTimeoutMilliseconds > 0)
        m_inputTimeoutTimer.start(m_inputTimeoutMilliseconds);
}

qint64 TouchGestureRecognizer::ownElapsed() const { return m_pressClock.isValid() ? m_pressClock.elapsed() : 0; }

TouchGestureRecognizer::GestureEvent TouchGestureRecognizer::makeGestureEvent(GestureType type,
                                                                              const QPointF &position,
                                                                              qint64 durationMs) const
{
    GestureEvent event;
    event.type = type;
    event.startPosition = m_startPosition;
    event.previousPosition = m_previousPosition;
    event.currentPosition = position;
    event.delta = position - m_previousPosition;
    event.totalDelta = position - m_startPosition;
    event.durationMs = durationMs;
    event.distance = QLineF(m_startPosition, position).length();
    event.direction = type == GestureType::Swipe || type == GestureType::Moved ? detectSwipeDirection(event.totalDelta)
                                                                               : SwipeDirection::None;
    return event;
}

TouchGestureRecognizer::SwipeDirection TouchGestureRecognizer::detectSwipeDirection(const QPointF &delta) const
{
    if (std::abs(delta.x()) >= std::abs(delta.y()))
        return delta.x() >= 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return delta.y() >= 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

double TouchGestureRecognizer::distanceFromStart(const QPointF &position) const
{
    return QLineF(m_startPosition, position).length();
}
