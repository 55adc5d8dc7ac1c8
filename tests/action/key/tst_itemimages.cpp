#include "datafolders.h"
#include "keypage.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pluginremovedimage.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString pluginAction = QStringLiteral("com.test.items.action");
const QString pluginFolder = QStringLiteral("com.test.items.ovPlugin");
const QString groupKey = QStringLiteral("0,0");
enum Item { RedItem, WideItem, GoneItem, MissingItem };

QJsonObject item(const QString &type, const QString &id, const QString &image, const QString &title = QString())
{
    return {{"UUID", type}, {"ActionID", id}, {"State", 0}, {"Settings", QJsonObject{}},
            {"States", QJsonArray{QJsonObject{{"Image", image}, {"Title", title}, {"ShowTitle", !title.isEmpty()}}}}};
}

QImage filled(const QColor &colour, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}
}

// The pictures of multi-action items on a knob group key: found by name in the plugin or page
// folder, the action's default when the file is gone, a placeholder when the plugin is gone, fitted
// to the key.
class TestItemImages : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;
    QString m_pluginPath;

    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }
    QSize keySize() const { return Utilities::getDeviceSize(KeyPage::model, "Keypad", key()->size(), 0); }
    QString storedItemImage(int n) const
    {
        return m_page->actionOnDisk(groupKey).value("Actions").toArray().at(n).toObject().value("States").toArray()
            .at(0).toObject().value("Image").toString();
    }
    void makeGroup(int index)
    {
        m_page = std::make_unique<KeyPage>();
        const QJsonObject group{
            {"UUID", "com.verrow.orvane.system.KnobOperatingGroup"},
            {"Settings", QJsonObject{{"Index", index}}},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
            {"Actions", QJsonArray{item(pluginAction, "a0", "red.png"), item(pluginAction, "a1", "wide.png"),
                                   item("com.test.gone.action", "a2", "x.png", "Gone"),
                                   item(pluginAction, "a3", "missing.png")}}};
        QVERIFY(m_page->create(QJsonObject{{groupKey, group}}));
        const QString images = m_page->profile().profilePath + "/Images/";
        QVERIFY(filled(QColor("red"), QSize(200, 200)).save(images + "red.png"));
        QVERIFY(filled(QColor("blue"), QSize(288, 144)).save(images + "wide.png"));
        m_page->load();
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        m_pluginPath = Utilities::getOrvanePluginsPath() + "/" + pluginFolder;
        QVERIFY(QDir().mkpath(m_pluginPath + "/Images"));
        QVERIFY(filled(QColor("lime"), QSize(144, 144)).save(m_pluginPath + "/Images/default.png"));
        const QJsonObject action{{"UUID", pluginAction},
                                 {"States", QJsonArray{QJsonObject{{"Image", "Images/default.png"}}}}};
        OVPluginManager::instance()->addUserPlugin(pluginFolder, QJsonObject{{"Actions", QJsonArray{action}}});
    }

    void cleanup() { m_page.reset(); }

    // An item of a plugin that is gone shows the question mark, with the item's title under it.
    void removedPluginItemShowsThePlaceholder()
    {
        makeGroup(0);
        const QImage picture = key()->getMultiActionSendItemImage(GoneItem);
        QCOMPARE(picture.size(), keySize());
        const QImage placeholder = PluginRemovedImage::image(keySize()).convertToFormat(picture.format());
        const int half = keySize().height() / 2;
        QCOMPARE(picture.copy(0, 0, keySize().width(), half), placeholder.copy(0, 0, keySize().width(), half));
        QVERIFY(picture != placeholder);
    }

    // An open-applications item without a picture name shows the icon stored for its chosen
    // application in the program's icon folder; a choice beyond the list, or an icon anywhere else,
    // shows the action's own picture.
    void openAppsItemShowsTheApplicationIcon_data()
    {
        QTest::addColumn<int>("appId");
        QTest::addColumn<bool>("inIconFolder");
        QTest::addColumn<bool>("icon");
        QTest::newRow("second application") << 1 << true << true;
        QTest::newRow("icon outside the icon folder") << 1 << false << false;
        QTest::newRow("beyond the list") << 5 << true << false;
    }
    void openAppsItemShowsTheApplicationIcon()
    {
        QFETCH(int, appId);
        QFETCH(bool, inIconFolder);
        QFETCH(bool, icon);
        m_page = std::make_unique<KeyPage>();
        QVERIFY(QDir().mkpath(DataFolders::applicationIcons()));
        const QString iconFile = QDir(inIconFolder ? DataFolders::applicationIcons() : m_page->profile().profilePath)
                                     .filePath("app-icon.jpg");
        QJsonObject apps = item("com.verrow.orvane.system.openApps", "o0", "");
        apps.insert("Settings", QJsonObject{{"appId", appId},
                                            {"applications", QJsonArray{QJsonObject{{"image", "none.jpg"}},
                                                                        QJsonObject{{"image", iconFile}}}}});
        const QJsonObject group{{"UUID", "com.verrow.orvane.system.KnobOperatingGroup"},
                                {"Settings", QJsonObject{{"Index", 0}}}, {"State", 0},
                                {"States", QJsonArray{QJsonObject{{"Image", ""}}}}, {"Actions", QJsonArray{apps}}};
        QVERIFY(m_page->create(QJsonObject{{groupKey, group}}));
        QVERIFY(filled(QColor(240, 160, 20), QSize(96, 96)).save(iconFile, "JPG"));
        m_page->load();
        const QImage picture = key()->getMultiActionSendItemImage(0);
        QVERIFY(!picture.isNull());
        QCOMPARE(near(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(240, 160, 20)), icon);
    }

    // The default an item falls back to takes the device's own form: a hotkey item on a knob of the
    // knob family stores and shows the family's hotkey picture.
    void knobItemDefaultTakesTheModelsForm()
    {
        m_page = std::make_unique<KeyPage>();
        const QJsonObject group{{"UUID", "com.verrow.orvane.system.KnobOperatingGroup"},
                                {"Settings", QJsonObject{{"Index", 0}}}, {"State", 0},
                                {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
                                {"Actions", QJsonArray{item("com.verrow.orvane.system.hotkey", "h0", "gone.png")}}};
        QVERIFY(m_page->create(QJsonObject{{groupKey, group}}));
        m_page->load();
        m_page->device()->setCurrentDeviceUUID("YabbetV25");
        key()->setController("Knob");
        QVERIFY(!key()->getMultiActionSendItemImage(0).isNull());
        QVERIFY(OVProfileManager::instance()->flushManifests());
        QTRY_COMPARE(storedItemImage(0), QString("Images/Yabbet_btn_custom_trigger_hotkey"));
    }

    // A wide picture keeps its shape: 2:1 in a square key is a band of half the height.
    void widePictureIsFittedNotStretched()
    {
        makeGroup(0);
        const QImage picture = key()->getMultiActionSendItemImage(WideItem);
        const QSize size = keySize();
        QCOMPARE(picture.size(), size);
        const int x = size.width() / 2;
        QVERIFY(!near(picture.pixelColor(x, size.height() / 4 - 3), QColor("blue")));
        QVERIFY(near(picture.pixelColor(x, size.height() / 4 + 3), QColor("blue")));
        QVERIFY(near(picture.pixelColor(x, size.height() * 3 / 4 - 3), QColor("blue")));
        QVERIFY(!near(picture.pixelColor(x, size.height() * 3 / 4 + 3), QColor("blue")));
    }

    // A gone state file falls back to the action's default picture; only the storing form writes
    // the default name back.
    void goneFileFallsBackToTheDefault()
    {
        makeGroup(0);
        const QImage kept = key()->getMultiActionItemImage_DontSet(MissingItem);
        QVERIFY(near(kept.pixelColor(kept.width() / 2, kept.height() / 2), QColor("lime")));
        QVERIFY(OVProfileManager::instance()->flushManifests());
        QCOMPARE(storedItemImage(MissingItem), QString("missing.png"));

        const QImage repaired = key()->getMultiActionItemImage(MissingItem);
        QCOMPARE(repaired.size(), keySize());
        QVERIFY(near(repaired.pixelColor(repaired.width() / 2, repaired.height() / 2), QColor("lime")));
        QVERIFY(OVProfileManager::instance()->flushManifests());
        QCOMPARE(storedItemImage(MissingItem), QString("Images/default.png"));
    }

    // While an item of the selected key is edited, a redraw shows that item in the inspector's
    // preview and leaves the key's own picture as it was.
    void editedItemRedrawsOnlyThePreview()
    {
        makeGroup(0);
        key()->updateThisPixmap();
        const QImage own = key()->pixmap().toImage();
        QTest::mouseClick(key(), Qt::LeftButton);
        QSignalSpy previews(key(), &OVActionCanvasLabel::sigUpdatePropertyInspectorPixmap);
        key()->multiActionItemIndex = WideItem;
        key()->updateThisPixmap();
        key()->multiActionItemIndex = -1;
        QCOMPARE(previews.size(), 1);
        const QImage item = QPixmap::fromImage(key()->getMultiActionSendItemImage(WideItem)).toImage();
        QCOMPARE(previews.at(0).at(1).value<QPixmap>().toImage(), item);
        QCOMPARE(key()->pixmap().toImage(), own);

        // The key's own redraw hands the inspector the key's picture.
        key()->updateThisPixmap();
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews.at(1).at(1).value<QPixmap>().toImage(), key()->pixmap().toImage());
    }

    void outOfRangeItemsHaveNoPicture()
    {
        makeGroup(0);
        QVERIFY(key()->getMultiActionSendItemImage(4).isNull());
        QVERIFY(key()->getMultiActionSendItemImage(-1).isNull());
        QVERIFY(key()->getMultiActionItemImage_DontSet(4).isNull());
    }

    void knobGroupShowsTheItemAtIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("first item") << 0 << QColor("red");
        QTest::newRow("second item") << 1 << QColor("blue");
        QTest::newRow("past the items: the key's own picture") << 7 << QColor();
    }

    void knobGroupShowsTheItemAtIndex()
    {
        QFETCH(int, index);
        QFETCH(QColor, colour);
        makeGroup(index);
        const QImage picture = key()->getThisImage(true);
        QVERIFY(!picture.isNull());
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        if (colour.isValid())
            QVERIFY2(near(centre, colour), qPrintable(centre.name()));
        else
            QVERIFY2(!near(centre, QColor("red")) && !near(centre, QColor("blue")), qPrintable(centre.name()));
    }
};

ORVANE_TEST_MAIN(TestItemImages)
#include "tst_itemimages.moc"
