/*
 * Checks the pictures of a key from its stored state to the records handed to a device, with a
 * recording backend in place of hardware. Each test gets a fresh profile page with a titled plugin
 * key and a multimedia key, plus a plugin folder rebuilt on disk, since several tests delete parts
 * of it. Most tests change one source of the picture, send the key, turn the recorded JPEG upright
 * and sample pixels or compare it with a picture composed directly. Others check what is written
 * back to the profile, when composed pictures are reused, and how the key is painted on screen.
 */
#include "devicedatasheet.h"
#include "keyimagecomposer.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {
const QString pluginAction = QStringLiteral("com.test.image.action");
const QString pluginFolder = QStringLiteral("com.test.image.ovPlugin");
const QString multimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
// Coordinates are "column,row" and serve both as keys of the profile's action map and as arguments
// of key().
const QString titledKey = QStringLiteral("1,0");
const QString mediaKey = QStringLiteral("2,0");

// PNG is lossless, so the colour a test fills in is exactly the colour the key receives.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The default of 120 by 120 differs from the 100 by 100 the device gets, so these pictures pass
// through scaling on the way.
QImage filled(const QColor &colour, const QSize &size = QSize(120, 120))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The state picture of the titled key: green with a dark band.
QImage statePicture()
{
    // The band starts at row 120 of 200, which is row 60 of the 100 sent. Tests sample (50, 20),
    // well inside the green part, and look for the title in the dark part below.
    QImage picture = filled(QColor(30, 150, 70), QSize(200, 200));
    QPainter painter(&picture);
    painter.fillRect(0, 120, 200, 80, QColor(10, 40, 20));
    return picture;
}

// The model mounts its panel turned half a turn; this undoes it.
QImage upright(const QByteArray &payload)
{
    // Mirroring along both axes equals a turn by 180 degrees. RGB32 drops the alpha channel, which
    // gives both sides of a comparison the same format.
    return QImage::fromData(payload).mirrored(true, true).convertToFormat(QImage::Format_RGB32);
}

// Mean absolute difference per colour channel, from 0 for equal areas to 255. If each pixel
// differs by 12 in one channel only, the result is 12 / 3 = 4. The rectangle must lie inside both
// pictures; QRect's bottom() and right() are its last row and column, hence the <= in the loops.
double difference(const QImage &a, const QImage &b, const QRect &rect)
{
    double sum = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue());
        }
    return sum / (3.0 * rect.width() * rect.height());
}

// Compares channel by channel, not by a sum: with the default tolerance (30, 150, 70) and (60,
// 120, 100) are near, since each channel is off by 30. The margin absorbs what JPEG compression
// does to a flat colour. Alpha is ignored.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
}

class TestActionKeyImage : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;
    // Set once for the class, whereas the folder it names is filled again by init() before each
    // test.
    QString m_pluginPath;

    // Splits "1,0" into column 1 and row 0. The text must hold a comma, since both parts are read
    // by index.
    OVActionCanvasLabel *key(const QString &coordinates) const
    {
        const QStringList place = coordinates.split(',');
        return m_page->key(place.at(0).toInt(), place.at(1).toInt());
    }

    // The records of one send of the key.
    QList<ImageStruct> send(OVActionCanvasLabel *key) const
    {
        // Cleared first, so the list returned holds just the records of this send and the key's
        // picture is at index 0.
        m_page->backend()->clear();
        key->sendThisPixmap();
        return m_page->backend()->records();
    }

    // For looking at by eye; no test reads the files back. QVERIFY returns from this helper only,
    // but a failed save still marks the running test as failed.
    static void saveScreenshot(const QImage &picture, const QString &name)
    {
        QDir().mkpath(KEY_SCREENSHOT_DIR);
        // Threefold enlargement without smoothing: each pixel of a 100 by 100 picture becomes a
        // block of 3 by 3, so single pixels stay visible.
        QVERIFY(picture.scaled(picture.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation)
                    .save(QString(KEY_SCREENSHOT_DIR) + "/" + name + ".png"));
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        OVPluginManager *plugins = OVPluginManager::instance();
        // The manifest names the default picture without a suffix; the file that init() writes for
        // it is Images/icon.png.
        plugins->addUserPlugin(pluginFolder, QJsonObject{{"Actions", QJsonArray{QJsonObject{
                                                              {"UUID", pluginAction},
                                                              {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}}}}});
        plugins->addPrivatePlugin("com.verrow.orvane.system.ovPlugin",
                                  QJsonObject{{"PrivateAPI", true},
                                              {"Actions", QJsonArray{QJsonObject{{"UUID", multimedia}}}}});
        m_pluginPath = Utilities::getOrvanePluginsPath() + "/" + pluginFolder;
    }

    // Order matters here: create() makes the profile whose folder receives state.png, and the
    // picture must be there before the key is drawn, because a missing one is replaced by the
    // plugin's default for good. The plugin folders are assigned to the keys after the load.
    void init()
    {
        QVERIFY(QDir().mkpath(m_pluginPath + "/Images"));
        // This colour marks the plugin's default picture. A test that samples (200, 60, 200) knows
        // that the key fell back to it.
        QVERIFY(filled(QColor(200, 60, 200)).save(m_pluginPath + "/Images/icon.png"));
        m_page = std::make_unique<KeyPage>();
        const QJsonObject titled{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "state.png"}, {"Title", "Hi"},
                                                                   {"ShowTitle", true}, {"TitleAlignment", "bottom"},
                                                                   {"TitleColor", "#ffffff"}, {"FontSize", 12}}}}};
        // The image name is empty, so this key's picture cannot come from a file of the page.
        const QJsonObject media{{"UUID", multimedia}, {"Settings", QJsonObject{{"actionIdx", 1}}}, {"State", 0},
                                {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", "Play"},
                                                                  {"TitleAlignment", "bottom"}}}}};
        QVERIFY(m_page->create(QJsonObject{{titledKey, titled}, {mediaKey, media}}));
        QVERIFY(statePicture().save(m_page->profile().profilePath + "/Images/state.png"));
        m_page->load();
        key(titledKey)->setPluginFilePath(m_pluginPath);
        key(mediaKey)->setPluginFilePath(BUILTIN_PLUGIN_DIR);
    }

    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVProfileManager::release();
    }

    // One send gives two records, the picture and the device's trailing record. The title is
    // proved by comparison with the same picture composed without one.
    void stateImageWithTitle()
    {
        const QList<ImageStruct> records = send(key(titledKey));
        QCOMPARE(records.size(), 2);
        const ImageStruct &record = records.at(0);
        QCOMPARE(record.type, int(ImageStruct::KeyImage));
        QCOMPARE(record.location, key(titledKey)->getLocation());
        // FF D8 are the first two bytes of a JPEG stream.
        QVERIFY(record.payload.startsWith("\xFF\xD8"));
        QVERIFY(record.payload.size() <= 9000);
        QCOMPARE(records.at(1), m_page->device()->getTrailingRecord());

        const QImage picture = upright(record.payload);
        const QSize size = picture.size();
        QCOMPARE(size, QSize(100, 100));
        // The frame gets a size and no title, so the result is the bare state picture at device
        // size.
        KeyImageFrame frame;
        frame.size = size;
        const QImage plain = KeyImageComposer::compose(statePicture(), frame).convertToFormat(QImage::Format_RGB32);
        // Title pixels have to move the mean of the bottom band by more than 10, while the
        // title-free top may differ by less than 4, which leaves room for the JPEG losses of the
        // sent picture.
        QVERIFY2(difference(picture, plain, QRect(30, 72, 40, 24)) > 10, "no title in the bottom band");
        QVERIFY(difference(picture, plain, QRect(0, 0, 100, 30)) < 4);
        saveScreenshot(picture, "1-picture-with-title");
    }

    // A given picture is offered to the device first: one that shows it itself takes it and no
    // record follows; the key's own picture (no picture given) is not offered.
    void deviceThatTakesThePictureGetsNoRecord()
    {
        OVActionCanvasLabel *titled = key(titledKey);
        QImage picture = filled(Qt::blue);
        m_page->backend()->setTakesPictures(true);
        m_page->backend()->clear();
        titled->sendThisPixmap(picture);
        QVERIFY(m_page->backend()->records().isEmpty());
        QCOMPARE(m_page->backend()->takenPictures(), 1);
        // send() passes no picture, so both records go out and the count of taken pictures stays
        // at 1 even though the backend is still willing to take them.
        QCOMPARE(send(titled).size(), 2);
        QCOMPARE(m_page->backend()->takenPictures(), 1);

        m_page->backend()->setTakesPictures(false);
        m_page->backend()->clear();
        // The same picture again, now refused by the backend: it has to arrive as ordinary records
        // instead.
        titled->sendThisPixmap(picture);
        QCOMPARE(m_page->backend()->records().size(), 2);
    }

    // The list must be entirely empty: the trailing record is left out too, not just the picture.
    void nothingSentOnScreenOnlyKeys()
    {
        key(titledKey)->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        QVERIFY(send(key(titledKey)).isEmpty());
    }

    // A temporary picture covers the stored one without replacing it, so removing it brings the
    // green state picture back.
    void pluginPictureAndRestore()
    {
        OVActionCanvasLabel *k = key(titledKey);
        const QString uri = "data:image/png;base64," + pngOf(filled(QColor(230, 40, 30))).toBase64();
        k->setTmpDisplayImageData(Utilities::getImageFromDataURIScheme(uri));
        QImage picture = upright(send(k).value(0).payload);
        QVERIFY(near(picture.pixelColor(50, 20), QColor(230, 40, 30)));
        saveScreenshot(picture, "3-plugin-temporary-picture");

        // An empty byte array takes the temporary picture away.
        k->setTmpDisplayImageData(QByteArray());
        picture = upright(send(k).value(0).payload);
        QVERIFY(near(picture.pixelColor(50, 20), QColor(30, 150, 70)));
    }

    // A slice of a shared background covers a plugin's picture; a removed plugin's placeholder
    // covers both.
    void backgroundSliceOverThePluginPicture()
    {
        OVActionCanvasLabel *k = key(titledKey);
        // Red for the plugin's picture, blue for the slice and black for the placeholder: the
        // colour sampled tells which layer lies on top.
        k->setTmpDisplayImageData(pngOf(filled(QColor(230, 40, 30))));
        k->setTmpBackgroundImage(filled(QColor(30, 40, 230)));
        QVERIFY(near(upright(send(k).value(0).payload).pixelColor(50, 20), QColor(30, 40, 230)));
        // Both temporary pictures are still set, so the black corner afterwards shows that the
        // placeholder wins over them.
        QVERIFY(QDir(m_pluginPath).removeRecursively());
        const QImage placeholder = upright(send(k).value(0).payload);
        QVERIFY(near(placeholder.pixelColor(3, 3), Qt::black));
    }

    // The placeholder is recognised by a black corner and a light mark in the middle, without
    // comparing it to a stored file.
    void removedPluginShowsPlaceholder()
    {
        QVERIFY(QDir(m_pluginPath).removeRecursively());
        const QList<ImageStruct> records = send(key(titledKey));
        QCOMPARE(records.size(), 2);
        const QImage picture = upright(records.at(0).payload);
        QCOMPARE(picture.size(), QSize(100, 100));
        QVERIFY(near(picture.pixelColor(3, 3), Qt::black));
        // Counts the bright pixels in the middle area, 60 rows of 30, so 1800 in all, of which
        // more than 200 must be nearly white. The comparison yields 0 or 1, which is added up.
        int white = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 35; x < 65; ++x)
                white += picture.pixelColor(x, y).lightness() > 220;
        QVERIFY2(white > 200, qPrintable(QString::number(white)));
        saveScreenshot(picture, "4-plugin-removed-placeholder");
    }

    void builtinMultimediaPicture()
    {
        const QImage picture = upright(send(key(mediaKey)).value(0).payload);
        QCOMPARE(picture.size(), QSize(100, 100));
        // The corner shows the background of the built-in picture, away from its symbol and the
        // title.
        QVERIFY(near(picture.pixelColor(5, 5), QColor(0x1b, 0x1f, 0x2a)));
        saveScreenshot(picture, "2-multimedia-built-in");
    }

    // The file vanishes after the load, so the fallback happens while the key is drawn for the
    // send. It is also written into the key's states, under the manifest's name without a suffix.
    void missingPictureTakesThePluginDefault()
    {
        OVActionCanvasLabel *k = key(titledKey);
        QVERIFY(QFile::remove(m_page->profile().profilePath + "/Images/state.png"));
        const QImage picture = upright(send(k).value(0).payload);
        QVERIFY(near(picture.pixelColor(50, 20), QColor(200, 60, 200)));
        QCOMPARE(k->getStates(-2).at(0).toObject().value("Image").toString(), QString("Images/icon"));
    }

    // States whose pictures are gone take the plugin's defaults: the canvas picture repairs every
    // state the plugin describes, the device picture only the state on show.
    void goneStatePicturesTakeTheDefaults_data()
    {
        QTest::addColumn<bool>("canvasPicture");
        QTest::newRow("canvas picture") << true;
        QTest::newRow("device picture") << false;
    }
    void goneStatePicturesTakeTheDefaults()
    {
        QFETCH(bool, canvasPicture);
        // A plugin with a folder of its own and a colour for each state, so the picture shows
        // which default was taken: blue for state 0, green for state 1.
        const QString folder = Utilities::getOrvanePluginsPath() + "/com.test.twostates.ovPlugin";
        QVERIFY(QDir().mkpath(folder + "/Images"));
        QVERIFY(filled(QColor(20, 40, 220)).save(folder + "/Images/one.png"));
        QVERIFY(filled(QColor(20, 220, 40)).save(folder + "/Images/two.png"));
        const QJsonArray defaults{QJsonObject{{"Image", "Images/one"}}, QJsonObject{{"Image", "Images/two"}}};
        OVPluginManager::instance()->addUserPlugin(
            "com.test.twostates.ovPlugin",
            QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", "com.test.twostates.action"}, {"States", defaults}}}}});
        OVActionCanvasLabel *k = key(titledKey);
        ActionData data = k->getActionData();
        data.UUID = "com.test.twostates.action";
        data.State = 0;
        data.States = QJsonArray{QJsonObject{{"Image", "gone-a.png"}}, QJsonObject{{"Image", "gone-b.png"}}};
        // Pictures present when the action comes, gone when the key is next drawn.
        const QString images = m_page->profile().profilePath + "/Images/";
        QVERIFY(filled(Qt::gray).save(images + "gone-a.png") && filled(Qt::gray).save(images + "gone-b.png"));
        k->setActionData(data, false);
        QVERIFY(QFile::remove(images + "gone-a.png") && QFile::remove(images + "gone-b.png"));
        // The two ways to a picture under test: the pixmap for the canvas and the image for the
        // device.
        const QImage picture = canvasPicture ? k->getThisPixmap().toImage() : k->getThisImage(true);
        QVERIFY(near(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(20, 40, 220)));
        const QJsonArray stored = m_page->actionOnDisk(titledKey).value("States").toArray();
        // State 0 is the one on show, so its entry is repaired in both rows. Entry 1 becomes
        // "Images/two" for the canvas and keeps "gone-b.png" for the device.
        QCOMPARE(stored.at(0).toObject().value("Image").toString(), QString("Images/one"));
        QCOMPARE(stored.at(1).toObject().value("Image").toString(),
                 canvasPicture ? QString("Images/two") : QString("gone-b.png"));
    }

    // The key has a single state, so index 3 points past the list. Asking for the image still
    // gives a picture and sets the state back to 0.
    void stateBeyondTheStatesIsRepaired()
    {
        OVActionCanvasLabel *k = key(titledKey);
        k->setState(3, true);
        QVERIFY(!k->getThisImage(true).isNull());
        QCOMPARE(k->getState(-2), 0);
    }

    // A negative state, from a plugin or a manifest, reads as state 0 and is stored so.
    void negativeStateReadsAsStateZero()
    {
        OVActionCanvasLabel *k = key(titledKey);
        // With the state picture gone as well, the send has to treat -5 as state 0 and then find
        // that state's default picture.
        QVERIFY(QFile::remove(m_page->profile().profilePath + "/Images/state.png"));
        k->setState(-5, true);
        const QImage picture = upright(send(k).value(0).payload);
        QVERIFY(near(picture.pixelColor(50, 20), QColor(200, 60, 200)));
        // QTRY_COMPARE keeps handling events while it waits, so a correction made from the event
        // loop is seen too.
        QTRY_COMPARE(k->getState(-2), 0);
        QCOMPARE(m_page->actionOnDisk(titledKey).value("State").toInt(), 0);
    }

    // Pictures are read only from inside the profile root or the key's plugin folder, with links
    // resolved: a name or link leading out shows no picture of the outside file.
    void picturesOutsideTheirFoldersAreNotRead_data()
    {
        // Each row prepares one way of naming a picture, and "read" tells whether its colour may
        // appear on the key. The two true rows show that absolute paths and links are not refused
        // as such, only those that end outside.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("absolute path outside") << "absolute outside" << false;
        QTest::newRow("absolute path inside the profile root") << "absolute inside" << true;
        QTest::newRow("page picture linked out") << "page link" << false;
        QTest::newRow("plugin picture linked out") << "plugin link" << false;
        QTest::newRow("plugin picture linked inside its folder") << "plugin link inside" << true;
    }

    void picturesOutsideTheirFoldersAreNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        OVActionCanvasLabel *k = key(titledKey);
        const QString images = m_page->profile().profilePath + "/Images/";
        // Lies outside the profile and the plugin folder, and is deleted with its content when the
        // test function ends.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("outside.png");
        // A yellow that none of the key's other pictures uses, so finding it means that this very
        // file was read.
        const QColor secret(250, 250, 20);
        QVERIFY(filled(secret).save(outside));
        QVERIFY(QFile::remove(images + "state.png"));
        QString name;
        if (kind == "absolute outside") {
            name = outside;
        } else if (kind == "absolute inside") {
            name = images + "inside.png";
            QVERIFY(filled(secret).save(name));
        } else if (kind == "page link") {
            name = "linked.png";
            QVERIFY(QFile::link(outside, images + name));
        } else {
            // The plugin's default picture "Images/icon" becomes a link.
            QVERIFY(QFile::remove(m_pluginPath + "/Images/icon.png"));
            QString target = outside;
            if (kind == "plugin link inside") {
                target = m_pluginPath + "/Images/real.png";
                QVERIFY(filled(secret).save(target));
            }
            QVERIFY(QFile::link(target, m_pluginPath + "/Images/icon.png"));
            name = "Images/icon";
        }
        k->setImage(name);
        const QImage picture = upright(send(k).value(0).payload);
        // Compares two booleans, so a refused picture that shows and a permitted one that does not
        // both fail.
        QCOMPARE(near(picture.pixelColor(50, 20), secret), read);
        // init() saves icon.png again for the next test. Through a link left here the save would
        // write to the link's target instead.
        QFile::remove(m_pluginPath + "/Images/icon.png");
    }

    // Composing on another thread may read the key but must leave its stored state alone; the
    // correction waits until the key's own thread handles events.
    void workerCompositionLeavesTheRepairToTheKeysThread()
    {
        OVActionCanvasLabel *k = key(titledKey);
        k->setState(3, true);
        QImage picture;
        std::thread worker([&] { picture = k->getThisImage(true); });
        // After join() the picture can be read here without a race. No events have been handled
        // since then, which is why the state still reads 3 two lines further on.
        worker.join();
        QVERIFY(!picture.isNull());
        QCOMPARE(k->getState(-2), 3);
        // Waiting runs the event loop, and with it the correction: 3 becomes 0 in the key and then
        // on disk.
        QTRY_COMPARE(k->getState(-2), 0);
        QCOMPARE(m_page->actionOnDisk(titledKey).value("State").toInt(), 0);
    }

    void svgStoredAsPngOnFamily14()
    {
        const QStringList models = DeviceDatasheet::getCustomUUIDsForType(14);
        QVERIFY(!models.isEmpty());
        // Declared before the label that points to it, so it is destroyed after the label.
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(models.first());
        OVActionCanvasLabel label(&device, nullptr);
        // The two blanks before the tag are deliberate test input: the data must be recognised as
        // SVG although it does not start with "<svg".
        const QByteArray svg = "  <svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                               "<rect width=\"20\" height=\"10\" fill=\"red\"/></svg>";
        label.setTmpDisplayImageData(svg);
        const QByteArray stored = label.getTmpDisplayImageData();
        QVERIFY(stored.startsWith("\x89PNG"));
        // The picture keeps the size given in the SVG itself, 20 by 10, and is not scaled to a
        // key.
        QCOMPARE(QImage::fromData(stored).size(), QSize(20, 10));

        // Other families keep the bytes as they came.
        key(titledKey)->setTmpDisplayImageData(svg);
        QCOMPARE(key(titledKey)->getTmpDisplayImageData(), svg);
    }

    void setImageReplacesTheCustomFile_data()
    {
        // Choosing a new picture deletes the file of the old one in just one of the four rows: a
        // file directly in the page's picture folder, with a name such as the program gives. The
        // other rows guard files that might belong to somebody else.
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a picture the program stored in the page") << "STOREDPICTURE00000000000001.png" << true;
        QTest::newRow("a picture of the page it did not name") << "state.png" << false;
        QTest::newRow("a name leaving the page") << "../outside.png" << false;
        QTest::newRow("a plugin picture") << "Images/icon" << false;
    }

    void setImageReplacesTheCustomFile()
    {
        QFETCH(QString, previous);
        QFETCH(bool, deleted);
        OVActionCanvasLabel *k = key(titledKey);
        const QString images = m_page->profile().profilePath + "/Images/";
        // Resolves the "..", so "../outside.png" becomes a file beside the Images folder and not
        // one inside it.
        const QString previousFile = QDir::cleanPath(images + previous);
        // Needed for "Images/icon", which leads to a folder Images inside the page's own Images
        // folder.
        QVERIFY(QDir().mkpath(QFileInfo(previousFile).path()));
        // The format is given explicitly because "Images/icon" has no suffix from which it could
        // be derived.
        QVERIFY(filled(Qt::blue).save(previousFile, "PNG"));
        k->setImage(previous);
        // Set so that the test can show its removal: a chosen picture must not stay hidden behind
        // a plugin's temporary one.
        k->setTmpDisplayImageData(pngOf(filled(Qt::red)));
        QVERIFY(filled(Qt::yellow).save(images + "chosen.png"));

        k->setImage("chosen.png");
        QCOMPARE(m_page->actionOnDisk(titledKey).value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString("chosen.png"));
        QCOMPARE(QFileInfo::exists(previousFile), !deleted);
        QVERIFY(QFileInfo::exists(images + "chosen.png"));
        QVERIFY(k->getTmpDisplayImageData().isEmpty());
        // Chosen file and temporary picture differ in colour, so yellow proves which of them is
        // drawn.
        QVERIFY(near(upright(send(k).value(0).payload).pixelColor(50, 20), Qt::yellow));
    }

    // Resetting one key also reaches a greyed copy of the same action at the same coordinates on
    // another page of the profile.
    void resetRestoresDefaultsAndGreyCopies()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // Stores the page as the device's current profile, from which the manager finds the pages
        // belonging to it.
        QVERIFY(Utilities::saveDeviceConfig(KeyPage::model, m_page->profile().profileName,
                                            m_page->profile().profilePath, KeyPage::serial, QString()));
        // The copy stands on state 1, the entry marked grey. After the reset it must be back on
        // state 0, with the grey variant of the default there and entry 1 unchanged.
        const QJsonObject grey{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 1},
                               {"States", QJsonArray{QJsonObject{{"Image", "x"}}, QJsonObject{{"Image", ""},
                                                                                             {"isGrey", true}}}}};
        const ProfileData page = store->createPageProfile(KeyPage::model, m_page->profile().profileName,
                                                          QJsonObject{{titledKey, grey}});
        QVERIFY(!page.isEmpty());
        const QString main = m_page->profile().profileName;
        OVProfileManager::saveProfilePages(QJsonObject{{"Current", main}, {"Pages", QJsonArray{main, page.profileName}}},
                                           main, m_page->profile().profilePath);
        // Checks the set-up: with only one page listed, the reset would have no copy to reach.
        QCOMPARE(store->getAllPageOVProfileNames().size(), 2);

        OVActionCanvasLabel *k = key(titledKey);
        const QString custom = m_page->profile().profilePath + "/Images/state.png";
        QVERIFY(QFileInfo::exists(custom));
        k->resetImage();
        const QJsonObject own = m_page->actionOnDisk(titledKey).value("States").toArray().at(0).toObject();
        QCOMPARE(own.value("Image").toString(), QString("Images/icon"));
        // Only the picture goes back to the default; the title set by the user stays.
        QCOMPARE(own.value("Title").toString(), QString("Hi"));
        // Unlike setImage(), which leaves a file of this name in place, the reset deletes the
        // picture it replaces.
        QVERIFY(!QFileInfo::exists(custom));

        QJsonObject copy;
        for (const ActionData &action : store->getProfileData(page.profileName, page.profilePath).getActionDataList())
            if (action.coordinates == titledKey)
                copy = QJsonObject{{"State", action.State}, {"States", action.States}};
        QCOMPARE(copy.value("State").toInt(), 0);
        const QJsonArray states = copy.value("States").toArray();
        // Guards the check before it: were no action found, "copy" would be empty and its State
        // would read 0 as well, but the number of states would not be 2.
        QCOMPARE(states.size(), 2);
        // The grey picture's name is the default name with "_grey" appended: "Images/icon" gives
        // "Images/icon_grey".
        QCOMPARE(states.at(0).toObject().value("Image").toString(), QString("Images/icon_grey"));
        QCOMPARE(states.at(1).toObject().value("Image").toString(), QString(""));
    }

    // A page-change knob's new picture goes to every page of the main profile on the families whose
    // knobs stay through page changes; elsewhere only to the key's own page.
    void pageChangeKnobPicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("everyPage");
        QTest::newRow("family 8") << "YabbetPro" << true;
        QTest::newRow("the model named alone") << "Pomdrel" << true;
        QTest::newRow("a keypad family") << KeyPage::model << false;
    }
    void pageChangeKnobPicture()
    {
        QFETCH(QString, model);
        QFETCH(bool, everyPage);
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(Utilities::saveDeviceConfig(KeyPage::model, m_page->profile().profileName,
                                            m_page->profile().profilePath, KeyPage::serial, QString()));
        // The second page starts without actions, so whatever is found there at the key's
        // coordinates was put there by setImage().
        const ProfileData page = store->createPageProfile(KeyPage::model, m_page->profile().profileName, QJsonObject{});
        QVERIFY(!page.isEmpty());
        const QString main = m_page->profile().profileName;
        const QJsonObject pages{{"Current", main}, {"Pages", QJsonArray{main, page.profileName}}};
        OVProfileManager::saveProfilePages(pages, main, m_page->profile().profilePath);
        QCOMPARE(store->getAllPageOVProfileNames().size(), 2);

        // Changes the model the key's device reports, while the profile and its pages stay stored
        // under KeyPage::model.
        m_page->device()->setCurrentDeviceUUID(model);
        OVActionCanvasLabel *k = key(titledKey);
        k->setController("Knob");
        ActionData knob = k->getActionData();
        knob.UUID = "com.verrow.orvane.page.change";
        k->setActionData(knob, false);
        // No file of this name exists; the test follows the name through the profiles and draws
        // nothing.
        k->setImage("knob.png");
        QCOMPARE(m_page->actionOnDisk(titledKey).value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString("knob.png"));
        // Stays empty when the second page has no action at these coordinates, which is what the
        // keypad row expects.
        QString onSecondPage;
        for (const ActionData &action : store->getProfileData(page.profileName, page.profilePath).getActionDataList())
            if (action.coordinates == titledKey)
                onSecondPage = action.States.at(0).toObject().value("Image").toString();
        QCOMPARE(onSecondPage, everyPage ? QString("knob.png") : QString());
    }

    // The device's own rotation from the settings window turns what is sent, at once and back.
    void deviceRotationTurnsThePicture()
    {
        OVActionCanvasLabel *k = key(titledKey);
        const QByteArray plain = send(k).value(0).payload;
        QVERIFY(!plain.isEmpty());
        // Only the setting is saved and the key is not told, so the next send has to notice the
        // new angle by itself.
        Utilities::saveRotationAngleDevice(KeyPage::model, KeyPage::serial, 90);
        const QByteArray turned = send(k).value(0).payload;
        // Put back before the checks, since a failing one leaves the function and would hand the
        // angle on to later tests.
        Utilities::saveRotationAngleDevice(KeyPage::model, KeyPage::serial, 0);
        QVERIFY(turned != plain);
        // QTransform turns clockwise for positive angles, so the expected picture is the first one
        // turned a quarter to the right.
        const QImage expected = upright(plain).transformed(QTransform().rotate(90));
        const QImage got = upright(turned);
        QCOMPARE(got.size(), expected.size());
        // Looser than a comparison for equality, because both sides went through JPEG compression
        // separately and in different orientations.
        QVERIFY(difference(got, expected, got.rect()) < 12);
        QCOMPARE(send(k).value(0).payload, plain);
    }

    void fullScreenPicture()
    {
        const QImage wide = filled(Qt::green, QSize(100, 60));
        m_page->backend()->clear();
        key(titledKey)->setActionFullScreen("data:image/png;base64," + pngOf(wide).toBase64());
        const QList<ImageStruct> records = m_page->backend()->records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).type, int(ImageStruct::KeyImage));
        QCOMPARE(records.at(0).location, 170);
        QVERIFY(records.at(0).payload.startsWith("\xFF\xD8"));
        // The sides are exchanged: a picture 100 wide and 60 high leaves 60 wide and 100 high, so
        // it was turned a quarter.
        QCOMPARE(QImage::fromData(records.at(0).payload).size(), QSize(60, 100));
        QCOMPARE(records.at(1), m_page->device()->getTrailingRecord());

        m_page->backend()->clear();
        key(titledKey)->setActionFullScreen("data:image/png;base64,bm90IGEgcGljdHVyZQ==");
        // The second call sends nothing at all, not even the trailing record.
        QVERIFY(m_page->backend()->records().isEmpty());
    }

    // A press and a second send of an unchanged key reuse the composed picture: the same image
    // object, the same payloads, the pressed look's while held.
    void unchangedKeyIsNotComposedAgain()
    {
        OVActionCanvasLabel *k = key(titledKey);
        k->updateThisPixmap();
        const QImage shown = k->currentImage(false);
        const QByteArray plain = send(k).value(0).payload;
        k->onKeyDown(true);
        const QByteArray pressed = send(k).value(0).payload;
        // cacheKey() stays the same only for copies that share one set of pixels, so equal keys
        // rule out a new composition, even one that looks identical.
        QCOMPARE(k->currentImage(true).cacheKey(), k->currentImage(true).cacheKey());
        QCOMPARE(send(k).value(0).payload, pressed);
        k->onKeyDown(false);
        QCOMPARE(send(k).value(0).payload, plain);
        // After the release the picture from before the press is back as the same object, so
        // composing the pressed look did not push it out.
        QCOMPARE(k->currentImage(true).cacheKey(), shown.cacheKey());
        // Without this the comparisons above would also hold if the press changed nothing or the
        // payloads were empty.
        QVERIFY(!pressed.isEmpty() && pressed != plain);
    }

    // Whatever shapes the picture, changed, is in the next record at once: the record equals the
    // one a fresh composition gives, and differs from the one before.
    void changedKeyIsComposedAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("title") << "title";
        QTest::newRow("plugin title") << "plugin title";
        QTest::newRow("plugin picture") << "plugin picture";
        QTest::newRow("alert mark") << "alert mark";
        QTest::newRow("picture file rewritten under its name") << "file";
        QTest::newRow("picture file removed") << "removed file";
        QTest::newRow("plugin folder removed") << "removed plugin";
    }

    void changedKeyIsComposedAgain()
    {
        QFETCH(QString, change);
        OVActionCanvasLabel *k = key(titledKey);
        // The first send fills the cache, so the later one must notice the change and not repeat
        // this payload.
        const QByteArray before = send(k).value(0).payload;
        const QString picture = m_page->profile().profilePath + "/Images/state.png";
        if (change == "title") {
            k->setTitle("Bye");
        } else if (change == "plugin title") {
            // The key's own title is emptied first, so that the plugin's text is the one title
            // left to draw.
            k->setTitle(QString());
            k->setTmpDisplayString("Plugin");
        } else if (change == "plugin picture") {
            k->setTmpDisplayImageData(pngOf(filled(Qt::blue)));
        } else if (change == "alert mark") {
            // SendWarnOrOk() sends by itself, so its record is read from the backend below, and a
            // further send() would clear it away.
            m_page->backend()->clear();
            k->SendWarnOrOk(true, false);
        } else if (change == "file") {
            // The name in the profile stays the same and only the content of the file changes, so
            // comparing names would not reveal it.
            QVERIFY(filled(QColor(240, 200, 0), QSize(200, 200)).save(picture));
        } else if (change == "removed file") {
            QVERIFY(QFile::remove(picture));
        } else {
            QVERIFY(QDir(m_pluginPath).removeRecursively());
        }
        const QByteArray after = change == "alert mark" ? m_page->backend()->records().value(0).payload
                                                        : send(k).value(0).payload;
        QVERIFY(after != before);
        QImage fresh = k->getThisImage(true);
        // The expected payload is encoded from an image asked for after the send. Equal bytes show
        // that the record was up to date, and the check before it that the change had an effect.
        QCOMPARE(after, k->getThisImageDataStruct(fresh).payload);
    }

    // Out of sight (the window hidden or minimised) the on-screen copy is not redrawn, while the
    // device still gets each picture; shown again, the copy is the current picture.
    void canvasCopyWaitsWhileTheWindowIsOutOfSight_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimised") << true;
    }

    void canvasCopyWaitsWhileTheWindowIsOutOfSight()
    {
        QFETCH(bool, minimised);
        OVActionCanvasLabel *k = key(titledKey);
        QWidget *window = k->window();
        window->show();
        // The window must really be on screen first, or the picture taken as the starting point
        // would already fall under the rule for hidden windows.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        k->setTitle("Shown");
        k->updateThisPixmap();
        // Identifies the pixmap on the label; a redraw replaces it and thereby changes the key.
        const qint64 shown = k->pixmap().cacheKey();
        if (minimised)
            window->showMinimized();
        else
            window->hide();
        // The window system may carry out the change later, so the state is polled before the test
        // goes on.
        QTRY_VERIFY(minimised ? window->isMinimized() : window->isHidden());
        k->setTitle("Out of sight");
        k->updateThisPixmap();
        QCOMPARE(k->pixmap().cacheKey(), shown);
        QVERIFY(send(k).value(0).payload != QByteArray());
        if (minimised)
            window->showNormal();
        else
            window->show();
        // No update is requested here: showing the window again has to be enough to bring the copy
        // up to date.
        QTRY_VERIFY(k->pixmap().cacheKey() != shown);
        const QImage expected = k->currentImage(false);
        QCOMPARE(k->pixmap().toImage().size(), expected.size());
        // The expected image is converted to premultiplied alpha first, so that rounding in that
        // format cannot make the two centre pixels differ.
        QCOMPARE(k->pixmap().toImage().pixelColor(expected.width() / 2, expected.height() / 2),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     .pixelColor(expected.width() / 2, expected.height() / 2));
        window->hide();
    }

    void faceLooksAsTheLabelPaintsIt_data()
    {
        // The combinations change what the face depends on besides the picture: the style sheet
        // that gives the frame its colour, and the enabled state that greys the picture.
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("plain key") << false << true;
        QTest::newRow("selected key: the frame follows the new style") << true << true;
        QTest::newRow("disabled key: the picture greyed") << false << false;
    }

    // The key's face, drawn from its cached frame, against a plain label of the same style sheet,
    // frame and picture that Qt paints in full.
    void faceLooksAsTheLabelPaintsIt()
    {
        QFETCH(bool, selected);
        QFETCH(bool, enabled);
        OVActionCanvasLabel *k = key(titledKey);
        QWidget *window = k->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        k->changeStyles(false);
        k->updateThisPixmap();
        k->grab(); // draws the frame layer of the unselected look
        // Comes after a frame of the unselected look has been drawn and cached, so a frame not
        // renewed with the style would show the old border.
        k->changeStyles(selected);
        k->setEnabled(enabled);
        QLabel reference(window);
        reference.setStyleSheet(k->styleSheet());
        reference.setFrameShape(k->frameShape());
        reference.setScaledContents(true);
        reference.setAlignment(k->alignment());
        reference.setPixmap(k->pixmap());
        reference.setEnabled(enabled);
        // Same size as the key and placed 10 pixels below it, so the two do not overlap.
        reference.setGeometry(k->geometry().translated(0, k->height() + 10));
        reference.show();
        // Over a ground of their own, as over the device view: the corners show it.
        const auto painted = [](QWidget &widget) {
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(200, 60, 160));
            // DrawChildren alone leaves out DrawWindowBackground, so the ground filled in above
            // stays visible wherever the widget paints nothing.
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        const QImage face = painted(*k);
        const QImage expected = painted(reference);
        // The widgets are already painted into images, so the key can get its plain look back
        // before the checks, which might leave the function early.
        k->setEnabled(true);
        k->changeStyles(false);
        window->hide();
        QCOMPARE(face.size(), expected.size());
        // Keeps the largest difference of a single channel over the whole face. Unlike a mean it
        // lets no single wrong pixel disappear among thousands of right ones.
        int worst = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb a = face.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                  qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
            }
        // Rounding of the antialiased corner pixels only.
        QVERIFY2(worst <= 2, qPrintable(QString("largest channel difference %1").arg(worst)));
        // The frame is there: a border pixel in the style's colour, not the picture's.
        const QColor border = selected ? QColor(0, 120, 255) : QColor(71, 71, 71);
        QVERIFY(near(face.pixelColor(face.width() / 2, 1), border, 10));
    }

    // Calls the composer directly, without a key or a device. With a border 4 pixels wide the
    // sample at column 1, halfway down, falls inside the left border and must be red.
    void borderedHostedPicture()
    {
        KeyImageFrame frame;
        frame.size = QSize(100, 100);
        frame.borderWidth = 4;
        frame.borderColour = QColor("#ff0000");
        frame.borderStyle = 1;
        frame.title = QStringLiteral("Mic");
        const QImage picture = KeyImageComposer::compose(statePicture(), frame);
        QVERIFY(near(picture.pixelColor(1, 50), Qt::red));
        saveScreenshot(picture, "5-bordered");
    }
};

// As in the other test, the moc output included after it belongs to the Q_OBJECT class defined in
// this .cpp.
ORVANE_TEST_MAIN(TestActionKeyImage)
#include "tst_actionkeyimage.moc"
