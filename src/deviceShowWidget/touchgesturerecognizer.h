#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>

// Turns raw touch samples (press, move, release, cancel) into gestures: press, move, tap, long press,
// swipe, release and cancel. Knows nothing of devices or widgets; GUI thread only.
class TouchGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum class InputEventType { Pressed = 0, Moved = 1, Released = 2, Canceled = 3 };
    Q_ENUM(InputEventType)
    enum class GestureType { Pressed = 0, Moved = 1, Tap = 2, LongPress = 3, Swipe = 4, Released = 5, Canceled = 6 };
    Q_ENUM(GestureType)
    enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    Q_ENUM(SwipeDirection)

    // One touch sample; elapsedMs counts from the press as the sender counts it.
    struct InputEvent
    {
        InputEventType type = InputEventType::Pressed;
        QPointF position;
        qint64 elapsedMs = 0;
    };
    // One recognised gesture; direction is set for Moved and Swipe only.
    struct GestureEvent
    {
        GestureType type = GestureType::Tap;
        SwipeDirection direction = SwipeDirection::None;
        QPointF startPosition;
        QPointF currentPosition;
        QPointF previousPosition;
        QPointF delta;
        QPointF totalDelta;
        qint64 durationMs = 0;
        double distance = 0;
    };

    static constexpr int longPressMs = 650;

    explicit TouchGestureRecognizer(QObject *parent = nullptr);

    // Refused (false, nothing changes) unless finite, not negative and below the swipe distance.
    bool setTapMoveTolerance(double tolerance);
    double tapMoveTolerance() const;
    // Refused unless finite and above the tap tolerance.
    bool setSwipeMinimumDistance(double distance);
    double swipeMinimumDistance() const;
    // 0 (no time-out) or above the long-press time; others are refused.
    bool setInputTimeoutMilliseconds(int milliseconds);
    int inputTimeoutMilliseconds() const;

public slots:
    void processInputEvent(const TouchGestureRecognizer::InputEvent &event);

signals:
    void gestureEventReady(const TouchGestureRecognizer::GestureEvent &event);

private:
    void handlePressed(const InputEvent &event);
    void handleMoved(const InputEvent &event);
    void handleReleased(const InputEvent &event);
    void handleCanceled(const InputEvent &event);
    void onLongPressTimeout();
    void cancelCurrentGesture(qint64 durationMs);
    void resetState();
    void restartInputTimeout();
    qint64 ownElapsed() const;
    GestureEvent makeGestureEvent(GestureType type, const QPointF &position, qint64 durationMs) const;
    SwipeDirection detectSwipeDirection(const QPointF &delta) const;
    double distanceFromStart(const QPointF &position) const;

    bool m_active = false;
    bool m_movedBeyondTolerance = false;
    bool m_longPressTriggered = false;
    QPointF m_startPosition;
    QPointF m_currentPosition;
    QPointF m_previousPosition;
    QTimer m_longPressTimer;
    QTimer m_inputTimeoutTimer;
    QElapsedTimer m_pressClock;
    qint64 m_lastElapsedMs = 0;
    double m_tapMoveTolerance = 12.0;
    double m_swipeMinimumDistance = 45.0;
    int m_inputTimeoutMilliseconds = 2000;
};

Q_DECLARE_METATYPE(TouchGestureRecognizer::InputEvent)
Q_DECLARE_METATYPE(TouchGestureRecognizer::GestureEvent)
