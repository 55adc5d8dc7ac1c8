/*
 * Requests refreshes of canvas keys and counts the tryToUpdateChoosingLabelPixmap signals that
 * carry them out. A request only notes the key, and the event loop later emits the signal, so each
 * test waits with QTRY_COMPARE before it judges the result. The keys are built without a device or
 * a parent, since only the timing and the number of signals matter here.
 */
#include "keyscreenfollow.h"
#include "ovactioncanvaslabel.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The canvas copy's refresh after a key's device picture: once per key and refresh, after the caller
// is back in the loop, and never more often than every KeyScreenFollow::delayMs.
class TestKeyScreenFollow : public QObject
{
    Q_OBJECT

private slots:
    void loneChangeIsRefreshedOnceAfterTheCaller()
    {
        KeyScreenFollow follow;
        OVActionCanvasLabel first(nullptr, nullptr);
        OVActionCanvasLabel second(nullptr, nullptr);
        QSignalSpy firstRefreshed(&first, &OVActionCanvasLabel::tryToUpdateChoosingLabelPixmap);
        QSignalSpy secondRefreshed(&second, &OVActionCanvasLabel::tryToUpdateChoosingLabelPixmap);
        follow.request(&first);
        follow.request(&second);
        follow.request(&first);
        // Zero straight after three requests shows that nothing is refreshed from within request()
        // itself.
        QCOMPARE(firstRefreshed.count(), 0);
        QTRY_COMPARE(firstRefreshed.count(), 1);
        QCOMPARE(secondRefreshed.count(), 1);
        QCOMPARE(firstRefreshed.at(0).at(0).value<OVActionCanvasLabel *>(), &first);
        // Three whole delays leave time for a second refresh of the first key, which was asked for
        // twice, to show itself if it had been queued.
        QTest::qWait(3 * KeyScreenFollow::delayMs);
        QCOMPARE(firstRefreshed.count(), 1);
    }

    void changesCloseTogetherWaitForThePace()
    {
        // Each refresh asks for the next one at once, as a redraw within the refresh would.
        KeyScreenFollow follow;
        OVActionCanvasLabel key(nullptr, nullptr);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> refreshedAt;
        connect(&key, &OVActionCanvasLabel::tryToUpdateChoosingLabelPixmap, this, [&] {
            refreshedAt.append(clock.nsecsElapsed());
            // Stops the chain at five refreshes, which gives four gaps to measure.
            if (refreshedAt.size() < 5)
                follow.request(&key);
        });
        follow.request(&key);
        QTRY_COMPARE(refreshedAt.size(), 5);
        for (int i = 1; i < refreshedAt.size(); ++i) {
            const qint64 gap = refreshedAt.at(i) - refreshedAt.at(i - 1);
            // Times are in nanoseconds, and a gap may fall one millisecond short of delayMs, as
            // timers can fire slightly early.
            QVERIFY2(gap >= qint64(KeyScreenFollow::delayMs - 1) * 1000000,
                     qPrintable(QString("%1 us between two refreshes").arg(gap / 1000)));
        }
    }

    void keyGoneBeforeItsRefreshIsLeftOut()
    {
        KeyScreenFollow follow;
        auto gone = std::make_unique<OVActionCanvasLabel>(nullptr, nullptr);
        OVActionCanvasLabel kept(nullptr, nullptr);
        QSignalSpy keptRefreshed(&kept, &OVActionCanvasLabel::tryToUpdateChoosingLabelPixmap);
        follow.request(gone.get());
        follow.request(&kept);
        // Destroyed while its request is still pending, so the refresh has to pass over a key that
        // no longer exists and still reach the one after it.
        gone.reset();
        QTRY_COMPARE(keptRefreshed.count(), 1);
    }
};

ORVANE_TEST_MAIN(TestKeyScreenFollow)
#include "tst_keyscreenfollow.moc"
