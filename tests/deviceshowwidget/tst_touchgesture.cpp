/*
 * The gesture tests push hand-made samples through processInputEvent, collect what
 * gestureEventReady emits and compare types, positions, directions and durations. The table of
 * sequences depends only on the time stamps in the samples, while the long press, time-out and
 * queued delivery tests wait on a running event loop. Listening has to start before feeding,
 * because a signal emitted earlier is lost. The settings test sends no samples and checks that a
 * refused value leaves the default in place.
 */
#include "testenvironment.h"
#include "testtime.h"
#include "touchgesturerecognizer.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

// Touch samples become gestures: taps, long presses, swipes, cancels and the settings' limits.

using R = TouchGestureRecognizer;
using Type = R::InputEventType;
using G = R::GestureType;
using D = R::SwipeDirection;
// Lets the sample list serve as a data column, since addColumn and QFETCH find its type through
// the meta-type system.
Q_DECLARE_METATYPE(QList<R::InputEvent>)

namespace {
R::InputEvent sample(Type type, double x, double y, qint64 ms = 0) { return R::InputEvent{type, QPointF(x, y), ms}; }

// Reduces the events to their types, so one comparison catches a missing, extra or misplaced
// gesture.
QList<G> typesOf(const QList<R::GestureEvent> &events)
{
    QList<G> types;
    for (const R::GestureEvent &event : events)
        types.append(event.type);
    return types;
}
}

class TestTouchGesture : public QObject
{
    Q_OBJECT

private:
    // Shared by the test functions and data rows, which run on one object, so listen() has to
    // empty it first.
    QList<R::GestureEvent> m_events;

    // Samples go in back to back with no event loop between them; their ms values are stamps, not
    // real waiting.
    void feed(R &recognizer, const QList<R::InputEvent> &samples)
    {
        for (const R::InputEvent &event : samples)
            recognizer.processInputEvent(event);
    }
    // Call once per recognizer: a second call adds a second connection and records each event
    // twice. Both objects live in one thread, so the lambda runs during the emit.
    void listen(R &recognizer)
    {
        m_events.clear();
        connect(&recognizer, &R::gestureEventReady, this, [this](const R::GestureEvent &event) { m_events.append(event); });
    }

private slots:
    void sequences_data()
    {
        QTest::addColumn<QList<R::InputEvent>>("samples");
        QTest::addColumn<QList<G>>("gestures");
        // Compared only for Swipe events, so D::None in the rows without a swipe is a filler.
        QTest::addColumn<D>("direction");
        // The device view's tolerance 20 and swipe distance 45.
        QTest::newRow("tap at exactly the tolerance")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 50), sample(Type::Released, 120, 50, 80)}
            << QList<G>{G::Pressed, G::Tap, G::Released} << D::None;
        // 120.5 - 100 = 20.5 is over the tolerance of 20 but short of the 45 for a swipe, so only
        // the release is reported.
        QTest::newRow("just past the tolerance is no tap")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 50), sample(Type::Released, 120.5, 50, 80)}
            << QList<G>{G::Pressed, G::Released} << D::None;
        // No event loop runs between the samples, so this long press has to come from the
        // release's stamp of 650 and not from a timer.
        QTest::newRow("late release within the tolerance is a long press")
            << QList<R::InputEvent>{sample(Type::Pressed, 10, 10), sample(Type::Released, 12, 10, 650)}
            << QList<G>{G::Pressed, G::LongPress, G::Released} << D::None;
        QTest::newRow("swipe at exactly 45 to the left")
            << QList<R::InputEvent>{sample(Type::Pressed, 300, 80), sample(Type::Moved, 270, 80, 20),
                                    sample(Type::Released, 255, 80, 40)}
            << QList<G>{G::Pressed, G::Moved, G::Swipe, G::Released} << D::Left;
        // Both axes move 40, which alone is under 45; the swipe counts only because the distance
        // combines them, about 56.6 in a straight line.
        QTest::newRow("a tie goes horizontal")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 100), sample(Type::Moved, 140, 60, 20),
                                    sample(Type::Released, 140, 60, 40)}
            << QList<G>{G::Pressed, G::Moved, G::Swipe, G::Released} << D::Right;
        // Screen y grows downwards, so going from 150 to 60 is up; the sideways drift of 2 does
        // not matter.
        QTest::newRow("swipe up")
            << QList<R::InputEvent>{sample(Type::Pressed, 500, 150), sample(Type::Moved, 500, 100, 20),
                                    sample(Type::Released, 502, 60, 40)}
            << QList<G>{G::Pressed, G::Moved, G::Swipe, G::Released} << D::Up;
        // Once the 40 step has passed the tolerance, the step back to 101 is still reported as
        // Moved, and releasing at the start point does not restore the tap.
        QTest::newRow("moved away and back is no tap")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 50), sample(Type::Moved, 140, 50, 20),
                                    sample(Type::Moved, 101, 50, 40), sample(Type::Released, 100, 50, 60)}
            << QList<G>{G::Pressed, G::Moved, G::Moved, G::Released} << D::None;
        QTest::newRow("moves within the tolerance make no events")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 50), sample(Type::Moved, 110, 50, 20),
                                    sample(Type::Released, 100, 50, 60)}
            << QList<G>{G::Pressed, G::Tap, G::Released} << D::None;
        // The cancel has to come before the new Pressed, so a listener never sees two touches open
        // at once.
        QTest::newRow("a re-press cancels the touch before")
            << QList<R::InputEvent>{sample(Type::Pressed, 100, 50), sample(Type::Pressed, 400, 50)}
            << QList<G>{G::Pressed, G::Canceled, G::Pressed} << D::None;
        QTest::newRow("samples while idle are ignored")
            << QList<R::InputEvent>{sample(Type::Moved, 100, 50), sample(Type::Released, 100, 50),
                                    sample(Type::Canceled, 100, 50)}
            << QList<G>{} << D::None;
    }

    void sequences()
    {
        QFETCH(QList<R::InputEvent>, samples);
        QFETCH(QList<G>, gestures);
        QFETCH(D, direction);
        R recognizer;
        QVERIFY(recognizer.setTapMoveTolerance(20.0));
        QVERIFY(recognizer.setSwipeMinimumDistance(45.0));
        listen(recognizer);
        feed(recognizer, samples);
        QCOMPARE(typesOf(m_events), gestures);
        for (const R::GestureEvent &event : std::as_const(m_events)) {
            if (event.type == G::Swipe)
                QCOMPARE(event.direction, direction);
        }
    }

    void cancelKeepsTheLastPositionAndTakesItsOwnTime()
    {
        R recognizer;
        listen(recognizer);
        // The cancel sample has position (0, 0) and stamp 0, earlier than the move at 30; the
        // event must still report the move's position and no negative duration.
        feed(recognizer, {sample(Type::Pressed, 100, 50), sample(Type::Moved, 160, 70, 30), sample(Type::Canceled, 0, 0)});
        QCOMPARE(m_events.last().type, G::Canceled);
        QCOMPARE(m_events.last().currentPosition, QPointF(160, 70));
        QVERIFY(m_events.last().durationMs >= 0);
        // This cancel brings its own position and stamp, and both are used: 321 - 0 = 321.
        feed(recognizer, {sample(Type::Pressed, 100, 50), sample(Type::Canceled, 130, 50, 321)});
        QCOMPARE(m_events.last().currentPosition, QPointF(130, 50));
        QCOMPARE(m_events.last().durationMs, 321);
    }

    void longPressByTheTimer()
    {
        R recognizer;
        QVERIFY(recognizer.setTapMoveTolerance(20.0));
        listen(recognizer);
        feed(recognizer, {sample(Type::Pressed, 100, 50), sample(Type::Moved, 110, 55, 100)});
        // Two events are Pressed and LongPress: the move of (10, 5), about 11.2 long, stays within
        // 20 and adds none.
        QVERIFY(QTest::qWaitFor([&] { return m_events.size() == 2; }, testTime(3000)));
        QCOMPARE(m_events.last().type, G::LongPress);
        // The stamps fed so far end at 100, so 650 is the nominal long press time, not a measured
        // one, and can be compared exactly.
        QCOMPARE(m_events.last().durationMs, 650);
        // The position follows the last move even though that move made no event.
        QCOMPARE(m_events.last().currentPosition, QPointF(110, 55));
        // After the long press a long movement releases with no swipe.
        feed(recognizer, {sample(Type::Moved, 400, 55, 900), sample(Type::Released, 400, 55, 950)});
        QCOMPARE(typesOf(m_events), (QList<G>{G::Pressed, G::LongPress, G::Moved, G::Released}));
    }

    void silentTouchIsCancelledByTheTimeOut()
    {
        R recognizer;
        QVERIFY(recognizer.setInputTimeoutMilliseconds(700));
        listen(recognizer);
        feed(recognizer, {sample(Type::Pressed, 100, 50), sample(Type::Moved, 200, 50, 10)});
        // Checks the last event instead of a count, so the wait does not depend on how many
        // gestures precede the cancel.
        QVERIFY(QTest::qWaitFor([&] { return !m_events.isEmpty() && m_events.last().type == G::Canceled; },
                                testTime(5000)));
        QCOMPARE(m_events.last().currentPosition, QPointF(200, 50));
    }

    void settings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("time-out 0 (none)") << "timeout" << 0.0 << true;
        // The long press takes 650 ms, so a time-out is accepted only if it is longer, or 0.
        QTest::newRow("time-out 650 refused") << "timeout" << 650.0 << false;
        QTest::newRow("time-out 651") << "timeout" << 651.0 << true;
        QTest::newRow("time-out negative") << "timeout" << -1.0 << false;
        QTest::newRow("tolerance NaN") << "tolerance" << nan << false;
        QTest::newRow("tolerance infinite") << "tolerance" << inf << false;
        QTest::newRow("tolerance negative") << "tolerance" << -1.0 << false;
        // Each row starts from a fresh recognizer with tolerance 12 and swipe distance 45; the
        // tolerance must stay strictly below the distance, so equality is refused from either
        // side.
        QTest::newRow("tolerance equal to the swipe distance") << "tolerance" << 45.0 << false;
        QTest::newRow("tolerance 20") << "tolerance" << 20.0 << true;
        QTest::newRow("swipe NaN") << "swipe" << nan << false;
        QTest::newRow("swipe equal to the tolerance") << "swipe" << 12.0 << false;
        QTest::newRow("swipe 45") << "swipe" << 45.0 << true;
    }

    void settings()
    {
        QFETCH(QString, setting);
        QFETCH(double, value);
        QFETCH(bool, accepted);
        R recognizer;
        if (setting == "timeout") {
            // The cast loses nothing, as the time-out rows hold whole numbers; NaN and infinity
            // appear only in rows for the other setters.
            QCOMPARE(recognizer.setInputTimeoutMilliseconds(int(value)), accepted);
            QCOMPARE(recognizer.inputTimeoutMilliseconds(), accepted ? int(value) : 2000);
        } else if (setting == "tolerance") {
            QCOMPARE(recognizer.setTapMoveTolerance(value), accepted);
            QCOMPARE(recognizer.tapMoveTolerance(), accepted ? value : 12.0);
        } else {
            QCOMPARE(recognizer.setSwipeMinimumDistance(value), accepted);
            QCOMPARE(recognizer.swipeMinimumDistance(), accepted ? value : 45.0);
        }
    }

    void queuedDeliveryKeepsTheValues()
    {
        R recognizer;
        QList<R::GestureEvent> received;
        // Declared after the list, so it is destroyed first and its connection ends before the
        // list goes away.
        QObject receiver;
        connect(&recognizer, &R::gestureEventReady, &receiver,
                [&received](const R::GestureEvent &event) { received.append(event); }, Qt::QueuedConnection);
        feed(recognizer, {sample(Type::Pressed, 300, 80), sample(Type::Moved, 250, 90, 20),
                          sample(Type::Released, 200, 90, 40)});
        // Queued calls wait for the event loop, so nothing may have arrived yet.
        QVERIFY(received.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return received.size() == 4; }, testTime(2000)));
        // The order is Pressed, Moved, Swipe, Released, which puts the swipe at index 2.
        const R::GestureEvent &swipe = received.at(2);
        QCOMPARE(swipe.type, G::Swipe);
        QCOMPARE(swipe.direction, D::Left);
        QCOMPARE(swipe.startPosition, QPointF(300, 80));
        // Release minus press: 200 - 300 = -100 and 90 - 80 = 10.
        QCOMPARE(swipe.totalDelta, QPointF(-100, 10));
        QCOMPARE(swipe.durationMs, 40);
        // The lookup by name succeeds only if the type is registered under its full,
        // class-qualified name.
        QCOMPARE(QMetaType::fromName("TouchGestureRecognizer::GestureEvent"), QMetaType::fromType<R::GestureEvent>());
    }
};

ORVANE_TEST_MAIN(TestTouchGesture)
#include "tst_touchgesture.moc"
