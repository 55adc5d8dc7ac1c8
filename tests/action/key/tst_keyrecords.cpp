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
#include <QtTest>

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

    // While the hardware key is held the key is sent shrunk to 80 % with a tenth around it, right
    // after its picture as it stands (at once from the second press of an unchanged key on); the
    // send after the release is the full picture again.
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
            QTRY_VERIFY(!sentPictures().isEmpty() && near(edgeOf(sentPictures().last()), Qt::black));
            const QImage pressed = sentPictures().last();
            QVERIFY(near(pressed.pixelColor(pressed.width() / 2, pressed.height() / 2), QColor(200, 30, 30)));
            QCOMPARE(sentPictures().size(), press == 0 ? 2 : 1);

            key()->onKeyDown(false);
            m_page->backend()->clear();
            key()->sendThisPixmap();
            QVERIFY(near(edgeOf(lastPicture()), QColor(200, 30, 30)));
        }
        // A release before the pressed look was made sends none.
        key()->setTmpDisplayImageData(pngOf(QColor(30, 200, 30)));
        key()->onKeyDown(true);
        key()->sendThisPixmap();
        key()->onKeyDown(false);
        m_page->backend()->clear();
        QTest::qWait(50);
        QVERIFY(sentPictures().isEmpty());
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
        // The picture as it stands, then the pressed look.
        QTRY_COMPARE(sentPictures().size(), 2);
        key()->onKeyDown(false);
        const QImage sent = sentPictures().last();
        QVERIFY(!sent.isNull());
        QCOMPARE(near(sent.pixelColor(sent.width() / 2, sent.height() / 2), QColor(20, 40, 220)), holdShown);
        QCOMPARE(near(sent.pixelColor(1, sent.height() / 2), QColor(20, 40, 220)), holdShown);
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

    void closedDeviceIsNotCleared()
    {
        m_page->device()->close();
        key()->clearThisPixmap();
        QVERIFY(m_page->backend()->steps().isEmpty() || m_page->backend()->steps().last().step != OVDeviceStep::ClearKey);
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

    // While the key is held, a plugin picture that flips back goes to the device as a new one does:
    // the picture at once, then its pressed look.
    void flippedPluginPictureWhileHeld()
    {
        OVActionCanvasLabel *k = key();
        k->onKeyDown(true);
        const auto show = [this, k](const QColor &colour) {
            k->setTmpDisplayImageData(pngOf(colour));
            m_page->backend()->clear();
            k->sendThisPixmap();
            const QList<QImage> atOnce = sentPictures();
            QTRY_COMPARE(sentPictures().size(), 2);
            QCOMPARE(atOnce.size(), 1);
            const QImage first = sentPictures().first();
            QVERIFY(near(first.pixelColor(first.width() / 20, first.height() / 2), colour));
            QVERIFY(near(sentPictures().last().pixelColor(2, first.height() / 2), Qt::black));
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
