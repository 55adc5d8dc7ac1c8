/*
 * Drives one canvas with an attached TavrikV3 view through WebSocket peers and checks which
 * records come out at the view's recording back end. The setup runs once: plugin a gets key 0,
 * plugin b gets key 1, and a listener on the back end files each command record with its arrival
 * time. A typical test sends JSON from a peer, waits in settle() until the server has worked
 * through it, then compares commands() or the recorded key pictures. Only the command list is
 * emptied between tests, so picture checks compare a count taken before a step with one taken
 * after it. Keyboard and device-page tests attach further devices to the same canvas or start page
 * peers of their own.
 */
#include "canvaspluginwiring.h"
#include "hotkeykeyvaluehandler.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "pluginserverfixture.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "triggerkeyqueue.h"
#include "utilities.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QTimer>
#include <QUuid>

// Device commands that real plugin and device-page peers send over the plugin server's WebSocket,
// as the recording back end of a real view receives them.

namespace {
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
// Together with the model name this finds the view again, in key(), in deviceId() and in the link
// a device page asks for.
const QString serial = QStringLiteral("SN-C");

// Folder name, manifest and action UUID share the stem made from the tag, so "cmda" gives
// com.test.cmda.ovPlugin and com.test.cmda.action. A tag that differs between the helpers would
// leave a key without its plugin.
QString pluginFolder(const QString &tag)
{
    return Utilities::getAppDataLocation() + "/plugins/com.test." + tag + ".ovPlugin";
}

QJsonObject manifest(const QString &tag)
{
    return QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", "com.test." + tag + ".action"}}}}};
}

// Puts the plugin on disk and into the plugin manager with the same manifest. Returns false, with
// nothing registered, when the manifest file cannot be opened, which is also how a folder that
// could not be made shows up.
bool filePlugin(const QString &tag)
{
    QDir().mkpath(pluginFolder(tag));
    QFile file(pluginFolder(tag) + "/manifest.json");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(manifest(tag)).toJson());
    file.close();
    OVPluginManager::instance()->addUserPlugin("com.test." + tag + ".ovPlugin", manifest(tag));
    return true;
}

// Each call makes a fresh ActionID, so two keys given the same action UUID are still two separate
// actions.
void giveAction(OVActionCanvasLabel *key, const QString &actionUUID)
{
    ActionData action;
    action.UUID = actionUUID;
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", ""}}};
    key->setActionData(action, false);
}

// The four fields are present even when a caller has no use for one: commands addressed by device
// or sent by a page pass an empty context and action.
QJsonObject command(const QString &event, const QString &context, const QString &action,
                    const QJsonObject &payload)
{
    return QJsonObject{{"event", event}, {"context", context}, {"action", action}, {"payload", payload}};
}

// A PNG of one colour.
QByteArray png(const QSize &size, const QColor &color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array holds the complete PNG once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One press (downUp 1) or release (downUp 0), wrapped in an array of its own. Callers that build a
// longer list take first() from it, because appending the array itself would nest it.
QJsonArray keyEvent(int key, bool down)
{
    return QJsonArray{QJsonObject{{"key", key}, {"downUp", down ? 1 : 0}}};
}
}

// One canvas, one device and two plugin peers serve all tests, so a test that changes shared state
// such as full screen or the selected model has to put it back for those after it.
class TestCanvasDeviceCommands : public QObject
{
    Q_OBJECT

private:
    // Exists before initTestCase attaches the device, so that the new view's back end can be
    // picked up as backends.last().
    RecordingFactory m_factory;
    OVActionCanvasWidget *m_canvas = nullptr;
    TestPlugin m_a; // owns key 0
    TestPlugin m_b; // owns key 1
    // When the back end received each command record, by the GUI clock.
    QElapsedTimer m_clock;
    // Milliseconds since m_clock started, paired with the payload. The times are used by the
    // pacing check; the other tests go through commands().
    QList<QPair<qint64, QByteArray>> m_commands;
    // Kept from the moment the TavrikV3 attaches, because backends.last() moves on as soon as a
    // test attaches another device.
    RecordingDeviceBackend *m_device = nullptr;

    // Looks the key up anew on each call. The index has to be within the view's key list, as at()
    // does not accept one outside it.
    OVActionCanvasLabel *key(int index) const { return m_canvas->getDeviceActionCanvasLabel("TavrikV3", serial).at(index); }
    QString deviceId() const { return Utilities::getDeviceInfo("TavrikV3", serial).value("id").toString(); }

    // Commands of one connection are handled in order: once this answer is there, the earlier ones ran.
    void settle(PluginPeerProcess &peer)
    {
        // Counts the answers already received, since a peer may have been settled before; only one
        // more than that proves that this request was answered.
        const int before = int(peer.receivedEvents("didReceiveGlobalSettings").size());
        // The context is the uuid of the sending plugin. A peer other than a's is taken to be b's,
        // so settle() is not meant for device pages or for a plugin a test starts itself.
        peer.send(QJsonObject{{"event", "getGlobalSettings"}, {"context", &peer == m_a.peer.get() ? m_a.uuid : m_b.uuid}});
        QVERIFY(peer.waitForEvent("didReceiveGlobalSettings", before + 1));
        QTest::qWait(50); // the device's write thread hands the records over
    }

    // The pictures the device received for key 1.
    int picturesOfKey1() const
    {
        // Counts from the back end's whole record, which init() does not reset, so the number
        // means something only against an earlier one.
        int count = 0;
        for (const ImageStruct &record : m_device->records())
            count += record.type == ImageStruct::KeyImage && record.location == key(1)->getLocation();
        return count;
    }

    QList<QByteArray> commands() const
    {
        QList<QByteArray> packets;
        for (const auto &entry : m_commands)
            packets << entry.second;
        return packets;
    }

private slots:
    // The order matters: the device has to be attached before its back end can be listened to and
    // its keys given actions, and both plugins start with their keys already in place.
    void initTestCase()
    {
        // Lets a QPointer to a device be carried by queued signals, which need the type registered
        // by name.
        qRegisterMetaType<QPointer<OVDevice>>();
        // The first callback says yes to any name it is asked about, so no model used here is
        // turned down by it.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        m_canvas = new OVActionCanvasWidget;
        CanvasPluginWiring::connect(PluginServerFixture::server(), m_canvas);
        m_canvas->onDeviceConnected(tavrikVid, tavrikPid, serial, -1, -1, 0);
        QVERIFY(m_canvas->getDeviceWidget("TavrikV3", serial));
        m_clock.start();
        m_device = m_factory.backends.last();
        // A direct connection reads the clock while the signal is being emitted. A queued one
        // would stamp the time at which the event loop got round to it and blur the gap that the
        // pacing test measures.
        connect(m_device, &RecordingDeviceBackend::submitted, this,
                [this](const QList<ImageStruct> &records) {
                    for (const ImageStruct &record : records) {
                        if (record.type == ImageStruct::Command)
                            m_commands.append({m_clock.elapsed(), record.payload});
                    }
                }, Qt::DirectConnection);
        QVERIFY(filePlugin("cmda"));
        QVERIFY(filePlugin("cmdb"));
        giveAction(key(0), "com.test.cmda.action");
        giveAction(key(1), "com.test.cmdb.action");
        QVERIFY(PluginServerFixture::startPlugin(m_a, "cmda"));
        QVERIFY(PluginServerFixture::startPlugin(m_b, "cmdb"));
        // Gives records caused by the start-up time to arrive; init() then drops them before the
        // first test looks.
        QTest::qWait(300);
    }

    // The canvas has no parent to delete it, and it has to go while the factory and the
    // application still exist.
    void cleanupTestCase() { delete m_canvas; }

    // Runs before each data row too, so a row never sees the commands of the one before it.
    void init() { m_commands.clear(); }

    // What a lamp or light-strip command of the key's owner, or of another plugin, hands the device.
    void lampCommands_data()
    {
        QTest::addColumn<bool>("byOwner");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QList<QByteArray>>("expected");
        // The strip packet is 128 bytes: a 10-byte header and 118 value bytes, zero where no value
        // is given.
        QByteArray setlb(128, '\0');
        // The length is spelled out because the literal contains zero bytes; without it the header
        // would end after "CRT". Ten bytes replace ten, so the packet keeps its size.
        setlb.replace(0, 10, QByteArray("CRT\0\0SETLB", 10));
        QJsonArray values;
        for (int i = 0; i < 200; ++i)
            values.append(i);
        QByteArray strip = setlb;
        // Values 0 to 117 land in bytes 10 to 127. The remaining 82 of the 200 must neither
        // lengthen the packet nor start a second one.
        for (int i = 0; i < 118; ++i)
            strip[10 + i] = char(i);
        // One value for each conversion: 300 is 0x12C and keeps its low byte 2C, -1 becomes FF,
        // 2.9 loses its fraction and gives 02, and the string and the boolean each give 00. Values
        // that are not numbers keep their place instead of being skipped.
        const QJsonArray mixed{300, -1, 2.9, "7", true};
        QTest::newRow("array to the key's device") << true << "sendToDevice"
            << QJsonObject{{"controlType", "lampControl"}, {"lampControlArray", mixed}}
            << QList<QByteArray>{QByteArray::fromHex("2CFF020000")};
        // An empty expected list means that no command record arrives at all, which differs from a
        // record with an empty payload.
        QTest::newRow("another plugin's key") << false << "sendToDevice"
            << QJsonObject{{"controlType", "lampControl"}, {"lampControlArray", mixed}} << QList<QByteArray>{};
        QTest::newRow("not a lamp command") << true << "sendToDevice"
            << QJsonObject{{"controlType", "other"}, {"lampControlArray", mixed}} << QList<QByteArray>{};
        // Text goes to the device as its own bytes, with no header or padding added.
        QTest::newRow("file text") << true << "sendToDevice"
            << QJsonObject{{"controlType", "lampControl"}, {"lampControlFile", "LAMP 1"}}
            << QList<QByteArray>{"LAMP 1"};
        QTest::newRow("200 strip values cut to 118") << true << "setRGB" << QJsonObject{{"RGB", values}}
                                                     << QList<QByteArray>{strip};
        QTest::newRow("strip values for another plugin's key") << false << "setRGB" << QJsonObject{{"RGB", values}}
                                                               << QList<QByteArray>{};
        QTest::newRow("no strip values") << true << "setRGB" << QJsonObject{{"RGB", QJsonArray{}}}
                                         << QList<QByteArray>{};
    }

    void lampCommands()
    {
        QFETCH(bool, byOwner);
        QFETCH(QString, event);
        QFETCH(QJsonObject, payload);
        QFETCH(QList<QByteArray>, expected);
        PluginPeerProcess &sender = byOwner ? *m_a.peer : *m_b.peer;
        // The action named is plugin a's in each row, so a row sent by b shows that ownership is
        // decided by the connection and not by what the message claims.
        sender.send(command(event, key(0)->getContext(), "com.test.cmda.action", payload));
        settle(sender);
        QCOMPARE(commands(), expected);
    }

    // Addressed by device, lamp commands need no key: an empty list is still handed over.
    void lampCommandsByDevice_data()
    {
        QTest::addColumn<QString>("lampType");
        QTest::addColumn<QJsonArray>("array");
        QTest::addColumn<QByteArray>("expected");
        QByteArray strip(128, '\0');
        strip.replace(0, 10, QByteArray("CRT\0\0SETLB", 10));
        // The values 255 and 0 need just this one byte set, as the second equals the padding.
        strip[10] = char(0xFF);
        QTest::newRow("bytes") << QString() << QJsonArray{1, 2} << QByteArray::fromHex("0102");
        // The expectation here is one record with an empty payload, unlike the key-addressed strip
        // command, where an empty array sends nothing.
        QTest::newRow("empty") << QString() << QJsonArray{} << QByteArray();
        QTest::newRow("light strip") << "YabbetProLampControl" << QJsonArray{255, 0} << strip;
    }

    void lampCommandsByDevice()
    {
        QFETCH(QString, lampType);
        QFETCH(QJsonArray, array);
        QFETCH(QByteArray, expected);
        // Plugin b sends with no context, so deviceID alone picks the device and owning a key
        // plays no part.
        m_b.peer->send(command("sendToDevice", QString(), QString(),
                               QJsonObject{{"controlType", "lampControl"},
                                           {"Dependence", "device"},
                                           {"deviceID", deviceId()},
                                           {"lampType", lampType},
                                           {"lampControlArray", array}}));
        settle(*m_b.peer);
        QCOMPARE(commands(), QList<QByteArray>{expected});
    }

    void triggerKeyReportsArePacedWithoutBlocking()
    {
        const int a = HotkeyKeyValueHandler::instance()->getValue_Show("A");
        // The message carries the handler's own value for the key, while the device packet carries
        // the byte that value maps to, so the expected packet needs both.
        const char usage = char(HotkeyKeyValueHandler::instance()->mapToHardwareKey(quint16(a)));
        QJsonArray keyList = keyEvent(a, true);
        keyList.append(keyEvent(a, false).first());
        m_a.peer->send(command("triggerKey", key(0)->getContext(), QString(), QJsonObject{{"keyList", keyList}}));
        QTRY_COMPARE(m_commands.size(), 2);
        // Twelve bytes, again with an explicit length because of the zeros. A press is this header
        // plus the key's byte, 13 bytes in all; a release is the header alone.
        const QByteArray header("CRT\0\0KEY\0\0\0\0", 12);
        QCOMPARE(m_commands.at(0).second, header + QByteArray(1, usage));
        QCOMPARE(m_commands.at(1).second, header);
        // The gap is taken between the two arrival times, so it holds only if the second report
        // really waited and was not merely queued later.
        QVERIFY2(m_commands.at(1).first - m_commands.at(0).first >= TriggerKeyQueue::pacingMs,
                 qPrintable(QString::number(m_commands.at(1).first - m_commands.at(0).first)));

        // A long list: the plugin's next command is answered long before its last report goes.
        m_commands.clear();
        QJsonArray many;
        // Even positions are presses and odd ones releases, which makes 20 of each.
        for (int i = 0; i < 40; ++i)
            many.append(keyEvent(a, i % 2 == 0).first());
        m_a.peer->send(command("triggerKey", key(0)->getContext(), QString(), QJsonObject{{"keyList", many}}));
        settle(*m_a.peer);
        // Were the server to sleep between reports, the answer settle() waits for would come after
        // all 40 of them and this count would already be full.
        QVERIFY(m_commands.size() < 40);
        QTRY_COMPARE_WITH_TIMEOUT(m_commands.size(), 40, 5000);

        // Another plugin's key types nothing.
        m_commands.clear();
        m_b.peer->send(command("triggerKey", key(0)->getContext(), QString(), QJsonObject{{"keyList", keyList}}));
        settle(*m_b.peer);
        // That nothing happens cannot be polled for, so the test allows a fixed time in which a
        // wrong report could still turn up.
        QTest::qWait(100);
        QVERIFY(m_commands.isEmpty());
    }

    // A full-screen picture of the sender's key silences the device's keys until the key's plugin
    // ends it; touches go to that key.
    void fullScreenPicture()
    {
        const QByteArray red = png(QSize(100, 60), Qt::red);
        const QString uri = "data:image/png;base64," + QString::fromLatin1(red.toBase64());
        RecordingDeviceBackend *backend = m_device;
        // Collects the payloads recorded for one location, in order of arrival, from the whole run
        // so far.
        const auto keyPictures = [backend](int location) {
            QList<QByteArray> found;
            for (const ImageStruct &record : backend->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == location)
                    found << record.payload;
            }
            return found;
        };
        const QString context = key(0)->getContext();

        // A context no key has starts nothing.
        m_a.peer->send(command("setAcImgTop", "no-such-context", QString(), QJsonObject{{"image", uri}}));
        settle(*m_a.peer);
        // Key 1 has a picture to send.
        key(1)->setTmpDisplayImageData(red);
        key(1)->updateThisPixmap();
        // Counted after the pixmap is updated and just before the send, so that a picture caused
        // by the update itself is less likely to pass for the one sent.
        qsizetype before = keyPictures(key(1)->getLocation()).size();
        key(1)->sendThisPixmap();
        // That key 1 still sends shows that the unknown context did not silence the device.
        QTRY_VERIFY(keyPictures(key(1)->getLocation()).size() > before);

        m_a.peer->send(command("setAcImgTop", context, QString(), QJsonObject{{"image", uri}}));
        settle(*m_a.peer);
        // The full-screen picture is recorded under location 170. Exactly one also rules out a
        // picture from the unknown context, and it relies on no earlier test having sent
        // setAcImgTop.
        QTRY_COMPARE(keyPictures(170).size(), 1);
        const QImage shown = QImage::fromData(keyPictures(170).first(), "JPG");
        // The 100 x 60 PNG reaches the device as a JPEG of 60 x 100, re-encoded and with its sides
        // swapped.
        QCOMPARE(shown.size(), QSize(60, 100));

        // Silent keys; another plugin cannot end it.
        m_b.peer->send(command("exitFullScreen", context, QString(), {}));
        settle(*m_b.peer);
        // The count is taken after b's refused exit, so an unchanged number shows both that the
        // keys are silent and that b did not end the picture.
        before = keyPictures(key(1)->getLocation()).size();
        key(1)->sendThisPixmap();
        QTest::qWait(100);
        QCOMPARE(keyPictures(key(1)->getLocation()).size(), before);

        // Emptied so that first() below is the touch made here and not an older event.
        m_a.peer->clearReceived();
        m_canvas->AcKeyDown(QPoint(5, 7), true);
        QVERIFY(m_a.peer->waitForEvent("deviceCoordinates"));
        const QJsonObject touch = m_a.peer->receivedEvents("deviceCoordinates").first();
        QCOMPARE(touch.value("context").toString(), context);
        // The point arrives as an array of x and y, so QPoint(5, 7) reads [5, 7].
        QCOMPARE(touch.value("payload").toObject().value("point").toArray(), (QJsonArray{5, 7}));

        m_a.peer->send(command("exitFullScreen", context, QString(), {}));
        settle(*m_a.peer);
        // No send is asked for here: ending full screen has to bring key 1's picture back by
        // itself.
        QTRY_VERIFY(keyPictures(key(1)->getLocation()).size() > before);
    }

    // Installing an action while a full-screen picture is shown gives the screen back when a Vizezo
    // model is the selected one: the device's keys send their pictures again.
    void installingAnActionEndsFullScreen_data()
    {
        // The selected model is a setting apart from the attached device, which is a TavrikV3 in
        // both rows; only the setting decides whether full screen ends.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Vizezo selected") << "VizezoV3" << true;
        QTest::newRow("other model selected") << "TavrikV3" << false;
    }

    void installingAnActionEndsFullScreen()
    {
        QFETCH(QString, selected);
        QFETCH(bool, ends);
        const QString before = Utilities::getCurrentDevice();
        Utilities::saveCurrentDevice(selected);
        const QByteArray blue = png(QSize(20, 20), Qt::blue);
        const QString uri = "data:image/png;base64," + QString::fromLatin1(blue.toBase64());
        key(1)->setTmpDisplayImageData(blue);
        key(1)->updateThisPixmap();
        m_a.peer->send(command("setAcImgTop", key(0)->getContext(), QString(), QJsonObject{{"image", uri}}));
        settle(*m_a.peer);
        // The baseline is taken once full screen is in force, so any later picture of key 1 means
        // that the keys were released.
        const int silent = picturesOfKey1();

        // Giving key 2 an action stands for the installation. Key 1 is the one watched, so its
        // picture can only come from the whole device being released.
        giveAction(key(2), "com.test.cmdb.action");
        QTest::qWait(100);
        // Checked before any send by the test: with a Vizezo model selected the pictures return
        // unasked, with another model the count stays put.
        QCOMPARE(picturesOfKey1() > silent, ends);
        key(1)->sendThisPixmap();
        QTest::qWait(100);
        // The explicit send shows that the other model's row is truly still silenced and did not
        // just lack a reason to send.
        QCOMPARE(picturesOfKey1() > silent, ends);

        // Sent in both rows, so that the row in which full screen survived does not leave the keys
        // silent for the next test.
        m_a.peer->send(command("exitFullScreen", key(0)->getContext(), QString(), {}));
        settle(*m_a.peer);
        Utilities::saveCurrentDevice(before);
    }

    // The canvas-wide hold: no key sends until it is let go.
    void heldPicturesStayOnTheComputer()
    {
        m_canvas->disableSendImage();
        // Taken after the hold begins, so a picture sent just before it is less likely to be
        // counted against it.
        const int held = picturesOfKey1();
        key(1)->sendThisPixmap();
        QTest::qWait(100);
        QCOMPARE(picturesOfKey1(), held);
        m_canvas->enableSendImage();
        key(1)->sendThisPixmap();
        QTRY_VERIFY(picturesOfKey1() > held);
    }

    // A plugin whose folder went is told that each of its keys disappears; other plugins hear nothing.
    void removedPluginsKeysDisappear()
    {
        TestPlugin c;
        QVERIFY(filePlugin("cmdc"));
        giveAction(key(2), "com.test.cmdc.action");
        QVERIFY(PluginServerFixture::startPlugin(c, "cmdc"));
        // The event shows that the plugin is connected and knows its key; only then is it worth
        // clearing the list and watching for willDisappear.
        QVERIFY(c.peer->waitForEvent("willAppear"));
        c.peer->clearReceived();
        m_a.peer->clearReceived();
        // absolutePath() of the plugin's folder is the directory above it, so the call is given
        // the plugins directory. The folder still exists at this point, and the call alone must
        // not make the key disappear.
        m_canvas->isPluginHaveBeenDeleted(QString(), "com.test.cmdc", QFileInfo(pluginFolder("cmdc")).absolutePath());
        QTest::qWait(200);
        QVERIFY(c.peer->receivedEvents("willDisappear").isEmpty()); // still installed

        QVERIFY(QDir(pluginFolder("cmdc")).removeRecursively());
        m_canvas->isPluginHaveBeenDeleted(QString(), "com.test.cmdc", QFileInfo(pluginFolder("cmdc")).absolutePath());
        QVERIFY(c.peer->waitForEvent("willDisappear"));
        QCOMPARE(c.peer->receivedEvents("willDisappear").first().value("context").toString(), key(2)->getContext());
        // Plugin a's list was cleared before the removal, so any willDisappear in it would have
        // been caused by c's folder going.
        QVERIFY(m_a.peer->receivedEvents("willDisappear").isEmpty());
    }

    // Only a device page linked to a live view reaches its device.
    void webPageCommands()
    {
        std::unique_ptr<PluginPeerProcess> page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        const QByteArray raw = QByteArray::fromHex("4352540000424C4945");
        const QJsonObject send = command("webSendToDevice", QString(), QString(),
                                         QJsonObject{{"command", QString::fromLatin1(raw.toBase64())}});
        // Sent before any link exists, so there is no view for it to reach.
        page->send(send);
        // Linking to a model and serial number without a view leaves the page unlinked.
        page->send(QJsonObject{{"event", "webConnectDevice"},
                               {"payload", QJsonObject{{"deviceUUID", "TavrikV3"}, {"serialNumber", "SN-NONE"}}}});
        // The server answers a link request with updateLanguage even when no view matches. The
        // event therefore shows that the request was handled, not that the link was made.
        QVERIFY(page->waitForEvent("updateLanguage"));
        page->send(send);
        QTest::qWait(200);
        QVERIFY(commands().isEmpty());

        page->send(QJsonObject{{"event", "webConnectDevice"},
                               {"payload", QJsonObject{{"deviceUUID", "TavrikV3"}, {"serialNumber", serial}}}});
        // Asks for two events in all, because the failed link above has already brought one.
        QVERIFY(page->waitForEvent("updateLanguage", 2));
        page->send(send);
        QTRY_COMPARE(commands(), QList<QByteArray>{raw});

        // Required commands: each once, the list capped.
        const QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget("TavrikV3", serial);
        // Five more than the cap, each with its own text, so the list has to stop growing while
        // new commands still arrive.
        for (int i = 0; i < OVDeviceDisplayWidget::maxWebRequiredCommands + 5; ++i) {
            const QByteArray cmd = "REQ" + QByteArray::number(i);
            page->send(QJsonObject{{"event", "registerWebRequiredCommand"},
                                   {"command", QString::fromLatin1(cmd.toBase64())}});
        }
        page->send(QJsonObject{{"event", "registerWebRequiredCommand"},
                               {"command", QString::fromLatin1(QByteArray("REQ0").toBase64())}});
        QTRY_COMPARE(view->webRequiredCommands().size(), OVDeviceDisplayWidget::maxWebRequiredCommands);
        // The oldest entry is still at the front, so commands over the cap are dropped and do not
        // push out earlier ones.
        QCOMPARE(view->webRequiredCommands().first(), QByteArray("REQ0"));
    }

    // Raw device commands come only from the program's own device page: a local client with Origin
    // "null", a file:// page or one with no Origin, or a wrong token, gets no record to the device;
    // a page with this run's token, sent after them, does.
    void webSendToDeviceNeedsThePageToken_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Origin null") << QStringList{"-origin", "null", "-token", ""};
        QTest::newRow("no Origin") << QStringList{"-token", ""};
        QTest::newRow("a file:// page") << QStringList{"-origin", "file://", "-token", ""};
        QTest::newRow("a wrong token") << QStringList{"-origin", "null", "-token", "00ff00ff00ff00ff"};
    }
    void webSendToDeviceNeedsThePageToken()
    {
        QFETCH(QStringList, arguments);
        // Links and sends without waiting in between; one connection's messages are handled in
        // order, so the link is dealt with first.
        const auto sendRaw = [](PluginPeerProcess &peer, const QByteArray &raw) {
            peer.send(QJsonObject{{"event", "webConnectDevice"},
                                  {"payload", QJsonObject{{"deviceUUID", "TavrikV3"}, {"serialNumber", serial}}}});
            peer.send(command("webSendToDevice", QString(), QString(),
                              QJsonObject{{"command", QString::fromLatin1(raw.toBase64())}}));
        };
        std::unique_ptr<PluginPeerProcess> stranger = PluginServerFixture::startUnregistered(arguments);
        QVERIFY(stranger->waitForOpen());
        sendRaw(*stranger, "FROM STRANGER");
        std::unique_ptr<PluginPeerProcess> page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        sendRaw(*page, "FROM PAGE");
        QTRY_COMPARE(commands(), QList<QByteArray>{"FROM PAGE"});
        QVERIFY(page->waitForEvent("updateLanguage"));
        // The stranger gets no answer to its link request either, so it is already turned away
        // before the raw command.
        QVERIFY(stranger->receivedEvents("updateLanguage").isEmpty());
        // The two connections have no order between them, so the stranger's command gets extra
        // time to show up late.
        QTest::qWait(100);
        QCOMPARE(commands(), QList<QByteArray>{"FROM PAGE"});
    }

    // A keyboard's web-page reports reach the page linked to its view, unchanged; an unlinked
    // keyboard's reach no page.
    void keyboardReportsReachTheLinkedPage()
    {
        m_canvas->onDeviceConnected(0x6603, 0x1016, "SN-W1", -1, -1, 0); // SibrowPro
        // Has to be read before the second keyboard attaches, as last() then means the other back
        // end.
        RecordingDeviceBackend *linked = m_factory.backends.last();
        m_canvas->onDeviceConnected(0x6603, 0x1016, "SN-W2", -1, -1, 0);
        RecordingDeviceBackend *unlinked = m_factory.backends.last();
        std::unique_ptr<PluginPeerProcess> page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        page->send(QJsonObject{{"event", "webConnectDevice"},
                               {"payload", QJsonObject{{"deviceUUID", "SibrowPro"}, {"serialNumber", "SN-W1"}}}});
        QVERIFY(page->waitForEvent("updateLanguage"));
        // A report that comes in before the view has its page would have nowhere to go, so the
        // link is awaited first.
        QTRY_VERIFY(m_canvas->getDisplayWebsocket(m_canvas->getDeviceWidget("SibrowPro", "SN-W1")));

        // Five leading bytes and 59 zeros make a report of 64 bytes; the zeros have to survive the
        // forwarding too.
        const QByteArray report = QByteArray("rc:\x01\x02", 5) + QByteArray(59, '\0');
        // The unlinked keyboard reports first, so a report wrongly forwarded from it would be in
        // the page's list by the time the count is checked.
        unlinked->readReport(report);
        unlinked->readReport(QByteArray("DEVCFG {}"));
        linked->readReport(QByteArray("ACK\0\0OK", 7)); // not for the page
        linked->readReport(report);
        QVERIFY(page->waitForEvent("onDeviceSendToWeb"));
        QTest::qWait(200);
        const QList<QJsonObject> forwarded = page->receivedEvents("onDeviceSendToWeb");
        // Exactly one of the four reports may arrive: two come from the unlinked keyboard, and the
        // ACK is not meant for the page.
        QCOMPARE(forwarded.size(), 1);
        QCOMPARE(QByteArray::fromBase64(forwarded.first().value("command").toString().toLatin1()), report);
    }

    // The keyboard-group model's scene page is told to the device page linked to its view.
    void keyboardScenePageReachesTheLinkedPage()
    {
        m_canvas->onDeviceConnected(0x6603, 0x1022, "SN-G", -1, -1, 0); // Tovrin75
        const QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget("Tovrin75", "SN-G");
        QVERIFY(view);
        std::unique_ptr<PluginPeerProcess> page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        page->send(QJsonObject{{"event", "webConnectDevice"},
                               {"payload", QJsonObject{{"deviceUUID", "Tovrin75"}, {"serialNumber", "SN-G"}}}});
        QTRY_VERIFY(m_canvas->getDisplayWebsocket(view));

        const QJsonObject manifest{{"IsKeyBoard", true}, {"NameTag", "Mini Game"}};
        // The profile is filed under the same name and path that the scene below carries, which
        // ties the scene to this manifest.
        OVProfileManager::instance()->addTemporaryProfileData(ProfileData("game.ovProfile", "/scenes/game", "/scenes/game/manifest.json",
                                                                          QJsonDocument(manifest), QString(), QString(),
                                                                          QString(), "Mini Game", "1.0", QString(), QString(), 0));
        ProfileInformation scene;
        scene.profileName = "game.ovProfile";
        scene.profilePath = "/scenes/game";
        view->updateSibrowproWebMode(scene);
        QVERIFY(page->waitForEvent("changeWebPage"));
        // For this manifest, a keyboard profile tagged "Mini Game", the page is told number 2.
        QCOMPARE(page->receivedEvents("changeWebPage").first().value("page").toInt(), 2);
    }
};

ORVANE_TEST_MAIN(TestCanvasDeviceCommands)
#include "tst_canvasdevicecommands.moc"
