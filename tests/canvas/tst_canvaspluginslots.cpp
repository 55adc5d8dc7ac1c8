/*
 * Drives one shared canvas with commands from two plugin peers and one inspector peer, then checks
 * what came of them on the key labels, in the pictures recorded by the device backends, in the
 * profile and settings files on disk, and in the messages the peers got back. The usual path is to
 * send a command, wait with settle() or a retrying check, and compare. The test functions run in
 * the order they are declared and share the canvas, the peers and the state of the first key, so
 * later ones start from what earlier ones left. Each device view's keys get a profile page of
 * their own, which makes stored changes visible in manifest files.
 */
#include "canvaspluginwiring.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovglobalsettingsmanager.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "pluginserverfixture.h"
#include "profiledata.h"
#include "recordedoutput.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QThreadPool>
#include <QUuid>

// The canvas carrying out plugin commands that real plugin and inspector peers send over the
// plugin server's WebSocket.

namespace {
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
// Sent whole as the image of a setImage command; the part after the comma also serves, once
// decoded, as the content of picture files.
const QByteArray pngUri = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8"
                          "BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// The last path segment has to match the folder name that initTestCase() hands to addUserPlugin(),
// or the manager and the tests would look at different folders.
QString pluginFolder(const QString &tag)
{
    return Utilities::getAppDataLocation() + "/plugins/com.test." + tag + ".ovPlugin";
}

// QFile does not create missing directories, so the parent path is made first, and truncating
// keeps a shorter object from leaving the tail of a longer one behind. A failed QVERIFY here marks
// the test as failed but returns from this helper alone; the caller goes on.
void writeJson(const QString &path, const QJsonObject &object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
}

// A file that cannot be opened and one that does not parse both give an empty object, so a caller
// notices either through its own comparison.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A plugin folder on disk whose manifest declares the fixture's two actions.
void writePluginFolder(const QString &tag)
{
    writeJson(pluginFolder(tag) + "/manifest.json",
              QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", "com.test." + tag + ".action"}},
                                                 QJsonObject{{"UUID", "com.test." + tag + ".multi"}}}}});
}

// Gives the key two states, so 0 and 1 are the states a plugin may name; the tests that send 2, 5,
// 7 or a negative number depend on that. A fresh ActionID makes every action distinct even when
// two keys carry the same UUID.
void giveAction(OVActionCanvasLabel *key, const QString &actionUUID, const QJsonObject &settings = {})
{
    ActionData action;
    action.UUID = actionUUID;
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}};
    action.Settings = settings;
    key->setActionData(action, false);
}

// The profile files of the key's page that contain the text.
bool pageFilesContain(OVActionCanvasLabel *key, const QString &text)
{
    // The search below reads the disk, so the manifests are flushed beforehand. The text is
    // compared as raw bytes, which means callers must spell the JSON as it is written: "volume": 3
    // has a space after the colon.
    OVProfileManager::instance()->flushManifests();
    QDirIterator files(key->getCurrentProfilePath(), {"manifest.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

// Limits rather than equality, because the pixel may come from a picture that was encoded for the
// device and decoded again.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Each channel may differ by up to 23, and alpha is ignored. For example (0, 0, 145) matches (10,
// 5, 160), with differences of 10, 5 and 15, but not full blue, whose last channel is 110 away.
bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 && qAbs(qBlue(a) - qBlue(b)) < 24;
}

// A missing payload or missing settings also read as an empty object, so a test that expects empty
// settings must first make sure that the message arrived.
QJsonObject settingsOf(const QJsonObject &message)
{
    return message.value("payload").toObject().value("settings").toObject();
}

// What the context holds depends on the sender and the event: a key's context when a plugin
// addresses a key, the inspector's UUID when the inspector speaks, and the plugin's UUID for
// global settings.
QJsonObject command(const QString &event, const QString &context, const QJsonObject &payload = {})
{
    return QJsonObject{{"event", event}, {"context", context}, {"payload", payload}};
}
}

// The canvas lives from initTestCase() to cleanupTestCase(). The inspector peer exists only after
// inspectorRegistrationGetsTheKeySettings() has run, so a later test that uses it cannot be run
// alone by name without that one before it.
class TestCanvasPluginSlots : public QObject
{
    Q_OBJECT

private:
    RecordingFactory m_factory;
    OVActionCanvasWidget *m_canvas = nullptr;
    TestPlugin m_a; // owns keys 0 of both views
    TestPlugin m_b; // owns key 1 of the first view
    // A copy of what A received while registering, taken before init() clears the peer's log ahead
    // of the first test.
    QList<QJsonObject> m_registrationOfA;
    // Ties the inspector to the first key and doubles as the context in commands the inspector
    // sends.
    QString m_inspectorUuid;
    std::unique_ptr<PluginPeerProcess> m_inspector;

    // Views 0, 1 and 2 belong to SN-1, SN-2 and SN-3, in the order they were connected. The
    // indexes are not checked here, so they must exist.
    OVActionCanvasLabel *key(int view, int index) const
    {
        return m_canvas->getDeviceWidgetList().at(view)->getActionCanvasLabelList().at(index);
    }

    // The key pictures the device with the serial number was handed for the key, oldest first.
    QList<ImageStruct> keyRecords(const QString &serial, OVActionCanvasLabel *k) const
    {
        QList<ImageStruct> found;
        for (const QPointer<RecordingDeviceBackend> &backend : m_factory.backends) {
            // The list holds QPointers, which turn null when a backend is destroyed, so that test
            // comes before any access. Closed backends are left out too, which keeps records of an
            // ended connection from counting.
            if (!backend || !backend->isOpen() || backend->serialNumber() != serial)
                continue;
            // Records with an empty payload are passed over: they neither raise the count nor
            // become the newest picture.
            for (const ImageStruct &record : backend->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == k->getLocation()
                    && !record.payload.isEmpty())
                    found.append(record);
            }
        }
        return found;
    }
    int keyRecordCount(const QString &serial, OVActionCanvasLabel *k) const
    {
        return int(keyRecords(serial, k).size());
    }
    // The newest of them, as encoded.
    QByteArray devicePicture(const QString &serial, OVActionCanvasLabel *k) const
    {
        const QList<ImageStruct> records = keyRecords(serial, k);
        return records.isEmpty() ? QByteArray() : records.last().payload;
    }
    // Its centre pixel; 0 when there is none.
    QRgb deviceCentre(const QString &serial, OVActionCanvasLabel *k) const
    {
        // A payload that does not decode gives 0 as well. Since sameColour() ignores alpha, 0
        // would match black, so the colours looked for through this function are bright ones.
        const QImage picture = QImage::fromData(devicePicture(serial, k));
        return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
    }

    // Commands of one connection are handled in order: once the answer to this one is there, the
    // commands sent before it have been carried out.
    void settle(PluginPeerProcess &peer, const QString &context)
    {
        // The count is taken before sending, so an answer already in the log is not mistaken for
        // the new one: with two logged, the wait is for the third. The context must be one the
        // peer may ask about, otherwise no answer comes and the wait fails. The answer stays in
        // the peer's log, which is why tests that count messages afterwards expect one of them.
        const int before = int(peer.receivedEvents("didReceiveSettings").size());
        peer.send(command("getSettings", context));
        QVERIFY(peer.waitForEvent("didReceiveSettings", before + 1));
    }

    // A device picture of a blue key under a mark: near the corner, the key's blue darkened by the
    // artwork's shaded ground; in the middle, when given, the artwork's own colour.
    static bool showsMarkOverBlue(const QByteArray &payload, const QColor &middle = QColor())
    {
        // The samples are proportional to the picture's size: at 72 by 72 the corner pixel is (6,
        // 6) and the centre (36, 36).
        const QImage picture = QImage::fromData(payload);
        if (picture.isNull())
            return false;
        const QRgb corner = picture.pixel(picture.width() / 12, picture.height() / 12);
        const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
        // The blue of the corner must lie between 122 and 168, so a key without the mark, at 255,
        // does not pass. An invalid colour, the default, skips the check of the centre.
        return sameColour(corner, qRgb(0, 0, 145)) && (!middle.isValid() || sameColour(centre, middle.rgb()));
    }
    // Gives the key's current state a picture of one colour in its page's folder, as a plugin's
    // state picture would be; the centre the device is handed for it, 0 when nothing arrives.
    QRgb giveStatePicture(OVActionCanvasLabel *k, const QColor &colour)
    {
        // For Qt::blue the colour name is "#0000ff", which makes the file "state-0000ff.png". The
        // key is given the bare name, so the file has to be in the Images folder of its page
        // before setImage() is called.
        QImage picture(72, 72, QImage::Format_RGB32);
        picture.fill(colour);
        const QString name = "state-" + colour.name().mid(1) + ".png";
        if (!QDir().mkpath(k->getCurrentProfilePath() + "/Images")
            || !picture.save(k->getCurrentProfilePath() + "/Images/" + name))
            return 0;
        k->setImage(name);
        k->sendThisPixmap(); // what a refresh of the view hands the device
        // The device is looked up as SN-1, so the key must belong to the first view. The wait
        // lasts up to five seconds because delivery to the device is not finished when
        // sendThisPixmap() returns.
        const QRgb expected = picture.pixel(36, 36);
        if (!QTest::qWaitFor([&] { return sameColour(deviceCentre("SN-1", k), expected); }, 5000))
            return 0;
        return deviceCentre("SN-1", k);
    }

private slots:
    void initTestCase()
    {
        // Qt needs the type registered before a signal can carry it through a queued connection.
        qRegisterMetaType<QPointer<OVDevice>>();
        m_canvas = new OVActionCanvasWidget;
        // The wiring is in place before any peer starts, so the registrations reach this canvas.
        CanvasPluginWiring::connect(PluginServerFixture::server(), m_canvas);
        OVProfileManager *store = OVProfileManager::instance();
        for (const char *serial : {"SN-1", "SN-2", "SN-3"}) {
            m_canvas->onDeviceConnected(tavrikVid, tavrikPid, serial, -1, -1, 0);
            // Keys store their changes in a profile on disk.
            const ProfileData page = store->createProfile("TavrikV3", serial);
            QVERIFY(!page.isEmpty());
            for (OVActionCanvasLabel *key : m_canvas->getDeviceActionCanvasLabel("TavrikV3", serial)) {
                // Each key needs the path of its page, because the tests read manifests and place
                // pictures under it. The three devices get separate pages, so a change on one view
                // does not show up in another's files.
                key->setCurrentProfileName(page.profileName);
                key->setCurrentProfilePath(page.profilePath);
            }
        }
        // The device closes after its view was built, and the view stays in the list: the count
        // below is still three. That gives the tests a key whose device is not open.
        m_canvas->onDeviceDisconnected(tavrikVid, tavrikPid, "SN-3");
        QCOMPARE(m_canvas->getDeviceWidgetList().size(), 3);
        m_canvas->setCurrentDisplayWidget(m_canvas->getDeviceWidgetList().first());
        QTest::qWait(300); // the connect announcements, before any plugin listens

        // Filed before the keys get their actions, as at start-up.
        for (const QString tag : {"slotsa", "slotsb"}) {
            writePluginFolder(tag);
            OVPluginManager::instance()->addUserPlugin("com.test." + tag + ".ovPlugin",
                                                       readJson(pluginFolder(tag) + "/manifest.json"));
        }
        giveAction(key(0, 0), "com.test.slotsa.action");
        giveAction(key(0, 1), "com.test.slotsb.action");
        giveAction(key(1, 0), "com.test.slotsa.multi");
        giveAction(key(2, 0), "com.test.slotsa.action"); // on the closed device's view
        QVERIFY(PluginServerFixture::startPlugin(m_b, "slotsb"));
        QVERIFY(PluginServerFixture::startPlugin(m_a, "slotsa"));
        // A owns one key on each of the three views and is told the title parameters once for
        // each, so the third message marks the end of its registration. The short wait after it
        // lets surplus messages arrive and be caught by the exact comparison of the sequence.
        QVERIFY(m_a.peer->waitForEvent("titleParametersDidChange", 3));
        QTest::qWait(200);
        m_registrationOfA = m_a.peer->received();
    }

    void cleanupTestCase()
    {
        // The inspector peer ends while the canvas it talks to still exists.
        m_inspector.reset();
        delete m_canvas;
    }

    // Runs before each test function, so counts and waits on the peers start from nothing and an
    // earlier test's message cannot satisfy them. The inspector is skipped until it has been
    // created.
    void init()
    {
        m_a.peer->clearReceived();
        m_b.peer->clearReceived();
        if (m_inspector)
            m_inspector->clearReceived();
    }

    // Reduces A's messages to "event:id" strings, with the device id for connects and the key's
    // context for the rest. Comparing the whole list checks the order and at the same time that
    // nothing is repeated or added.
    void registrationTellsDevicesThenVisibleKeys()
    {
        QStringList sequence;
        for (const QJsonObject &message : m_registrationOfA) {
            const QString event = message.value("event").toString();
            if (event == "deviceDidConnect")
                sequence << event + ":" + message.value("device").toString();
            else if (event == "willAppear" || event == "titleParametersDidChange")
                sequence << event + ":" + message.value("context").toString();
        }
        const QString first = Utilities::getDeviceInfo("TavrikV3", "SN-1").value("id").toString();
        const QString second = Utilities::getDeviceInfo("TavrikV3", "SN-2").value("id").toString();
        const QString k0 = key(0, 0)->getContext(), k1 = key(1, 0)->getContext(), k2 = key(2, 0)->getContext();
        // The third view's device is closed: it is not announced, its key is; B's key is not.
        QCOMPARE(sequence, QStringList({"deviceDidConnect:" + first, "deviceDidConnect:" + second,
                                        "willAppear:" + k0, "titleParametersDidChange:" + k0,
                                        "willAppear:" + k1, "titleParametersDidChange:" + k1,
                                        "willAppear:" + k2, "titleParametersDidChange:" + k2}));
    }

    void inspectorRegistrationGetsTheKeySettings()
    {
        OVActionCanvasLabel *k = key(0, 0);
        // Set before the inspector registers, because the inspector asks for nothing: the settings
        // must come to it as the result of registering.
        k->setSettings(QJsonObject{{"colour", "red"}});
        m_inspectorUuid = OVPluginManager::instance()->issuePropertyInspectorUUID();
        // The key has to know the issued UUID before the peer connects with it, as this is the
        // link by which the registration finds the key.
        k->setPropertyInspectorContext(m_inspectorUuid);
        m_inspector = std::make_unique<PluginPeerProcess>();
        m_inspector->start(PluginServerFixture::server()->getServerPort(), m_inspectorUuid,
                           "registerPropertyInspector");
        QVERIFY(m_inspector->waitForEvent("didReceiveSettings"));
        const QJsonObject answer = m_inspector->receivedEvents("didReceiveSettings").first();
        // The answer carries the key's context, not the UUID the inspector registered with.
        QCOMPARE(answer.value("context").toString(), k->getContext());
        QCOMPARE(settingsOf(answer), QJsonObject({{"colour", "red"}}));
        QVERIFY(m_a.peer->waitForEvent("propertyInspectorDidAppear"));
    }

    void titlesImagesAndStates()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();
        PluginPeerProcess &a = *m_a.peer;

        a.send(command("setTitle", context, {{"title", "Hi"}, {"target", 2}}));
        QTRY_COMPARE(k->getTmpDisplayString(), QString("Hi"));
        QCOMPARE(k->getTarget(), 2);
        // The title shown already: its state is not applied either.
        a.send(command("setTitle", context, {{"title", "Hi"}, {"state", 1}}));
        settle(a, context);
        QCOMPARE(k->getState(-2), 0);

        // The device is handed the plugin's picture, and the state's picture again once it is taken back.
        const QRgb statePicture = giveStatePicture(k, Qt::blue);
        // Without a picture of the state on the device, the later check that it comes back would
        // have nothing to compare with.
        QVERIFY(statePicture != 0);
        a.send(command("setImage", context, {{"image", RecordedOutput::pictureUri(Qt::red)}}));
        QTRY_VERIFY(!k->getTmpDisplayImageData().isEmpty());
        QTRY_VERIFY(isRed(deviceCentre("SN-1", k)));
        // A picture that does not decode leaves the key as it was.
        const QByteArray red = devicePicture("SN-1", k);
        // The count is kept along with the bytes, because handing the device the same picture
        // again would leave the bytes equal and raise only the count.
        const int redRecords = keyRecordCount("SN-1", k);
        a.send(command("setImage", context, {{"image", "data:image/png;base64,bm90IGEgcGljdHVyZQ=="}}));
        settle(a, context);
        // settle() proves that the command was handled, not that the device has been served, so a
        // late picture gets time to appear.
        QTest::qWait(100);
        QCOMPARE(devicePicture("SN-1", k), red);
        QCOMPARE(keyRecordCount("SN-1", k), redRecords);
        QVERIFY(!k->getTmpDisplayImageData().isEmpty());
        a.send(command("setImage", context, {{"image", ""}}));
        QTRY_VERIFY(k->getTmpDisplayImageData().isEmpty());
        QTRY_VERIFY(sameColour(deviceCentre("SN-1", k), statePicture));
        a.send(command("setImage", context, {{"image", "from-plugin.png"}}));
        // A plain file name is stored in the state itself and so reaches the page's manifest,
        // whereas the picture sent as a data URI above was held as the key's temporary image.
        QTRY_COMPARE(k->getStates(-2).at(0)["Image"].toString(), QString("from-plugin.png"));
        QVERIFY(pageFilesContain(k, "from-plugin.png"));

        struct Case { int state; int expected; };
        // States 5 and -1 do not exist on a key with two states and leave it at 0. Then 1 switches
        // it, and the second 1 shows that naming the current state does not toggle it back. The
        // key stays in state 1 for the tests that follow.
        for (const Case &c : {Case{5, 0}, Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{1, 1}}) {
            a.send(command("setState", context, {{"state", c.state}}));
            settle(a, context);
            QCOMPARE(k->getState(-2), c.expected);
        }
        QVERIFY(pageFilesContain(k, "\"State\": 1"));
    }

    // Looks at the device at the very moment the canvas copy changes, since a check made
    // afterwards could not tell which of the two came first.
    void theCanvasCopyFollowsTheDevicePicture()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const auto centreOf = [](const QPixmap &pixmap) {
            const QImage image = pixmap.toImage();
            return image.isNull() ? QRgb(0) : image.pixel(image.width() / 2, image.height() / 2);
        };
        // Each time the canvas copy changes: whether it shows green, and whether the device did already.
        QList<QPair<bool, bool>> copies;
        const QRgb green = qRgb(0, 255, 0);
        const auto noteCopy = [&](OVActionCanvasLabel *, const QPixmap &copy) {
            copies.append({sameColour(centreOf(copy), green), sameColour(deviceCentre("SN-1", k), green)});
        };
        // The handler refers to locals of this function while its context object, the test, lives
        // on, so the connection is cut once the green copy has been seen.
        const QMetaObject::Connection watch =
            connect(k, &OVActionCanvasLabel::sigUpdatePropertyInspectorPixmap, this, noteCopy);
        m_a.peer->send(command("setImage", k->getContext(), {{"image", RecordedOutput::pictureUri(Qt::green)}}));
        QTRY_VERIFY(sameColour(centreOf(k->pixmap()), green));
        disconnect(watch);
        // Copies made before the green one do not matter. A list of (false, false), (true, true)
        // passes; (false, false), (true, false) means that the canvas was ahead of the device.
        const auto firstGreen =
            std::find_if(copies.cbegin(), copies.cend(), [](const QPair<bool, bool> &c) { return c.first; });
        QVERIFY(firstGreen != copies.cend());
        QVERIFY2(firstGreen->second, "the canvas showed the plugin's picture before the device was handed it");
        m_a.peer->send(command("setImage", k->getContext(), {{"image", ""}}));
        QTRY_VERIFY(k->getTmpDisplayImageData().isEmpty());
    }

    // A plugin flipping between two pictures: the key's copy and face show each one as it comes back.
    void aPictureFlippingBackShowsOnScreen()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const auto centreOf = [](const QImage &image) {
            return image.isNull() ? QRgb(0) : image.pixel(image.width() / 2, image.height() / 2);
        };
        // Each colour comes round twice, so a key that refreshes its screen only for a picture it
        // has not had before fails at the third step.
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::red), QColor(Qt::blue)}) {
            m_a.peer->send(command("setImage", k->getContext(), {{"image", RecordedOutput::pictureUri(colour)}}));
            QTRY_VERIFY(sameColour(centreOf(k->pixmap().toImage()), colour.rgb()));
            // pixmap() is the copy the label holds, grab() is the widget as it paints itself; the
            // two can differ, so both are checked.
            QVERIFY(sameColour(centreOf(k->grab().toImage()), colour.rgb()));
            // No wait is needed here, because the device is handed a picture before the canvas
            // copy changes.
            QVERIFY(sameColour(deviceCentre("SN-1", k), colour.rgb()));
        }
        m_a.peer->send(command("setImage", k->getContext(), {{"image", ""}}));
        QTRY_VERIFY(k->getTmpDisplayImageData().isEmpty());
    }

    void alertAndOkMarks()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();
        // A known blue ground lets the darkened corner under the marks be predicted.
        QVERIFY(giveStatePicture(k, Qt::blue) != 0);
        const QByteArray shownBefore = devicePicture("SN-1", k);
        // Both commands go out back to back, so the second is handled while the alert is still up.
        m_a.peer->send(command("showAlert", context));
        m_a.peer->send(command("showOk", context));
        settle(*m_a.peer, context);
        QVERIFY(k->isAlertMarked());
        QVERIFY(!k->isOkMarked()); // dropped while the alert is shown
        // The device shows the alert picture over the key's own, then the key's own again; the
        // canvas keeps the key's own throughout.
        QTRY_VERIFY(devicePicture("SN-1", k) != shownBefore);
        const QByteArray alertPicture = devicePicture("SN-1", k);
        QVERIFY(showsMarkOverBlue(alertPicture, QColor(40, 40, 40)));
        QVERIFY(sameColour(k->getThisImage(false).pixel(36, 36), QColor(Qt::blue).rgb()));
        QElapsedTimer shown;
        // The clock starts after the mark was seen, so it measures slightly less than the mark's
        // whole life. That life must therefore reach at least 4.5 seconds and end within the 8
        // seconds of the wait.
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(!k->isAlertMarked(), 8000);
        // The mark's flag may clear before the device has its old picture back, hence a second
        // wait rather than a direct comparison.
        QTRY_COMPARE(devicePicture("SN-1", k), shownBefore);
        QVERIFY2(shown.elapsed() >= 4500, qPrintable(QString::number(shown.elapsed())));
        // The same command that was dropped above is accepted now that the alert has gone.
        m_a.peer->send(command("showOk", context));
        QTRY_VERIFY(k->isOkMarked());
        QTRY_VERIFY(devicePicture("SN-1", k) != shownBefore);
        QVERIFY(devicePicture("SN-1", k) != alertPicture);
        // No centre colour is given, so only the darkened blue near the corner is checked for this
        // mark.
        QVERIFY(showsMarkOverBlue(devicePicture("SN-1", k)));
        QTRY_VERIFY_WITH_TIMEOUT(!k->isOkMarked(), 8000);
        QTRY_COMPARE(devicePicture("SN-1", k), shownBefore);
    }

    // Uses a canvas of its own, so the shared one survives. The thread count at the end covers the
    // whole global pool, not just this canvas, so no mark from another test may still be running;
    // alertAndOkMarks() waits until its marks are gone.
    void destroyingTheCanvasEndsMarkTasks()
    {
        auto *canvas = new OVActionCanvasWidget;
        canvas->onDeviceConnected(tavrikVid, tavrikPid, "SN-M", -1, -1, 0);
        const QList<OVActionCanvasLabel *> keys = canvas->getAllActionCanvasLabel();
        giveAction(keys.at(0), "com.test.slotsa.action");
        giveAction(keys.at(1), "com.test.slotsa.action");
        // Two alert tasks: the canvas waits only for the last one; the first must not touch it.
        canvas->sendwarnning(keys.at(0));
        canvas->sendwarnning(keys.at(1));
        canvas->sendOk(keys.at(2)); // no action: still marked, nothing else needed
        QVERIFY(keys.at(0)->isAlertMarked());
        QElapsedTimer closing;
        closing.start();
        delete canvas;
        // An alert lasts at least 4.5 seconds, so closing in under 1.5 shows that the destructor
        // does not sit the marks out.
        QVERIFY(closing.elapsed() < 1500);
        // The tasks see the canvas close and end, touching nothing of it.
        QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 3000);
    }

    // A change made by one side is told to the other: the plugin's to the inspector, the
    // inspector's to the plugin. Neither has sent getSettings at that point, so the messages are
    // notifications and not answers.
    void settingsFromPluginAndInspector()
    {
        QVERIFY(m_inspector);
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();

        m_a.peer->send(command("setSettings", context, {{"volume", 3}}));
        QVERIFY(m_inspector->waitForEvent("didReceiveSettings"));
        QCOMPARE(settingsOf(m_inspector->receivedEvents("didReceiveSettings").last()),
                 QJsonObject({{"volume", 3}}));
        QVERIFY(pageFilesContain(k, "\"volume\": 3"));

        // The inspector names itself, and the canvas finds the key through the UUID it was linked
        // with.
        m_inspector->send(command("setSettings", m_inspectorUuid, {{"volume", 4}}));
        QVERIFY(m_a.peer->waitForEvent("didReceiveSettings"));
        QCOMPARE(settingsOf(m_a.peer->receivedEvents("didReceiveSettings").last()),
                 QJsonObject({{"volume", 4}}));
        QCOMPARE(k->getSettings(-2), QJsonObject({{"volume", 4}}));

        // Without an inspector a plugin's change is stored and nobody is told.
        OVActionCanvasLabel *other = key(1, 0);
        // Drops the messages of the first half, so that the single didReceiveSettings counted
        // below can only be the answer to settle().
        m_a.peer->clearReceived();
        m_a.peer->send(command("setSettings", other->getContext(), {{"quiet", true}}));
        settle(*m_a.peer, context);
        QCOMPARE(other->getSettings(-2), QJsonObject({{"quiet", true}}));
        QCOMPARE(m_a.peer->receivedEvents("didReceiveSettings").size(), 1); // the settle answer
        // Empty contexts name nothing.
        m_a.peer->send(command("setSettings", "", {{"volume", 9}}));
        settle(*m_a.peer, context);
        QCOMPARE(k->getSettings(-2), QJsonObject({{"volume", 4}}));
    }

    void globalSettingsPersist()
    {
        PluginPeerProcess &a = *m_a.peer;
        // Global settings are addressed by the plugin's UUID but stored under its folder name,
        // which is the key read from the file below.
        a.send(command("setGlobalSettings", m_a.uuid, {{"token", "abc"}}));
        // settle() asks for the settings of a key, so it needs a key's context even though the
        // command before it named the plugin.
        settle(a, key(0, 0)->getContext());
        // A store of its own, as a new process would open it.
        QSettings store(OVGlobalSettingsManager::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(QJsonObject::fromVariantMap(store.value(m_a.folderName).toMap()), QJsonObject({{"token", "abc"}}));
        // The open inspector of the plugin's first key is told.
        QVERIFY(m_inspector->waitForEvent("didReceiveGlobalSettings"));

        a.send(command("getGlobalSettings", m_a.uuid));
        QVERIFY(a.waitForEvent("didReceiveGlobalSettings"));
        QCOMPARE(settingsOf(a.receivedEvents("didReceiveGlobalSettings").last()),
                 QJsonObject({{"token", "abc"}}));

        // Leaves the plugin without global settings. anotherPluginCannotChangeTheKey() later
        // compares the store with this result, so it has to run after this test.
        a.send(command("setGlobalSettings", m_a.uuid, {}));
        settle(a, key(0, 0)->getContext());
        QCOMPARE(QSettings(OVGlobalSettingsManager::storeFilePath(), QSettings::IniFormat).value(m_a.folderName),
                 QVariant(QString()));
        a.send(command("getGlobalSettings", m_a.uuid));
        // The answer to the earlier request is still in the log, so the wait is for the second
        // one.
        QVERIFY(a.waitForEvent("didReceiveGlobalSettings", 2));
        QCOMPARE(settingsOf(a.receivedEvents("didReceiveGlobalSettings").last()), QJsonObject());
    }

    void folderProfileManifestRewritten()
    {
        const QString profile = pluginFolder("slotsa") + "/ProfileOne/manifest.json";
        // An action of another UUID in the same profile, which must come through the rewrite
        // unchanged.
        const QJsonObject other{{"UUID", "com.test.other"}, {"Settings", QJsonObject{{"keep", 1}}}};
        writeJson(profile, QJsonObject{{"Name", "One"},
                                       {"Actions", QJsonObject{{"0,0", QJsonObject{{"UUID", m_a.actionUUID}}},
                                                               {"1,0", QJsonObject{{"UUID", m_a.actionUUID}}},
                                                               {"2,0", other}}}});
        // Lies beside the plugin's folder, so "../Outside" resolved from there leads to it. Its
        // action has the matching UUID, which means it would be rewritten if the path were
        // followed.
        const QString outside = Utilities::getAppDataLocation() + "/plugins/Outside/manifest.json";
        writeJson(outside, QJsonObject{{"Actions", QJsonObject{{"0,0", QJsonObject{{"UUID", m_a.actionUUID}}}}}});
        // Kept as raw bytes, because comparing parsed objects would miss a rewrite with equal
        // content.
        const QByteArray outsideBefore = [&] { QFile f(outside); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        OVActionCanvasLabel *k = key(0, 0);
        const QJsonObject kept = k->getSettings(-2);
        QSignalSpy opened(k, &OVActionCanvasLabel::doubleClickedFolderAction);
        const QJsonObject settings{{"mode", "fast"}};
        // The profile to open comes from the key's own ProfileUUID setting, while the message
        // brings the settings to write, so the setting is replaced before each command.
        auto send = [&](const QString &profileUuid) {
            k->setSettings(QJsonObject{{"ProfileUUID", profileUuid}});
            m_a.peer->send(QJsonObject{{"event", "onSwitchToFolderProfile"}, {"context", k->getContext()},
                                       {"action", m_a.actionUUID}, {"payload", QJsonObject{{"settings", settings}}}});
            settle(*m_a.peer, k->getContext());
        };

        send("ProfileOne");
        const QJsonObject actions = readJson(profile).value("Actions").toObject();
        // Both actions with the message's UUID receive the settings, not just the first one found,
        // and the rest of the manifest is kept.
        QCOMPARE(actions["0,0"]["Settings"].toObject(), settings);
        QCOMPARE(actions["1,0"]["Settings"].toObject(), settings);
        QCOMPARE(actions["2,0"].toObject(), other);
        QCOMPARE(readJson(profile).value("Name").toString(), QString("One"));
        QCOMPARE(opened.count(), 1);

        // These climb to a neighbouring folder, to the folder that holds the plugins, and give an
        // absolute path. The last one is refused although it leads to the very folder that was
        // accepted by name. The spy staying at 1 shows that none of them opened a folder.
        for (const QString &escape : {QString("../Outside"), QString(".."), pluginFolder("slotsa") + "/ProfileOne"}) {
            send(escape);
            QCOMPARE(opened.count(), 1);
        }
        QFile after(outside);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), outsideBefore);
        k->setSettings(kept);
    }

    // A plugin asking to switch the profile is heard and changes nothing: no folder, no page, no answer.
    void switchToProfileChangesNothing()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const ActionData before = k->getActionData();
        const QString page = k->getCurrentProfilePath();
        QSignalSpy opened(k, &OVActionCanvasLabel::doubleClickedFolderAction);
        QSignalSpy returned(k, &OVActionCanvasLabel::doubleClickedReturnAction);
        // Compared below as a list of pointers, so views that were rebuilt or reordered would show
        // even if their number stayed the same.
        const QList<QPointer<OVDeviceDisplayWidget>> views = m_canvas->getDeviceWidgetList();
        for (const QString &profile : {QString("Other"), QString(), QString("../../x")}) {
            m_a.peer->send(QJsonObject{{"event", "switchToProfile"}, {"context", k->getContext()},
                                       {"action", m_a.actionUUID}, {"payload", QJsonObject{{"profile", profile}}}});
        }
        settle(*m_a.peer, k->getContext());
        QCOMPARE(opened.count() + returned.count(), 0);
        QCOMPARE(k->getActionData().ActionID, before.ActionID);
        QCOMPARE(k->getCurrentProfilePath(), page);
        QCOMPARE(m_canvas->getDeviceWidgetList(), views);
        QCOMPARE(m_a.peer->received().size(), 1); // the settle answer only
    }

    void messagesBetweenPluginAndInspector()
    {
        OVActionCanvasLabel *k = key(0, 0);
        // Makes this the selected key, without which the message would not be passed on to the
        // inspector.
        k->changeToClickStyles();
        m_a.peer->send(QJsonObject{{"event", "sendToPropertyInspector"}, {"context", k->getContext()},
                                   {"action", "com.test.someone.else"}, {"payload", QJsonObject{{"n", 1}}}});
        QVERIFY(m_inspector->waitForEvent("sendToPropertyInspector"));
        QJsonObject received = m_inspector->receivedEvents("sendToPropertyInspector").last();
        // The plugin named someone else's action in its message; the inspector is given the UUID
        // of the key's own action instead.
        QCOMPARE(received.value("action").toString(), m_a.actionUUID);
        QCOMPARE(received.value("payload").toObject(), QJsonObject({{"n", 1}}));

        // Carries no action and names only the inspector. The key's action and context are filled
        // in on the way, so the plugin can tell which of its keys is meant.
        m_inspector->send(QJsonObject{{"event", "sendToPlugin"}, {"context", m_inspectorUuid},
                                      {"payload", QJsonObject{{"n", 2}}}});
        QVERIFY(m_a.peer->waitForEvent("sendToPlugin"));
        received = m_a.peer->receivedEvents("sendToPlugin").last();
        QCOMPARE(received.value("action").toString(), m_a.actionUUID);
        QCOMPARE(received.value("context").toString(), k->getContext());
        QCOMPARE(received.value("payload").toObject(), QJsonObject({{"n", 2}}));

        // A key that is not selected takes no part.
        k->changeToReleaseStyles();
        m_inspector->clearReceived();
        m_a.peer->send(command("sendToPropertyInspector", k->getContext(), {{"n", 3}}));
        // The order of the two matters. The first makes sure the plugin's message has been
        // handled; the second then shows that whatever was passed to the inspector before its own
        // answer has arrived, so an empty list really means that nothing was sent.
        settle(*m_a.peer, k->getContext());
        settle(*m_inspector, m_inspectorUuid);
        QVERIFY(m_inspector->receivedEvents("sendToPropertyInspector").isEmpty());
    }

    // A state a plugin names outside the key's two states refuses the whole command: nothing of it
    // is applied or stored.
    void statesOutsideTheKeyAreRefused_data()
    {
        // With two states, 0 and 1, the number 2 is the first one past the end. The case of
        // setState beyond the states is covered in titlesImagesAndStates() with 5.
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("named");
        QTest::newRow("setTitle, negative") << "setTitle" << -5;
        QTest::newRow("setTitle, past the states") << "setTitle" << 2;
        QTest::newRow("setImage, negative") << "setImage" << -5;
        QTest::newRow("setImage, past the states") << "setImage" << 7;
        QTest::newRow("setState, negative") << "setState" << -5;
    }

    void statesOutsideTheKeyAreRefused()
    {
        QFETCH(QString, event);
        QFETCH(int, named);
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();
        const QString title = k->getTmpDisplayString();
        const QByteArray picture = k->getTmpDisplayImageData();
        const int state = k->getState(-2);
        // The row's name is sent as the title. It differs from the title the key has, so a title
        // applied by mistake would be noticed.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The plugin's log lines are five a second: those of the rows before have had their second.
        QTest::qWait(1050);
        // Also a check: QtTest fails the function if the expected warning never comes. For the
        // first row the pattern is "setTitle refused: state -5".
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(event + " refused: state " + QString::number(named)));
        // One payload serves all three events, with a valid title and picture beside the bad
        // state, so the state is the one reason to refuse.
        m_a.peer->send(command(event, context,
                               {{"title", tag}, {"image", QString::fromLatin1(pngUri)}, {"state", named}}));
        settle(*m_a.peer, context);
        QCOMPARE(k->getState(-2), state);
        QCOMPARE(k->getTmpDisplayString(), title);
        QCOMPARE(k->getTmpDisplayImageData(), picture);
        QVERIFY(!pageFilesContain(k, QString("\"State\": %1").arg(named)));
    }

    // A plugin replacing its key's picture deletes the old file only when the program stored it
    // there and no other key of the page shows it.
    void replacedPicturesOtherKeysShowAreKept_data()
    {
        // The files of all rows are written in the same way, so the form of the name alone
        // separates a stored picture from one the plugin named. Of the four combinations with and
        // without a second key, just the stored and unshared picture may be deleted.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("sharedWithAnotherKey");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a name of the plugin's, another key shows it") << "victim.png" << true << false;
        QTest::newRow("a name of the plugin's, no other key") << "lonely.png" << false << false;
        QTest::newRow("a stored picture another key shows") << "SHAREDPICTURE0000000000000A.png" << true << false;
        QTest::newRow("a stored picture of this key only") << "OWNPICTURE00000000000000000.png" << false << true;
    }

    void replacedPicturesOtherKeysShowAreKept()
    {
        QFETCH(QString, picture);
        QFETCH(bool, sharedWithAnotherKey);
        QFETCH(bool, deleted);
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();
        const QString images = k->getCurrentProfilePath() + "/Images/";
        QVERIFY(QDir().mkpath(images));
        // Both files must exist beforehand, or the checks for deleted and kept files would prove
        // nothing.
        for (const QString &name : {picture, QString("other.png")}) {
            QFile file(images + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromBase64(pngUri.mid(pngUri.indexOf(',') + 1)));
        }
        // The neighbouring key is on the same view and therefore on the same page, and both names
        // resolve to one file.
        if (sharedWithAnotherKey)
            key(0, 1)->setImage(picture);

        m_a.peer->send(command("setImage", context, {{"image", picture}}));
        // The first command makes the picture the key's current one; this one replaces it, which
        // is when the old file is either deleted or kept.
        m_a.peer->send(command("setImage", context, {{"image", "other.png"}}));
        settle(*m_a.peer, context);
        QCOMPARE(k->getStates(-2).at(k->getState(-2))["Image"].toString(), QString("other.png"));
        QCOMPARE(QFileInfo::exists(images + picture), !deleted);
        QVERIFY(QFileInfo::exists(images + "other.png"));
        // The neighbour lets go of the picture, so the next row starts with no other key showing
        // one.
        key(0, 1)->setImage(QString());
    }

    void anotherPluginCannotChangeTheKey()
    {
        OVActionCanvasLabel *k = key(0, 0);
        const QString context = k->getContext();
        const QJsonObject settings = k->getSettings(-2);
        const int state = k->getState(-2);
        // settle() needs a context B may ask about: its request for the settings of A's key goes
        // unanswered, so waiting on that one would run into the timeout.
        const QString ownOfB = key(0, 1)->getContext();
        PluginPeerProcess &b = *m_b.peer;

        b.send(command("setTitle", context, {{"title", "hijacked"}}));
        b.send(command("setSettings", context, {{"hijacked", true}}));
        // Names the state the key is not in, so a change that went through would be seen whichever
        // state earlier tests left.
        b.send(command("setState", context, {{"state", state == 0 ? 1 : 0}}));
        b.send(command("showAlert", context));
        b.send(command("setImage", context, {{"image", "hijacked.png"}}));
        b.send(command("getSettings", context));
        b.send(command("setGlobalSettings", m_a.uuid, {{"token", "stolen"}}));
        b.send(command("getGlobalSettings", m_a.uuid));
        settle(b, ownOfB);

        QVERIFY(k->getTmpDisplayString() != "hijacked");
        QCOMPARE(k->getSettings(-2), settings);
        QCOMPARE(k->getState(-2), state);
        QVERIFY(!k->isAlertMarked());
        // The same word is in the title, the settings and the picture name, so one search covers
        // whatever might have been stored from them.
        QVERIFY(!pageFilesContain(k, "hijacked"));
        QCOMPARE(b.receivedEvents("didReceiveSettings").size(), 1); // the answer about its own key
        QVERIFY(b.receivedEvents("didReceiveGlobalSettings").isEmpty());
        // The value globalSettingsPersist() left in the store, which shows that B's token was not
        // written under A's name.
        QCOMPARE(QSettings(OVGlobalSettingsManager::storeFilePath(), QSettings::IniFormat).value(m_a.folderName),
                 QVariant(QString()));

        // Its own key it may change.
        b.send(command("setTitle", ownOfB, {{"title", "mine"}}));
        QTRY_COMPARE(key(0, 1)->getTmpDisplayString(), QString("mine"));
    }
};

// In a HOME of its own: the test writes plugin folders, profiles and global settings.
int main(int argc, char *argv[])
{
    // Set up before anything else, so that the paths looked up later belong to the test's own
    // environment.
    TestEnvironment::instance();
    // Every model is driven, as before an edition registers.
    ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    // Qt requires this attribute to be set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, together with the peers it holds.
    TestCanvasPluginSlots test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_canvaspluginslots.moc"
