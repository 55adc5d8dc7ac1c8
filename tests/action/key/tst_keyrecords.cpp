#include "devicedatasheet.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QSet>
#include <QtTest>

#include <functional>

// What keys hand to their device besides their picture: the pressed look while held, the clear of
// one key, the action trigger's face, the knobs' level bar, and the canvas copy with its corners.

namespace {
const QString pluginAction = QStringLiteral("com.test.records.action");
const QString plainKey = QStringLiteral("0,0");
const QString trigger = QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger");

QByteArray pngOf(const QColor &colour, const QSize &size = QSize(120, 120))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QString dataUri(const QColor &colour) { return "data:image/png;base64," + pngOf(colour).toBase64(); }

QJsonObject action(const QString &uuid, const QString &image, const QJsonObject &settings = {})
{
    return QJsonObject{{"UUID", uuid}, {"Settings", settings}, {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", image}, {"ShowTitle", false}}}}};
}

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Counts the paint events of the widgets it watches.
struct PaintCount : QObject
{
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// A second device of another model, open, recording what it is handed.
struct ModelDevice
{
    RecordingDeviceBackend *backend = new RecordingDeviceBackend;
    std::unique_ptr<OVDevice> device{new OVDevice(std::unique_ptr<RecordingDeviceBackend>(backend))};
    explicit ModelDevice(const QString &model)
    {
        device->setCurrentDeviceUUID(model);
        device->open(1, 2, "SN-M", false);
    }
};
}

class TestKeyRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;

    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }
    // The key pictures handed to the page's device, in order.
    QList<QImage> sentPictures() const
    {
        QList<QImage> pictures;
        for (const ImageStruct &record : m_page->backend()->records()) {
            if (record.type == ImageStruct::KeyImage)
                pictures.append(QImage::fromData(record.payload));
        }
        return pictures;
    }
    QImage lastPicture() const
    {
        const QList<ImageStruct> records = m_page->backend()->records();
        return records.isEmpty() ? QImage() : QImage::fromData(records.first().payload);
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/com.test.records.ovPlugin"));
        OVPluginManager::instance()->addUserPlugin(
            "com.test.records.ovPlugin",
            QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", pluginAction}, {"States", QJsonArray{QJsonObject{}}}}}}});
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create(QJsonObject{{plainKey, action(pluginAction, dataUri(QColor(200, 30, 30)))}}));
        m_page->load();
        m_page->backend()->clear();
    }

    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVProfileManager::release();
    }

    // While the hardware key is held every send is the key's pressed look alone, shrunk to 80 % with a
    // tenth around it, from the first press on; the send after the release is the full picture again.
    void pressedLookWhileHeld()
    {
        auto edgeOf = [](const QImage &picture) {
            return picture.pixelColor(picture.width() / 20, picture.height() / 2);
        };
        key()->sendThisPixmap();
        QVERIFY(near(edgeOf(lastPicture()), QColor(200, 30, 30)));

        for (int press = 0; press < 2; ++press) {
            key()->onKeyDown(true);
            m_page->backend()->clear();
            key()->sendThisPixmap();
            QCOMPARE(sentPictures().size(), 1);
            const QImage pressed = sentPictures().last();
            QVERIFY(near(edgeOf(pressed), Qt::black));
            QVERIFY(near(pressed.pixelColor(pressed.width() / 2, pressed.height() / 2), QColor(200, 30, 30)));

            key()->onKeyDown(false);
            m_page->backend()->clear();
            key()->sendThisPixmap();
            QVERIFY(near(edgeOf(lastPicture()), QColor(200, 30, 30)));
        }
        // A plugin's new picture while held, and a picture handed to the key, go as the pressed look
        // of the key's own new picture; nothing follows them.
        key()->onKeyDown(true);
        m_page->backend()->clear();
        key()->setTmpDisplayImageData(pngOf(QColor(30, 200, 30)));
        key()->sendThisPixmap();
        QImage given(80, 80, QImage::Format_RGB32);
        given.fill(QColor(30, 30, 200));
        key()->sendThisPixmap(given);
        QTest::qWait(50);
        QCOMPARE(sentPictures().size(), 2);
        for (const QImage &pressed : sentPictures()) {
            QVERIFY(near(edgeOf(pressed), Qt::black));
            QVERIFY(near(pressed.pixelColor(pressed.width() / 2, pressed.height() / 2), QColor(30, 200, 30)));
        }
        key()->onKeyDown(false);
    }

    // A receiver of the key's records gets each handed record in base64, the same bytes the device
    // got, while plugin pictures come round again among more than a few and the key is pressed.
    void announcedRecordsAreTheHandedOnes()
    {
        QList<QByteArray> announced;
        connect(key(), &OVActionCanvasLabel::sigSendImageData, this,
                [&announced](const QString &, int, int, int, const QByteArray &base64) { announced.append(base64); });
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        QList<QByteArray> plugin;
        for (const QColor &colour : colours)
            plugin.append(pngOf(colour));
        QSet<QByteArray> distinct;
        for (int round = 0; round < 14; ++round) {
            key()->setTmpDisplayImageData(plugin.at((round * 5) % plugin.size()));
            for (const bool down : {false, true, false}) {
                key()->onKeyDown(down);
                announced.clear();
                m_page->backend()->clear();
                key()->sendThisPixmap();
                QList<QByteArray> handed;
                for (const ImageStruct &record : m_page->backend()->records()) {
                    if (record.type == ImageStruct::KeyImage)
                        handed.append(record.payload.toBase64());
                }
                QCOMPARE(handed.size(), 1);
                QCOMPARE(announced, handed);
                distinct.insert(announced.first());
            }
        }
        // Six pictures and their pressed looks.
        QCOMPARE(distinct.size(), 2 * colours.size());
    }

    // A held keyboard key shows its plugin's hold picture of the state, read when the action came.
    void keyboardKeyHeldShowsTheHoldPicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("holdShown");
        QTest::newRow("keyboard") << "SibrowPro" << true;
        QTest::newRow("keypad model") << "Orvane[TavrikV2]" << false;
    }
    void keyboardKeyHeldShowsTheHoldPicture()
    {
        QFETCH(QString, model);
        QFETCH(bool, holdShown);
        const QString folder = Utilities::getOrvanePluginsPath() + "/com.test.records.ovPlugin/Images";
        QVERIFY(QDir().mkpath(folder));
        QImage hold(80, 80, QImage::Format_RGB32);
        hold.fill(QColor(20, 40, 220));
        QVERIFY(hold.save(folder + "/" + model + ".png_hold.jpg", "JPG"));
        QImage face(80, 80, QImage::Format_RGB32);
        face.fill(QColor(200, 30, 30));
        QVERIFY(face.save(folder + "/" + model + ".png", "PNG"));
        m_page->device()->setCurrentDeviceUUID(model);
        ActionData held = key()->getActionData();
        held.States = QJsonArray{QJsonObject{{"Image", "Images/" + model + ".png"}, {"ShowTitle", false}}};
        key()->setActionData(held, false);
        // Read when the action came: a press reads no file.
        QVERIFY(QFile::remove(folder + "/" + model + ".png_hold.jpg"));
        m_page->backend()->clear();
        key()->onKeyDown(true);
        key()->sendThisPixmap();
        // The pressed look alone.
        QCOMPARE(sentPictures().size(), 1);
        key()->onKeyDown(false);
        const QImage sent = sentPictures().last();
        QVERIFY(!sent.isNull());
        QCOMPARE(near(sent.pixelColor(sent.width() / 2, sent.height() / 2), QColor(20, 40, 220)), holdShown);
        QCOMPARE(near(sent.pixelColor(1, sent.height() / 2), QColor(20, 40, 220)), holdShown);
    }

    // Records of family 8 keys carry corners rounded at 10 pixels, the pressed look too; other
    // families' records keep square corners.
    void familyEightRecordsHaveRoundedCorners_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("rounded");
        QTest::newRow("family 8") << "YabbetPro" << true;
        QTest::newRow("keypad model") << KeyPage::model << false;
    }
    void familyEightRecordsHaveRoundedCorners()
    {
        QFETCH(QString, model);
        QFETCH(bool, rounded);
        const QColor red(200, 30, 30);
        m_page->device()->setCurrentDeviceUUID(model);
        for (int send = 0; send < 2; ++send) {
            key()->sendThisPixmap();
            const QImage sent = lastPicture();
            QVERIFY(!sent.isNull());
            QVERIFY(near(sent.pixelColor(sent.width() / 2, sent.height() / 2), red));
            QCOMPARE(near(sent.pixelColor(1, 1), red), !rounded);
            QCOMPARE(near(sent.pixelColor(sent.width() - 2, sent.height() - 2), red), !rounded);
        }
        key()->onKeyDown(true);
        m_page->backend()->clear();
        key()->sendThisPixmap();
        QCOMPARE(sentPictures().size(), 1);
        key()->onKeyDown(false);
        const QImage pressed = sentPictures().last();
        const int inset = pressed.width() / 10 + 1;
        QVERIFY(near(pressed.pixelColor(inset, pressed.height() / 2), red));
        QCOMPARE(near(pressed.pixelColor(inset, inset), red), !rounded);
    }

    // An animation frame of a toggle carries the title of the item its "Index" names, none (not even
    // the key's own) for a negative "Index".
    void toggleFrameTitle()
    {
        auto itemTitled = [](const QString &title) {
            return QJsonObject{{"UUID", pluginAction},
                               {"States", QJsonArray{QJsonObject{{"Title", title}, {"ShowTitle", true},
                                                                 {"TitleColor", "#ffffff"}, {"FontSize", 20}}}}};
        };
        ActionData data = key()->getActionData();
        data.UUID = "com.verrow.orvane.multiactions.toggle";
        data.Actions = QJsonArray{itemTitled("AA"), itemTitled("W")};
        data.States = itemTitled("K").value("States").toArray();
        QImage frame(100, 100, QImage::Format_RGB32);
        frame.fill(QColor(200, 30, 30));
        auto titledPixels = [&](int index) {
            data.Settings = QJsonObject{{"Index", index}};
            key()->setThisActionData(data);
            const QImage picture = key()->getTmpDisplayImage(frame);
            int count = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    count += !near(picture.pixelColor(x, y), QColor(200, 30, 30), 60);
            return std::make_pair(count, picture);
        };
        QCOMPARE(titledPixels(-1).first, 0);
        const auto first = titledPixels(0);
        const auto second = titledPixels(1);
        QVERIFY(first.first > 0 && second.first > 0);
        QVERIFY(first.second != second.second);
    }

    // A held key under an alert mark is sent as the marked picture at the common 80 % with a tenth
    // around, on the models whose pressed look is deeper or a hold picture too.
    void markedKeyHeldKeepsItsMark_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("deeper pressed look") << "Pestow";
        QTest::newRow("hold picture") << "SibrowPro";
    }
    void markedKeyHeldKeepsItsMark()
    {
        QFETCH(QString, model);
        const QString folder = Utilities::getOrvanePluginsPath() + "/com.test.records.ovPlugin/Images";
        QVERIFY(QDir().mkpath(folder));
        QImage hold(80, 80, QImage::Format_RGB32);
        hold.fill(QColor(20, 40, 220));
        QVERIFY(hold.save(folder + "/marked.png_hold.jpg", "JPG"));
        QImage face(80, 80, QImage::Format_RGB32);
        face.fill(QColor(200, 30, 30));
        QVERIFY(face.save(folder + "/marked.png", "PNG"));
        m_page->device()->setCurrentDeviceUUID(model);
        ActionData held = key()->getActionData();
        held.States = QJsonArray{QJsonObject{{"Image", "Images/marked.png"}, {"ShowTitle", false}}};
        key()->setActionData(held, false);
        key()->SendWarnOrOk(true, false);
        key()->onKeyDown(true);
        m_page->backend()->clear();
        key()->sendThisPixmap();
        QCOMPARE(sentPictures().size(), 1);
        const QImage sent = sentPictures().last();
        key()->onKeyDown(false);
        key()->SendWarnOrOk(false, false);
        QVERIFY(!sent.isNull());
        // The mark's shaded ground over the key's red, inside the 80 %; nothing outside it.
        QVERIFY(near(sent.pixelColor(sent.width() * 15 / 100, sent.height() / 2), QColor(114, 17, 17)));
        QVERIFY(near(sent.pixelColor(1, sent.height() / 2), Qt::black));
    }

    // Two families have larger or smaller keys than their key picture size: the large key of
    // family 4 (column 3, row 0) takes 140 x 140 for every picture, three keys of family 5 take
    // 80 x 80 for their state picture but the model's size for a plugin's.
    void oddKeySizes_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("largeKey");
        QTest::addColumn<bool>("pluginPicture");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("family 4, large key, state") << 4 << true << false << QSize(140, 140);
        QTest::newRow("family 4, large key, plugin") << 4 << true << true << QSize(140, 140);
        QTest::newRow("family 4, other key") << 4 << false << false << QSize();
        QTest::newRow("family 5, key 17, state") << 5 << true << false << QSize(80, 80);
        QTest::newRow("family 5, key 17, plugin") << 5 << true << true << QSize();
    }
    void oddKeySizes()
    {
        QFETCH(int, family);
        QFETCH(bool, largeKey);
        QFETCH(bool, pluginPicture);
        QFETCH(QSize, expected);
        const QStringList models = DeviceDatasheet::getCustomUUIDsForType(family);
        QVERIFY(!models.isEmpty());
        const QString model = models.first();
        m_page->device()->setCurrentDeviceUUID(model);
        const int large = family == 4 ? DeviceDatasheet::getLocationByCoordinates(model, 3, 0) : 17;
        key()->setLocation(largeKey ? large : large + 1);
        if (pluginPicture)
            key()->setTmpDisplayImageData(pngOf(QColor(30, 200, 30)));
        const QSize modelSize = Utilities::getDeviceSize(model, key()->getController(), key()->size(), 0);
        QVERIFY(modelSize != QSize(140, 140) && modelSize != QSize(80, 80));
        const QImage picture = key()->getThisImage(true);
        QCOMPARE(picture.size(), expected.isValid() ? expected : modelSize);
        QVERIFY(near(picture.pixelColor(picture.width() / 2, picture.height() / 3),
                     pluginPicture ? QColor(30, 200, 30) : QColor(200, 30, 30)));
    }

    // Which title the device picture carries: the page numbers of the two page actions, one title
    // otherwise (the user's before the plugin's), none while a plugin aims at another target. The
    // expected picture is an untitled key's with the texts drawn in the key's style, in order.
    void deviceTitleChoice_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("pluginTitle");
        QTest::addColumn<QStringList>("drawn");
        const QString indicator = "com.verrow.orvane.page.indicator";
        const QString pageGoto = "com.verrow.orvane.page.goto";
        QTest::newRow("indicator on the second page") << indicator << "b" << false << 2 << "" << QStringList{"2"};
        QTest::newRow("indicator, page not listed") << indicator << "c" << false << 0 << "" << QStringList{};
        QTest::newRow("indicator, no current page") << indicator << "" << false << 0 << "" << QStringList{"1"};
        QTest::newRow("goto, numbered, then the title") << pageGoto << "" << true << 0 << "" << QStringList{"3", "A"};
        QTest::newRow("goto, not numbered") << pageGoto << "" << false << 0 << "" << QStringList{"A"};
        QTest::newRow("goto, numbered, other target") << pageGoto << "" << true << 2 << "" << QStringList{"3"};
        QTest::newRow("user title over the plugin's") << pluginAction << "" << false << 1 << "B" << QStringList{"A"};
        QTest::newRow("other target: no title") << pluginAction << "" << false << 2 << "B" << QStringList{};
    }
    void deviceTitleChoice()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, current);
        QFETCH(bool, numbered);
        QFETCH(int, target);
        QFETCH(QString, pluginTitle);
        QFETCH(QStringList, drawn);
        const QString red = dataUri(QColor(200, 30, 30));
        const QJsonObject titled{{"Image", red}, {"ShowTitle", true}, {"Title", "A"}, {"TitleColor", "#ffffff"},
                                 {"FontSize", 14}, {"TitleAlignment", "top"}};
        OVActionCanvasLabel *untitled = m_page->key(1, 0);
        untitled->setActionData(Utilities::QJsonObjectToActionData(action(pluginAction, red)), false);
        QImage expected = untitled->getThisImage(true);
        QVERIFY(!expected.isNull());

        OVActionCanvasLabel *k = key();
        const QJsonObject titledAction{{"UUID", uuid}, {"Settings", QJsonObject{{"PageIndex", 3}}}, {"State", 0},
                                       {"States", QJsonArray{titled}}};
        k->setActionData(Utilities::QJsonObjectToActionData(titledAction), false);
        QJsonObject pages{{"Pages", QJsonArray{"a", "b"}}};
        if (!current.isEmpty())
            pages.insert("Current", current);
        OVProfileManager::saveProfilePages(pages, m_page->profile().profileName, m_page->profile().profilePath);
        k->setCurrentMainProfileName(m_page->profile().profileName);
        k->setCurrentMainProfilePath(m_page->profile().profilePath);
        k->setPageGotoChecked(numbered);
        k->setTarget(target);
        k->setTmpDisplayString(pluginTitle);
        for (const QString &text : drawn)
            k->drawSpecifyTextToImage(expected, text, true, -2);
        QCOMPARE(k->getThisImage(true), expected);
    }

    // A touch-strip item lies on its state's ground and gets the border its settings ask for; an
    // ordinary key with the same data gets neither.
    void hostedKeyGroundAndBorder_data()
    {
        QTest::addColumn<bool>("hosted");
        QTest::newRow("touch-strip item") << true;
        QTest::newRow("ordinary key") << false;
    }
    void hostedKeyGroundAndBorder()
    {
        QFETCH(bool, hosted);
        key()->setHostedItem(hosted);
        ActionData data = key()->getActionData();
        data.Settings = {{"borderWidth", 4}, {"borderColor", "#00ff00"}, {"borderStyle", 1}};
        const QString wide = "data:image/png;base64," + QString::fromLatin1(pngOf(QColor(200, 30, 30), QSize(200, 100)).toBase64());
        data.States = QJsonArray{QJsonObject{{"Image", wide}, {"backgroundColor", "#0000ff"}, {"ShowTitle", false}}};
        key()->setActionData(data, false);
        m_page->backend()->clear();
        key()->sendThisPixmap();
        const QImage sent = lastPicture();
        QVERIFY(!sent.isNull());
        const int x = sent.width() / 2;
        QVERIFY(near(sent.pixelColor(x, sent.height() / 2), QColor(200, 30, 30)));
        QCOMPARE(near(sent.pixelColor(x, 1), QColor(0, 255, 0)), hosted);
        QCOMPARE(near(sent.pixelColor(x, sent.height() / 8), QColor(0, 0, 255)), hosted);
    }

    // The record builder hands the composed picture back instead of encoding it when asked.
    void recordOrPicture()
    {
        QImage out;
        QVERIFY(key()->getThisImageDataStruct(&out).payload.isEmpty());
        QCOMPARE(out.size(), QSize(100, 100));
        const ImageStruct record = key()->getThisImageDataStruct(static_cast<QImage *>(nullptr));
        QCOMPARE(record.location, key()->getLocation());
        QVERIFY(record.payload.startsWith("\xFF\xD8"));
    }

    void clearOneKey_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<bool>("delayed");
        QTest::newRow("keypad model") << "Orvane[TavrikV2]" << QList<int>{int(OVDeviceStep::ClearKey)} << false;
        QTest::newRow("Sibrow family: and the follow-up")
            << "SibrowPro" << QList<int>{int(OVDeviceStep::ClearKey), int(OVDeviceStep::Refresh)} << false;
        QTest::newRow("family 10: 100 ms later") << "Teskar" << QList<int>{int(OVDeviceStep::ClearKey)} << true;
    }

    void clearOneKey()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, steps);
        QFETCH(bool, delayed);
        ModelDevice other(model);
        key()->setCurrentDevice(other.device.get());
        other.backend->clear();
        key()->clearThisPixmap();
        auto recorded = [&] {
            QList<int> kinds;
            for (const RecordingDeviceBackend::Step &step : other.backend->steps()) {
                kinds.append(int(step.step));
                if (step.step == OVDeviceStep::ClearKey && step.value != key()->getLocation())
                    kinds.append(-1);
            }
            return kinds;
        };
        if (delayed) {
            QVERIFY(recorded().isEmpty());
            QTRY_COMPARE(recorded(), steps);
        } else {
            QCOMPARE(recorded(), steps);
        }
        QVERIFY(other.backend->records().isEmpty());
    }

    // The delayed clear of a device that went away in the meantime reaches nothing.
    void delayedClearOfAGoneDevice()
    {
        auto other = std::make_unique<ModelDevice>("Teskar");
        key()->setCurrentDevice(other->device.get());
        key()->clearThisPixmap();
        other.reset();
        QTest::qWait(200);
        QVERIFY(!key()->getCurrentDevice());
    }

    // A ready picture handed to the key goes as the key's image: with the device's trailing record,
    // alone on a secondary screen, and not at all on the dial pod, while sending is off or with the
    // device closed.
    void readyPictureHandOver_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<bool>("sending");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("records");
        QTest::newRow("keypad key") << KeyPage::model << "Keypad" << true << true << 2;
        QTest::newRow("secondary screen") << KeyPage::model << "SecondaryScreen" << true << true << 1;
        QTest::newRow("dial pod") << "Qeltra-Orbelk-Dialpod" << "Keypad" << true << true << 0;
        QTest::newRow("sending off") << KeyPage::model << "Keypad" << false << true << 0;
        QTest::newRow("device closed") << KeyPage::model << "Keypad" << true << false << 0;
    }
    void readyPictureHandOver()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(bool, sending);
        QFETCH(bool, open);
        QFETCH(int, records);
        m_page->device()->setCurrentDeviceUUID(model);
        key()->setController(controller);
        key()->setSendImageState(sending ? OVActionCanvasLabel::SendToDevice : OVActionCanvasLabel::ScreenOnly);
        if (!open)
            m_page->device()->close();
        QImage ready(100, 100, QImage::Format_RGB32);
        ready.fill(QColor(30, 200, 30));
        key()->sendThisPixmap(ready);
        const QList<ImageStruct> sent = m_page->backend()->records();
        QCOMPARE(sent.size(), records);
        if (records > 0) {
            const QImage picture = QImage::fromData(sent.first().payload);
            QVERIFY(near(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(30, 200, 30)));
        }
        if (records == 2)
            QCOMPARE(sent.at(1), m_page->device()->getTrailingRecord());
    }

    void closedDeviceIsNotCleared()
    {
        m_page->device()->close();
        key()->clearThisPixmap();
        QVERIFY(m_page->backend()->steps().isEmpty() || m_page->backend()->steps().last().step != OVDeviceStep::ClearKey);
    }

    // An item's plugin picture is kept under its context without dashes: found again whatever the
    // dashes, cleared by empty bytes; a context of dashes only changes nothing. The item's device
    // picture follows.
    void itemPictureUnderItsContext()
    {
        ActionData data = key()->getActionData();
        data.UUID = "com.verrow.orvane.system.KnobOperatingGroup";
        data.Actions = QJsonArray{QJsonObject{{"UUID", pluginAction}, {"ActionID", "it-em-1"}}};
        key()->setThisActionData(data);
        const QByteArray green = pngOf(QColor(30, 200, 30));
        key()->setMultiActionTmpDisplayImageData("ite-m1", green);
        for (const QString &context : QStringList{"it-em-1", "item1", "-i-t-e-m-1-"})
            QCOMPARE(key()->getMultiActionTmpDisplayImageData(context), green);
        const QImage shown = key()->getMultiActionSendItemImage(0);
        QVERIFY(near(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(30, 200, 30)));

        key()->setMultiActionTmpDisplayImageData("---", pngOf(Qt::blue));
        QCOMPARE(key()->getMultiActionTmpDisplayImageData(""), QByteArray());
        QCOMPARE(key()->getMultiActionTmpDisplayImageData("item1"), green);
        key()->setMultiActionTmpDisplayImageData("item-1", QByteArray());
        QCOMPARE(key()->getMultiActionTmpDisplayImageData("it-em-1"), QByteArray());
        const QImage after = key()->getMultiActionSendItemImage(0);
        QVERIFY(after.isNull() || !near(after.pixelColor(after.width() / 2, after.height() / 2), QColor(30, 200, 30)));
    }

    // The trigger's face: the press item large in the middle, the turn items at the sides; a third
    // item that is missing leaves its place empty. The canvas keeps the key's own picture.
    void actionTriggerFace()
    {
        ActionData data = key()->getActionData();
        data.UUID = trigger;
        data.Actions = QJsonArray{QJsonObject{{"UUID", pluginAction}, {"ActionID", "item-0"}},
                                  QJsonObject{{"UUID", pluginAction}, {"ActionID", "item-1"}}};
        key()->setThisActionData(data);
        key()->setMultiActionTmpDisplayImageData("item-0", pngOf(QColor(30, 200, 30)));
        key()->setMultiActionTmpDisplayImageData("item-1", pngOf(QColor(30, 30, 200)));

        const QImage face = key()->getThisImage(true);
        QCOMPARE(face.size(), QSize(176, 112));
        QVERIFY(near(face.pixelColor(88, 55), QColor(30, 200, 30)));
        QVERIFY(near(face.pixelColor(25, 55), QColor(30, 30, 200), 60));
        QCOMPARE(face.pixelColor(150, 55).alpha(), 0);
        QVERIFY(key()->getActionTriggerImage(false).size() == QSize(176, 112));

        QCOMPARE(key()->getThisImage(false).size(), QSize(100, 100));
        QCOMPARE(key()->getThisPixmap().size(), QSize(100, 100));
        data.Actions = QJsonArray();
        key()->setThisActionData(data);
        QVERIFY(key()->getActionTriggerImage(true).isNull());
    }

    void levelBar_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<bool>("bar");
        QTest::newRow("pro knob") << "YabbetPro" << "Knob" << true;
        QTest::newRow("family 6 knob") << "Qeltra-Yabbet" << "Knob" << true;
        QTest::newRow("family 7 knob") << "PlondaV25" << "Knob" << false;
        QTest::newRow("pro key") << "YabbetPro" << "Keypad" << false;
    }

    // A brightness knob on the bar families shows the stored brightness as a white fill of the track;
    // other knobs and keys show none, whatever the brightness.
    void levelBar()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(bool, bar);
        ModelDevice other(model);
        OVActionCanvasLabel *k = key();
        ActionData data = k->getActionData();
        data.UUID = "com.verrow.orvane.device.brightness";
        data.States = QJsonArray{QJsonObject{{"Image", dataUri(QColor(120, 0, 0))}, {"ShowTitle", false}}};
        k->setThisActionData(data);
        k->setController(controller);
        k->setCurrentDevice(other.device.get());
        Utilities::saveDeviceBrightness(model, 0, "SN-M");
        const QImage empty = k->getThisImage(true);
        Utilities::saveDeviceBrightness(model, 50, "SN-M");
        const QImage half = k->getThisImage(true);
        QCOMPARE(half != empty, bar);
        if (bar) {
            QVERIFY(half.pixelColor(100, 85).lightness() > 200);
            QVERIFY(half.pixelColor(140, 85).lightness() < 200);
            QVERIFY(empty.pixelColor(100, 85).lightness() < 200);
        }
    }

    // The canvas copy is rounded by the model's rule; a key standing for a button gets none.
    void canvasCorners()
    {
        key()->updateThisPixmap();
        const QImage shown = key()->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(100, 100));
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(shown.pixelColor(50, 50).alpha(), 255);

        auto *button = new OVActionCanvasLabel(m_page->device(), nullptr);
        button->setController("btn");
        button->updateThisPixmap();
        QVERIFY(button->pixmap().isNull());
        delete button;
    }

    // A canvas copy asked for again with nothing changed is not painted again; a new picture is. A
    // widget beside the key is repainted each time: the key's repaint, if any, is in the same flush.
    void unchangedCanvasCopyIsNotRepainted()
    {
        OVActionCanvasLabel *k = key();
        QWidget *view = k->window();
        view->resize(400, 400);
        auto *beside = new QWidget(view);
        beside->setGeometry(300, 300, 20, 20);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // An activation arriving later would repaint the key: it is waited for where the platform gives one.
        (void)QTest::qWaitForWindowActive(view, 1000);
        PaintCount keyPaints;
        PaintCount besidePaints;
        k->installEventFilter(&keyPaints);
        beside->installEventFilter(&besidePaints);
        const auto paintsOfTheKey = [&](const std::function<void()> &change) {
            keyPaints.count = 0;
            besidePaints.count = 0;
            change();
            beside->update();
            return QTest::qWaitFor([&] { return besidePaints.count > 0; }) ? keyPaints.count : -1;
        };
        QVERIFY(paintsOfTheKey([k] { k->updateThisPixmap(); }) >= 0);
        const qint64 shown = k->pixmap().cacheKey();
        QCOMPARE(paintsOfTheKey([k] { k->updateThisPixmap(); }), 0);
        QCOMPARE(k->pixmap().cacheKey(), shown);
        QVERIFY(paintsOfTheKey([k] {
                    k->setTmpDisplayImageData(pngOf(QColor(30, 30, 200)));
                    k->updateThisPixmap();
                }) > 0);
        QVERIFY(k->pixmap().cacheKey() != shown);
        view->hide();
        delete beside;
    }

    // While the key is held, a plugin picture that flips back goes to the device as a new one does:
    // as its pressed look, alone.
    void flippedPluginPictureWhileHeld()
    {
        OVActionCanvasLabel *k = key();
        k->onKeyDown(true);
        const auto show = [this, k](const QColor &colour) {
            k->setTmpDisplayImageData(pngOf(colour));
            m_page->backend()->clear();
            k->sendThisPixmap();
            QCOMPARE(sentPictures().size(), 1);
            const QImage pressed = sentPictures().first();
            QVERIFY(near(pressed.pixelColor(pressed.width() / 2, pressed.height() / 2), colour));
            QVERIFY(near(pressed.pixelColor(2, pressed.height() / 2), Qt::black));
        };
        for (int flip = 0; flip < 2; ++flip) {
            show(QColor(200, 30, 30));
            show(QColor(30, 30, 200));
        }
        k->onKeyDown(false);
    }

    // A plugin picture that flips back is shown from what the key kept only while nothing else
    // changed: a title set in between is drawn on it, on the device and on the canvas.
    void flippedPluginPictureFollowsATitle()
    {
        OVActionCanvasLabel *k = key();
        const auto show = [this, k](const QColor &colour) {
            k->setTmpDisplayImageData(pngOf(colour));
            m_page->backend()->clear();
            k->sendThisPixmap();
            k->updateThisPixmap();
            return std::make_pair(lastPicture(), k->pixmap().toImage());
        };
        const auto red = show(QColor(200, 30, 30));
        QVERIFY(!red.first.isNull() && !red.second.isNull());
        QVERIFY(show(QColor(30, 30, 200)) != red);
        QVERIFY(show(QColor(200, 30, 30)) == red);

        ActionData data = k->getActionData();
        data.States = QJsonArray{QJsonObject{{"Image", ""}, {"ShowTitle", true}, {"Title", "Live"},
                                             {"TitleAlignment", "middle"}, {"TitleColor", "#ffffff"}}};
        k->setThisActionData(data);
        show(QColor(30, 30, 200));
        const auto titled = show(QColor(200, 30, 30));
        QVERIFY(titled.first != red.first);
        QVERIFY(titled.second != red.second);
    }

    // Plugin bytes on the canvas: stretched to the key; bytes that are no picture give nothing.
    void pluginPictureOnTheCanvas()
    {
        QVERIFY(key()->getTmpDisplayPixmap("not a picture").isNull());
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(QColor(30, 30, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        const QImage shown = key()->getTmpDisplayPixmap(bytes).toImage();
        QCOMPARE(shown.size(), QSize(100, 100));
        QVERIFY(near(shown.pixelColor(50, 3), QColor(30, 30, 200)));
        QCOMPARE(key()->getPluginRemovedImage().size(), QSize(100, 100));
    }

    // The canvas preview joins the user's and the plugin's title; the device picture shows only the
    // user's.
    void previewJoinsBothTitles()
    {
        OVActionCanvasLabel *k = key();
        ActionData data = k->getActionData();
        data.States = QJsonArray{QJsonObject{{"Image", dataUri(QColor(20, 20, 20))}, {"ShowTitle", true},
                                             {"Title", "A"}, {"TitleAlignment", "bottom"}, {"TitleColor", "#ffffff"}}};
        k->setThisActionData(data);
        const QImage userOnlyPreview = k->getThisPixmap().toImage();
        const QImage userOnlyDevice = k->getThisImage(true);
        k->setTmpDisplayString("B");
        QVERIFY(k->getThisPixmap().toImage() != userOnlyPreview);
        QCOMPARE(k->getThisImage(true), userOnlyDevice);
    }

    void exchangeDisplayData()
    {
        OVActionCanvasLabel *a = key();
        OVActionCanvasLabel *b = m_page->key(1, 0);
        a->setTmpDisplayString("A");
        a->setTmpDisplayImageData(pngOf(Qt::green));
        b->setTmpDisplayString("B");
        OVActionCanvasLabel::exchangeTmpDisplayData(a, nullptr);
        OVActionCanvasLabel::exchangeTmpDisplayData(nullptr, b);
        QCOMPARE(a->getTmpDisplayString(), QString("A"));
        OVActionCanvasLabel::exchangeTmpDisplayData(a, b);
        QCOMPARE(a->getTmpDisplayString(), QString("B"));
        QCOMPARE(b->getTmpDisplayString(), QString("A"));
        QVERIFY(a->getTmpDisplayImageData().isEmpty());
        QCOMPARE(b->getTmpDisplayImageData(), pngOf(Qt::green));
    }
};

ORVANE_TEST_MAIN(TestKeyRecords)
#include "tst_keyrecords.moc"
