/*
 * Checks what an OVDeviceDisplayWidget writes to its attached TCP client. The tests build a view
 * for a model, initialise it with its own device UUID and use a SocketPair: programSide() is the
 * socket given to the view, and peer() reads what arrives at the other end. Lines sent on
 * attaching are read off first where a test counts later ones. The tests move from the greeting
 * and single messages to missing, replaced and deleted clients, and end with TcpFlushHold and
 * lines too large for one write.
 */
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "tcpflushhold.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testkeyaction.h"

#include <QJsonDocument>

namespace {
// Gives one entry per line, in order. A line that is not a JSON object with an event string
// becomes an empty string, so it still takes its place and makes a list comparison fail.
QStringList eventsOf(const QList<QByteArray> &lines)
{
    QStringList events;
    for (const QByteArray &line : lines)
        events.append(QJsonDocument::fromJson(line).object().value("event").toString());
    return events;
}
}

class TestTestDeviceView : public QObject
{
    Q_OBJECT

private slots:
    void attachingGreetsThenSendsTheDisplay_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("events");
        // Both rows end in two setImage events because the test places an action on two keys; the
        // rows differ only in whether a clear comes before the pictures.
        QTest::newRow("ordinary model") << "Orvane[TavrikSV3]"
                                        << QStringList{"passHello", "clearAllDisplay", "setImage", "setImage"};
        QTest::newRow("keyboard group: no clearAllDisplay") << "SibrowProEU"
                                                            << QStringList{"passHello", "setImage", "setImage"};
    }

    void attachingGreetsThenSendsTheDisplay()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, events);
        OVDeviceDisplayWidget view(model, "");
        view.initWidget(view.getCurrentDeviceUUID());
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        QVERIFY(keys.size() >= 3);
        placeAction(keys[0], "com.example.tcpdevice.action", "act-first");
        // Key 1 is passed over on purpose: with a gap between the two actions, the location check
        // on the last line tells the key's own location from a running count of the pictures sent.
        placeAction(keys[2], "com.example.tcpdevice.action", "act-third");
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        QCOMPARE(view.getCurrentTcpClient(), pair.programSide());
        const QList<QByteArray> lines = pair.peer().linesWithin(300);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first(), QByteArray(R"({"event":"passHello"})"));
        // QCOMPARE leaves the test on a mismatch, so the lookups below can rely on a setImage
        // being in the list and on the last line being one.
        QCOMPARE(eventsOf(lines), events);

        // The key images: context, event, payload in this order; location and the record in Base64.
        const QJsonObject first = QJsonDocument::fromJson(lines[events.indexOf("setImage")]).object();
        QCOMPARE(first.value("context").toString(), QString("act-first"));
        QCOMPARE(first.value("payload").toObject().value("actionLocation").toInt(), keys[0]->getLocation());
        QVERIFY(!QByteArray::fromBase64(first.value("payload").toObject().value("image").toString().toUtf8()).isEmpty());
        // A parsed QJsonObject no longer shows the order in which its members were sent, so the
        // order is checked on the raw bytes.
        const QByteArray keyOrder = R"({"context":"act-first","event":"setImage","payload":{"actionLocation":)";
        QVERIFY(lines[events.indexOf("setImage")].startsWith(keyOrder));
        const QJsonObject third = QJsonDocument::fromJson(lines.last()).object();
        QCOMPARE(third.value("context").toString(), QString("act-third"));
        QCOMPARE(third.value("payload").toObject().value("actionLocation").toInt(), keys[2]->getLocation());
    }

    void setImageLine()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        // Reads off the lines sent on attaching, so that the first readLine() below gets the
        // setImage line.
        pair.peer().linesWithin(100);
        // The quotes in the context must arrive escaped, and the picture text goes into the line
        // unchanged. The arguments 7 and 9 leave no trace in the expected line.
        view.onSetImage("ctx \"1\"", 3, 7, 9, "QUJD");
        view.onRefrushDisplay();
        view.clearAllDisplay();
        const QByteArray expected =
            "{\"context\":\"ctx \\\"1\\\"\",\"event\":\"setImage\",\"payload\":{\"actionLocation\":3,\"image\":\"QUJD\"}}";
        QCOMPARE(pair.peer().readLine(), expected);
        QCOMPARE(pair.peer().readLine(), QByteArray(R"({"event":"refreshDisplay"})"));
        QCOMPARE(pair.peer().readLine(), QByteArray(R"({"event":"clearAllDisplay"})"));
    }

    void aKeysOwnRedrawReachesTheClientWhileAttached()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        // The key is redrawn directly, with no call on the view, so this covers the path from a
        // key to the client of its view.
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().at(1);
        placeAction(key, "com.example.tcpdevice.action", "act-redraw");
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        pair.peer().linesWithin(100);
        // Each send is a line, the same picture again too.
        key->sendThisPixmap();
        key->sendThisPixmap();
        const QList<QByteArray> lines = pair.peer().linesWithin(100);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last(), lines.first());
        const QJsonObject message = QJsonDocument::fromJson(lines.first()).object();
        QCOMPARE(message.value("event").toString(), QString("setImage"));
        QCOMPARE(message.value("context").toString(), QString("act-redraw"));
        QCOMPARE(message.value("payload").toObject().value("actionLocation").toInt(), key->getLocation());

        // From here the view has no client. None of the five sends that follow may produce a line,
        // whether they start at the key or at the view.
        view.onTcpClientDisconnected();
        QVERIFY(!view.getCurrentTcpClient());
        key->sendThisPixmap();
        view.clearAllDisplay();
        view.onRefrushDisplay();
        view.onSetImage("x", 1, 0, 0, "QQ==");
        view.refreshDisplay();
        QVERIFY(pair.peer().linesWithin(200).isEmpty());
    }

    void nothingIsSentWithoutAClient()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        placeAction(view.getActionCanvasLabelList().first(), "com.example.tcpdevice.action", "act");
        // A connected test device that the view was never given.
        SocketPair unattached;
        // Without a working pair the silence checked at the end would prove nothing.
        QVERIFY(unattached.programSide());
        QVERIFY(!view.getCurrentTcpClient());
        view.clearAllDisplay();
        view.onSetImage("x", 1, 0, 0, "QQ==");
        view.onRefrushDisplay();
        view.sendDataToTcpClient("{}");
        view.refreshDisplay();
        view.getActionCanvasLabelList().first()->sendThisPixmap();
        QVERIFY(unattached.peer().linesWithin(200).isEmpty());
    }

    void aSecondClientReplacesTheFirst()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        SocketPair first;
        SocketPair second;
        view.onTcpClientConnected(first.programSide(), "0x6603", "0x1014", "T-1");
        QCOMPARE(first.peer().readLine(), QByteArray(R"({"event":"passHello"})"));
        // Empties the first peer, so that the check for silence further down sees only what was
        // written after the second client took over.
        first.peer().linesWithin(50);
        view.onTcpClientConnected(second.programSide(), "0x6603", "0x1014", "T-2");
        QCOMPARE(view.getCurrentTcpClient(), second.programSide());
        QCOMPARE(second.peer().readLine(), QByteArray(R"({"event":"passHello"})"));
        view.onRefrushDisplay();
        // The second peer was not emptied after its greeting and still has the clearAllDisplay
        // from attaching ahead of this event, so the test waits for the event by name instead of
        // reading the next line.
        QCOMPARE(second.peer().waitForEvent("refreshDisplay").value("event").toString(), QString("refreshDisplay"));
        QVERIFY(first.peer().linesWithin(100).isEmpty());
        // Being replaced only ends the writing: the view must leave the first socket connected.
        QCOMPARE(first.programSide()->state(), QAbstractSocket::ConnectedState);
    }

    void aDeletedSocketIsNotWrittenTo()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        placeAction(view.getActionCanvasLabelList().first(), "com.example.tcpdevice.action", "act");
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        QCOMPARE(pair.peer().readLine(), QByteArray(R"({"event":"passHello"})"));
        pair.peer().linesWithin(100);
        // The socket goes away without onTcpClientDisconnected() being called, so the view has to
        // notice the deletion by itself and report no client.
        delete pair.programSide();
        QVERIFY(!view.getCurrentTcpClient());
        view.clearAllDisplay();
        view.refreshDisplay();
        view.getActionCanvasLabelList().first()->sendThisPixmap();
        QVERIFY(pair.peer().linesWithin(200).isEmpty());
    }

    // A press holds the device's lines back while its plugin event leaves: they wait
    // until the outermost hold ends, then arrive in the order written.
    void heldLinesLeaveInOrderWhenTheLastHoldEnds()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        pair.peer().linesWithin(100);
        view.onRefrushDisplay();
        // No event loop has run since the call, so zero here means that without a hold the line
        // leaves Qt's buffer within the call itself.
        QCOMPARE(pair.programSide()->bytesToWrite(), 0);
        {
            const TcpFlushHold outer;
            {
                const TcpFlushHold inner;
                view.onSetImage("held", 2, 0, 0, "QQ==");
                view.onRefrushDisplay();
            }
            // The inner hold has ended but the outer one has not, so this line must wait as well.
            // Of the four lines written so far, the peer may see only the refreshDisplay from
            // before the holds.
            view.clearAllDisplay();
            QCOMPARE(eventsOf(pair.peer().linesWithin(50)), QStringList({"refreshDisplay"}));
        }
        // Checked before the peer reads, so the end of the outer hold must itself have pushed the
        // lines out.
        QCOMPARE(pair.programSide()->bytesToWrite(), 0);
        QCOMPARE(eventsOf(pair.peer().linesWithin(200)), QStringList({"setImage", "refreshDisplay", "clearAllDisplay"}));

        // A socket gone while held is skipped.
        {
            const TcpFlushHold hold;
            view.onRefrushDisplay();
            // The hold outlives the socket it has a waiting line for, so its end, at the closing
            // brace, must cope with a socket that no longer exists.
            delete pair.programSide();
        }
        QVERIFY(!view.getCurrentTcpClient());
    }

    // A picture bigger than the kernel takes at once still arrives whole, and the lines after it
    // follow it, held or not.
    void aLineTheKernelCannotTakeAtOnceArrivesWholeAndInOrder()
    {
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "");
        view.initWidget(view.getCurrentDeviceUUID());
        SocketPair pair;
        view.onTcpClientConnected(pair.programSide(), "0x6603", "0x1014", "T-1");
        pair.peer().linesWithin(100);
        // 16 MiB, 16,777,216 characters, is meant to exceed what the socket accepts in one write,
        // so a remainder stays buffered when the next line is written.
        const QByteArray picture = QByteArray(16 * 1024 * 1024, 'A');
        view.onSetImage("big", 1, 0, 0, picture);
        view.onRefrushDisplay();
        {
            const TcpFlushHold hold;
            // The first picture may still be partly unsent when this hold begins, so held lines
            // have to queue behind an unfinished one.
            view.onSetImage("big-held", 2, 0, 0, picture);
            view.clearAllDisplay();
        }
        QList<QByteArray> lines;
        // The rest of a picture can only leave as the peer takes data in, hence the generous limit
        // for each of the four lines.
        for (int i = 0; i < 4; ++i)
            lines.append(pair.peer().readLine(20000));
        QCOMPARE(eventsOf(lines), QStringList({"setImage", "refreshDisplay", "setImage", "clearAllDisplay"}));
        for (const int index : {0, 2}) {
            const QJsonObject payload = QJsonDocument::fromJson(lines[index]).object().value("payload").toObject();
            QCOMPARE(payload.value("image").toString().size(), picture.size());
        }
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
ORVANE_TEST_MAIN(TestTestDeviceView)
#include "tst_testdeviceview.moc"
