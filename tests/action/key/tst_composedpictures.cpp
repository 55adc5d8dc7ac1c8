#include "datafolders.h"
#include "imagestruct.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pictureuri.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

// Where a key's picture comes from beyond its state's file: the icon of the application an
// open-applications key chose, the item a stepping routine runs next, a plugin's scrambled animation
// on the models that animate, a model's own variant of a plugin picture, and the inspector's rounded
// preview of an item. Read back from the records a recording device gets.

namespace {
const QString pluginAction = QStringLiteral("com.test.compose.action");
// An action of the same plugin with no picture of its own.
const QString bareAction = QStringLiteral("com.test.compose.bare");
const QString pluginFolderName = QStringLiteral("com.test.compose.ovPlugin");
const QString openApps = QStringLiteral("com.verrow.orvane.system.openApps");
const QString routine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString composedKey = QStringLiteral("0,0");
const QColor red(220, 30, 30);
const QColor green(30, 170, 60);
const QColor blue(30, 60, 220);
const QColor orange(240, 160, 20);

QImage filled(const QColor &colour, const QSize &size = QSize(96, 96))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

QColor centreOf(const QImage &picture)
{
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}
}

class TestComposedPictures : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;
    QString m_pluginPath;

    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }

    // The centre of the picture in the key's next record.
    QColor sentCentre() const
    {
        m_page->backend()->clear();
        key()->sendThisPixmap();
        for (const ImageStruct &record : m_page->backend()->records()) {
            if (record.type == ImageStruct::KeyImage && !record.payload.isEmpty())
                return centreOf(QImage::fromData(record.payload));
        }
        return QColor();
    }

    // The page holds one action at the composed key, loaded into the keys.
    void place(const QJsonObject &action)
    {
        QVERIFY(m_page->create(QJsonObject{{composedKey, action}}));
        m_page->load();
    }

    static QJsonObject action(const QString &uuid, const QString &image, const QJsonObject &settings = {},
                              const QJsonArray &items = {})
    {
        return QJsonObject{{"UUID", uuid}, {"Settings", settings}, {"State", 0},
                           {"States", QJsonArray{QJsonObject{{"Image", image}}}}, {"Actions", items}};
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        m_pluginPath = Utilities::getOrvanePluginsPath() + "/" + pluginFolderName;
        QVERIFY(QDir().mkpath(m_pluginPath + "/Images"));
        QVERIFY(filled(green).save(m_pluginPath + "/Images/icon.png"));
        OVPluginManager *plugins = OVPluginManager::instance();
        plugins->addUserPlugin(pluginFolderName,
                               QJsonObject{{"Icon", "Images/icon"},
                                           {"Actions", QJsonArray{QJsonObject{
                                                           {"UUID", pluginAction}, {"Icon", "Images/icon"},
                                                           {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}},
                                                                  QJsonObject{{"UUID", openApps}, {"Icon", "Images/icon"},
                                                                              {"States", QJsonArray{QJsonObject{{"Image", ""}}}}},
                                                                  QJsonObject{{"UUID", routine}, {"Icon", "Images/icon"},
                                                                              {"States", QJsonArray{QJsonObject{{"Image", ""}}}}},
                                                                  QJsonObject{{"UUID", bareAction},
                                                                              {"States", QJsonArray{QJsonObject{{"Image", ""}}}}}}}});
    }

    void init() { m_page = std::make_unique<KeyPage>(); }
    void cleanup() { m_page.reset(); }

    // An open-applications key without a picture of its own shows the chosen application's icon from
    // the program's icon folder; an icon named anywhere else is not read.
    void openApplicationsKeyShowsTheApplicationIcon_data()
    {
        QTest::addColumn<bool>("inIconFolder");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("icon in the icon folder") << true << orange;
        QTest::newRow("icon elsewhere") << false << green;
    }
    void openApplicationsKeyShowsTheApplicationIcon()
    {
        QFETCH(bool, inIconFolder);
        QFETCH(QColor, shown);
        QTemporaryDir elsewhere;
        QVERIFY(QDir().mkpath(DataFolders::applicationIcons()));
        const QString icon = (inIconFolder ? DataFolders::applicationIcons() : elsewhere.path()) + "/app.jpg";
        QVERIFY(filled(orange).save(icon, "JPG"));
        const QJsonArray applications{QJsonObject{{"image", "none.jpg"}}, QJsonObject{{"image", icon}}};
        place(action(openApps, "", {{"appId", 1}, {"applications", applications}}));
        QVERIFY2(near(sentCentre(), shown), qPrintable(sentCentre().name()));
    }

    // A routine that runs one item per press shows on the device the item its "Index" names next.
    void steppingRoutineShowsItsNextItem_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("step mode, index 1") << 1 << 1 << blue;
        QTest::newRow("step mode, index 3 of 2 items") << 1 << 3 << blue;
        QTest::newRow("runs all items") << 0 << 1 << green;
    }
    void steppingRoutineShowsItsNextItem()
    {
        QFETCH(int, step);
        QFETCH(int, index);
        QFETCH(QColor, shown);
        const auto item = [](const QString &image) {
            return QJsonObject{{"UUID", pluginAction}, {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"State", 0}, {"States", QJsonArray{QJsonObject{{"Image", image}}}}};
        };
        place(action(routine, "Images/icon", {{"Step", step}, {"Index", index}},
                     {item("red.png"), item("blue.png")}));
        QVERIFY(filled(red).save(m_page->profile().profilePath + "/Images/red.png"));
        QVERIFY(filled(blue).save(m_page->profile().profilePath + "/Images/blue.png"));
        QVERIFY2(near(sentCentre(), shown), qPrintable(sentCentre().name()));
        // The canvas shows the routine's own picture.
        QVERIFY(near(centreOf(key()->getThisImage(false)), green));
    }

    // A plugin picture named without suffix: a model that shows animated pictures takes the first
    // frame of the plugin's scrambled animation of that name before its PNG; others take the PNG.
    void scrambledAnimationBeforeThePicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("model that animates") << "TavrikV3" << red;
        QTest::newRow("model that does not") << KeyPage::model << green;
    }
    void scrambledAnimationBeforeThePicture()
    {
        QFETCH(QString, model);
        QFETCH(QColor, shown);
        QTemporaryDir work;
        QStringList frames;
        for (const QString colour : {"0xdc1e1e", "0x1e3cdc"}) {
            const QString frame = work.filePath(colour + ".gif");
            QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=" + colour + ":s=72x72", "-frames:v",
                                        "1", "-f", "gif", "-"},
                             frame),
                     "ffmpeg is needed to make the frames (scripts/install-deps.sh --tests)");
            frames << frame;
        }
        QVERIFY2(runTool("gifsicle", QStringList{"--delay=10"} + frames + QStringList{"-o", work.filePath("anim.gif")}),
                 "gifsicle is needed to make the animation (scripts/install-deps.sh --tests)");
        const QByteArray key = Utilities::getUserDataKey().toUtf8();
        QByteArray scrambled = readFile(work.filePath("anim.gif"));
        QVERIFY(!scrambled.isEmpty() && !key.isEmpty());
        for (int i = 0; i < scrambled.size(); ++i)
            scrambled[i] = char(scrambled.at(i) ^ key.at(i % key.size()));
        writeFile(m_pluginPath + "/Images/anim.mbg", QByteArray(628, 'a') + scrambled + QByteArray(628, 'b'));
        QVERIFY(filled(green).save(m_pluginPath + "/Images/anim.png"));
        m_page->device()->setCurrentDeviceUUID(model);
        place(action(pluginAction, "Images/anim"));
        const QColor centre = centreOf(this->key()->getThisImage(false));
        QFile::remove(m_pluginPath + "/Images/anim.mbg");
        QFile::remove(m_pluginPath + "/Images/anim.png");
        QVERIFY2(near(centre, shown), qPrintable(centre.name()));
    }

    // A model with its own variant of plugin pictures shows the variant when the plugin ships it.
    void modelVariantOfThePluginPicture_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("variantShipped");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("SibrowProUS with the variant") << "SibrowProUS" << true << blue;
        QTest::newRow("SibrowProUS without it") << "SibrowProUS" << false << green;
        QTest::newRow("a plain model") << KeyPage::model << true << green;
    }
    void modelVariantOfThePluginPicture()
    {
        QFETCH(QString, model);
        QFETCH(bool, variantShipped);
        QFETCH(QColor, shown);
        QVERIFY(filled(green).save(m_pluginPath + "/Images/pic.png"));
        QFile::remove(m_pluginPath + "/Images/pic_sibrowPro.png");
        if (variantShipped)
            QVERIFY(filled(blue).save(m_pluginPath + "/Images/pic_sibrowPro.png"));
        m_page->device()->setCurrentDeviceUUID(model);
        place(action(pluginAction, "Images/pic"));
        QVERIFY2(near(sentCentre(), shown), qPrintable(model));
    }

    // A redrawn touch-strip item tells its strip, unless a model view owns it and draws it itself; a key
    // of the device grid tells nobody.
    void hostedKeyTellsItsStripUnlessAViewOwnsIt_data()
    {
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<int>("told");
        QTest::newRow("strip item") << true << false << 1;
        QTest::newRow("strip item of a model view") << true << true << 0;
        QTest::newRow("key of the device grid") << false << false << 0;
    }
    void hostedKeyTellsItsStripUnlessAViewOwnsIt()
    {
        QFETCH(bool, hosted);
        QFETCH(bool, owned);
        QFETCH(int, told);
        place(action(pluginAction, "Images/icon"));
        QWidget view;
        key()->setHostedItem(hosted);
        if (owned)
            key()->setManagementWidget(&view);
        QSignalSpy strip(key(), &OVActionCanvasLabel::sigUpdateTouchbarWidget);
        key()->updateThisPixmap();
        QCOMPARE(strip.size(), told);
    }

    // The inspector's preview of an item is a square of the key's height, with transparent corners.
    void itemPreviewHasRoundedCorners()
    {
        const QJsonObject item{{"UUID", pluginAction}, {"State", 0},
                               {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}};
        place(action(routine, "Images/icon", {}, {item}));
        key()->setFixedSize(72, 72);
        const QImage preview = key()->getMultiActionItemPixmap(0).toImage();
        QCOMPARE(preview.size(), QSize(72, 72));
        QCOMPARE(preview.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(preview.pixelColor(71, 71).alpha(), 0);
        QVERIFY(near(centreOf(preview), green));
        QCOMPARE(centreOf(preview).alpha(), 255);
    }

    // The cached variant keeps only override and multi-action pictures: a key showing its state
    // picture yields nothing and keeps nothing; an action wheel's face is kept under its action,
    // state and purpose and comes back unchanged after the wheel turned.
    void cachedVariantKeepsMultiActionFaces()
    {
        place(action(pluginAction, "Images/icon"));
        QVERIFY(key()->getOptimizedImage(true).isNull());
        QVERIFY(key()->getCachedImage(key()->generateCacheKey(true)).isNull());

        const QString wheel = QStringLiteral("com.verrow.orvane.multiactions.ActionWheel");
        const auto item = [](const QColor &colour) {
            return QJsonObject{{"UUID", pluginAction}, {"State", 0},
                               {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"States", QJsonArray{QJsonObject{{"Image", pictureDataUri(colour)}}}}};
        };
        m_page = std::make_unique<KeyPage>();
        place(action(wheel, "", {{"Index", 0}}, {item(red), item(blue), item(orange)}));
        const QImage face = key()->getOptimizedImage(false);
        QVERIFY(!face.isNull());
        QCOMPARE(key()->generateCacheKey(false), wheel + "_0_normal");
        QCOMPARE(key()->generateCacheKey(true), wheel + "_0_device");
        QCOMPARE(key()->getCachedImage(wheel + "_0_normal"), face);
        QVERIFY(key()->getCachedImage(wheel + "_0_device").isNull());

        QJsonObject turned = key()->getActionData().Settings;
        turned.insert("Index", 1);
        key()->setSettings(turned);
        // The live face follows the turn; the kept one stays.
        QVERIFY(key()->getActionWheelImage(false) != face);
        QCOMPARE(key()->getOptimizedImage(false).cacheKey(), face.cacheKey());
    }

    void cachedVariantFitsTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("large");
        QTest::newRow("large-key model with a trailing blank") << "Qeltra-Luntra " << true;
        QTest::newRow("large-key model") << "Qeltra-Luntra" << true;
        QTest::newRow("knob pad, by its catalogue identifier") << "BrimwellProKB" << true;
        QTest::newRow("other model") << KeyPage::model << false;
    }

    // A shared-background slice fitted for the cache: into 140 x 140 on the large-key models, into the
    // device size elsewhere, its shape kept.
    void cachedVariantFitsTheModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, large);
        m_page->device()->setCurrentDeviceUUID(model);
        place(action(pluginAction, "Images/icon"));
        QCOMPARE(key()->isLargeButtonDevice(), large);
        key()->setTmpBackgroundImage(filled(red, QSize(300, 150)));
        const QImage slice = key()->getBaseImage(false);
        QVERIFY(!slice.isNull());
        const QSize box = large ? QSize(140, 140) : key()->getDeviceSize();
        const QImage fitted = key()->getOptimizedImage(false);
        QCOMPARE(fitted.size(), slice.size().scaled(box, Qt::KeepAspectRatio));
        QVERIFY(near(centreOf(fitted), red));
        if (!large)
            QCOMPARE(key()->getDeviceSize(), Utilities::getDeviceSize(model, key()->getController(), key()->size(), 0));
    }

    // A key with an action whose names find no picture shows the default picture, on the device and
    // on the canvas; a key without an action shows none and sends nothing.
    void defaultPictureWhenNoneIsFound_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no name") << bareAction << "" << true;
        QTest::newRow("a file that is not there") << bareAction << "Images/gone.png" << true;
        QTest::newRow("a data URI that is no picture") << bareAction << "data:image/png;base64,AAAA" << true;
        QTest::newRow("no action") << "" << "Images/gone.png" << false;
    }
    void defaultPictureWhenNoneIsFound()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, image);
        QFETCH(bool, shown);
        place(action(uuid, image));
        const QColor dot(0x6b, 0x73, 0x85);
        if (!shown) {
            QVERIFY(key()->getThisImage(false).isNull());
            QVERIFY(!sentCentre().isValid());
            return;
        }
        QVERIFY2(near(sentCentre(), dot, 24), qPrintable(sentCentre().name()));
        QVERIFY(near(centreOf(key()->getThisImage(false)), dot, 24));
        QVERIFY(near(centreOf(key()->getThisPixmap().toImage()), dot, 24));
    }

    void loadsOneStatePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("data URI") << pictureDataUri(blue) << blue;
        QTest::newRow("profile picture") << "mine.png" << orange;
        QTest::newRow("plugin picture") << "Images/icon.png" << green;
        QTest::newRow("plugin picture at twice the size") << "Images/large.png" << red;
        QTest::newRow("name without its extension") << "Images/icon" << QColor();
        QTest::newRow("file outside the profiles and the plugin") << "outside" << QColor();
    }

    // One state path as the cached variant loads it: the names as they stand, in the profile's
    // Images, as given, in the plugin folder, with "@2x"; only inside the profiles or the plugin.
    void loadsOneStatePath()
    {
        QFETCH(QString, path);
        QFETCH(QColor, shown);
        place(action(pluginAction, "Images/icon"));
        key()->setCurrentProfilePath(m_page->profile().profilePath);
        QVERIFY(filled(orange).save(m_page->profile().profilePath + "/Images/mine.png"));
        QVERIFY(filled(red).save(m_pluginPath + "/Images/large.png@2x", "PNG"));
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("outside.png");
        QVERIFY(filled(red).save(outside));
        const QImage picture = key()->loadImageFromPath(path == "outside" ? outside : path);
        QFile::remove(m_pluginPath + "/Images/large.png@2x");
        if (!shown.isValid())
            QVERIFY(picture.isNull());
        else
            QVERIFY2(near(centreOf(picture), shown), qPrintable(centreOf(picture).name()));
    }
};

ORVANE_TEST_MAIN(TestComposedPictures)
#include "tst_composedpictures.moc"
