/*
 * Takes one observer through sleep, wake, lock, unlock and stop while the mock plays the system
 * side. The environment is set before the observer exists, and the mock's list of inhibitors shows
 * when the observer is holding sleep back.
 */
#include "logindmock.h"
#include "logindobserver.h"
#include "testenvironment.h"

#include <QSignalSpy>

// The session observer against python3-dbusmock's logind on a private bus.
class TestLogindObserver : public QObject
{
    Q_OBJECT

private:
    LogindMock m_logind;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_logind.start(), qPrintable(m_logind.errorText()));
        // Read by Qt when the system bus is first used.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_logind.address());
        qputenv("XDG_SESSION_ID", m_logind.sessionId().toUtf8());
    }

    void sleepWakeAndLockAreReported()
    {
        LogindObserver observer;
        QSignalSpy sleeping(&observer, &SystemEventObserver::systemWillSleep);
        QSignalSpy woken(&observer, &SystemEventObserver::systemDidWake);
        QSignalSpy locked(&observer, &SystemEventObserver::screenLocked);
        QSignalSpy unlocked(&observer, &SystemEventObserver::screenUnlocked);
        QVERIFY(observer.start());
        QTRY_COMPARE(m_logind.inhibitors().size(), 1);
        QVERIFY(m_logind.inhibitors().first().startsWith("sleep "));
        QVERIFY(m_logind.inhibitors().first().endsWith(" delay"));

        QVERIFY(m_logind.prepareForSleep(true));
        QVERIFY(sleeping.wait(5000));
        // Gives up the delay lock, which is what lets logind go on to sleep, so the list empties.
        observer.allowSleep();
        QTRY_COMPARE(m_logind.inhibitors().size(), 0);

        QVERIFY(m_logind.prepareForSleep(false));
        QVERIFY(woken.wait(5000));
        // The lock is taken afresh after waking; without it the next sleep would not be delayed.
        QTRY_COMPARE(m_logind.inhibitors().size(), 1);

        QVERIFY(m_logind.lockSession());
        QVERIFY(locked.wait(5000));
        QVERIFY(m_logind.unlockSession());
        QVERIFY(unlocked.wait(5000));
        QCOMPARE(sleeping.size(), 1);
        QCOMPARE(woken.size(), 1);
        QCOMPARE(locked.size(), 1);

        observer.stop();
        QTRY_COMPARE(m_logind.inhibitors().size(), 0);
        QVERIFY(m_logind.lockSession());
        // A signal that must not come can only be waited out. The count below still includes the
        // one lock from before the stop.
        QTest::qWait(300);
        QCOMPARE(locked.size(), 1);
    }
};

ORVANE_TEST_MAIN(TestLogindObserver)
#include "tst_logindobserver.moc"
