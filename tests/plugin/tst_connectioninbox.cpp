#include "connectioninbox.h"
#include "testenvironment.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

// The inbox the plugin server reads its connections' messages through: lone messages at once,
// bursts spread over turns of the loop, always in the order each connection sent them.
class TestConnectionInbox : public QObject
{
    Q_OBJECT

    static constexpr int perPass = 3;

    // One turn of a real loop: the turn ends when the loop would wait.
    static void turnTheLoop()
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }

private slots:
    void messagesAtOnceAndInTurns()
    {
        QWebSocket first, second;
        QStringList handled;
        ConnectionInbox *inbox = nullptr;
        ConnectionInbox box(perPass, [&](QPointer<QWebSocket> socket, const QString &message) {
            handled << (socket == &first ? "1:" : "2:") + message;
            // A message that arrives while one is handled waits its turn.
            if (message == "nested")
                inbox->add(&second, "after nested");
        });
        inbox = &box;
        turnTheLoop();

        box.add(&first, "lone");
        QCOMPARE(handled, QStringList{"1:lone"});

        handled.clear();
        turnTheLoop();
        for (const QString message : {"a", "b", "c", "d", "e"})
            box.add(&first, message);
        box.add(&second, "x");
        // The burst fills the turn's budget; the rest waits for the next pass, behind it.
        QCOMPARE(handled, QStringList({"1:a", "1:b", "1:c"}));
        QCOMPARE(box.heldCount(), 3);
        QTRY_COMPARE(box.heldCount(), 0);
        QCOMPARE(handled, QStringList({"1:a", "1:b", "1:c", "1:d", "1:e", "2:x"}));

        handled.clear();
        turnTheLoop();
        box.add(&first, "nested");
        QCOMPARE(handled, QStringList{"1:nested"});
        QTRY_COMPARE(handled, QStringList({"1:nested", "2:after nested"}));
    }
};

ORVANE_TEST_MAIN(TestConnectionInbox)
#include "tst_connectioninbox.moc"
