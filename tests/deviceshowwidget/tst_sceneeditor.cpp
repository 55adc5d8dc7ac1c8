#include "configfile.h"
#include "datafolders.h"
#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "fileevents.h"
#include "freeport.h"
#include "hulmetcardwidget.h"
#include "hulmetshowwidget.h"
#include "keypage.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "picturemeans.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

// The settings file's name while a test counts how often it is looked up (every stat of it, which
// QSettings makes on each construction to see whether the file changed), and the count.
namespace {
char countedName[256] = {};
std::atomic_int lookups{0};

void countLookup(const char *path)
{
    if (path && countedName[0] && std::strstr(path, countedName))
        ++lookups;
}
}

// The lookups the program makes through the C library land here first, then go on to it.
extern "C" int statx(int dirfd, const char *path, int flags, unsigned int mask, struct statx *buffer) noexcept
{
    countLookup(path);
    using Real = int (*)(int, const char *, int, unsigned int, struct statx *);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "statx"));
    return real(dirfd, path, flags, mask, buffer);
}

extern "C" int stat64(const char *path, struct stat64 *buffer) noexcept
{
    countLookup(path);
    using Real = int (*)(const char *, struct stat64 *);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "stat64"));
    return real(path, buffer);
}

// The scene editor of the information-screen model on its own: its surface and containers, its
// cards and their look, the card list in a profile of the real store, and the whole-screen picture
// a recording device is handed.

namespace {
const QString model = QStringLiteral("Hulmet");
const QString serial = QStringLiteral("SN-SCENE");
const QColor red(220, 30, 30);

// The editor as the program's maker builds it, for a recording device, over a main profile of the store.
class SceneFixture
{
public:
    SceneFixture()
        : m_backend(new RecordingDeviceBackend)
        , m_device(std::make_unique<OVDevice>(std::unique_ptr<RecordingDeviceBackend>(m_backend)))
    {
        m_device->setCurrentDeviceUUID(model);
        m_device->open(0x5548, 0x1111, serial, false);
        DeviceWidgetMakers::registerAll();
    }
    ~SceneFixture()
    {
        m_scene.reset();
        OVProfileManager::instance()->flushManifests();
    }

    // A new main profile holding the entries, and an editor that loaded it.
    bool create(const QJsonObject &entries = {})
    {
        OVProfileManager *store = OVProfileManager::instance();
        m_profile = store->createProfile(model, serial);
        if (m_profile.isEmpty() || (!entries.isEmpty() && !store->onInsertActions(m_profile.profileName, m_profile.profilePath, entries)))
            return false;
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(red);
        if (!picture.save(m_profile.profilePath + "/Images/red.png"))
            return false;
        open();
        return true;
    }
    // A new editor over the same profile, as after a restart.
    void open()
    {
        m_scene.reset();
        DeviceWidgetFactory::Context context;
        context.device = m_device.get();
        context.model = model;
        context.serialNumber = serial;
        m_scene.reset(qobject_cast<HulmetShowWidget *>(
            DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::hulmetView), context, nullptr)));
        m_scene->setCurrentMainProfileName(m_profile.profileName);
        m_scene->setCurrentMainProfilePath(m_profile.profilePath);
        m_scene->updateData();
    }
    HulmetShowWidget *scene() const { return m_scene.get(); }
    RecordingDeviceBackend *backend() const { return m_backend; }
    const ProfileData &profile() const { return m_profile; }
    QJsonObject actionsOnDisk() const
    {
        OVProfileManager::instance()->flushManifests();
        return QJsonDocument::fromJson(readFile(m_profile.profilePath + "/manifest.json"))
            .object()
            .value("Actions")
            .toObject();
    }
    // The whole-screen records handed to the device so far.
    QList<QByteArray> frames() const
    {
        QList<QByteArray> found;
        for (const ImageStruct &record : m_backend->records())
            if (record.type == ImageStruct::WholeScreenImage)
                found << record.payload;
        return found;
    }

private:
    RecordingDeviceBackend *m_backend;
    std::unique_ptr<OVDevice> m_device;
    std::unique_ptr<HulmetShowWidget> m_scene;
    ProfileData m_profile;
};

// A key action of a built-in type whose picture is red.
QJsonObject redKey()
{
    return {{"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {"UUID", "com.verrow.orvane.system.hotkey"},
            {"Name", "Hotkey"},
            {"Controller", "Keypad"},
            {"Settings", QJsonObject()},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", "red.png"}, {"Title", ""}, {"ShowTitle", false}}}}};
}

QJsonObject cardObject(const QJsonObject &settings, const QJsonArray &actions = {})
{
    return {{"UUID", "hulmetCard"}, {"ActionID", ""}, {"Name", ""}, {"Controller", ""}, {"State", 0},
            {"States", QJsonArray()}, {"SoftwareSettings", QJsonObject()}, {"Settings", settings}, {"Actions", actions}};
}

QJsonObject cardListEntry(const QJsonArray &cards, int scheme = 3)
{
    return {{"UUID", "cardList"}, {"ActionID", ""}, {"Name", ""}, {"Controller", ""}, {"State", 0},
            {"States", QJsonArray()}, {"SoftwareSettings", QJsonObject()},
            {"Settings", QJsonObject{{"displayScheme", scheme}, {"touchbarCount", 0}}}, {"Actions", cards}};
}

QJsonObject emptyStrip(const QString &key)
{
    return {{"UUID", key}, {"ActionID", ""}, {"Settings", QJsonObject{{"widgetCurrX", 0}}}, {"Actions", QJsonArray()}};
}

// The entries of the right-click menu's layout submenu, by text, with whether each is enabled.
QHash<QString, bool> menuEntries(HulmetShowWidget *scene)
{
    QHash<QString, bool> entries;
    QTimer::singleShot(0, scene, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction *> top = menu->actions();
        if (!top.isEmpty() && top.first()->menu()) {
            for (QAction *entry : top.first()->menu()->actions()) {
                if (entry->menu()) {
                    for (QAction *card : entry->menu()->actions())
                        entries.insert(card->text(), card->isEnabled());
                } else if (!entry->isSeparator()) {
                    entries.insert(entry->text(), entry->isEnabled());
                }
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), scene->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(scene, &event);
    return entries;
}

// The right-click menu of the widget as it is drawn, and of its first submenu.
QList<QImage> menuPictures(QWidget *widget)
{
    QList<QImage> pictures;
    QTimer::singleShot(0, widget, [&pictures] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        pictures << menu->grab().toImage();
        for (QAction *entry : menu->actions()) {
            if (entry->menu()) {
                entry->menu()->ensurePolished();
                entry->menu()->adjustSize();
                pictures << entry->menu()->grab().toImage();
                break;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    return pictures;
}

// Whether a menu picture is the program's menu look: light text on its grey (71, 71, 71).
bool readableMenu(const QImage &picture)
{
    int grey = 0;
    int light = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            grey += qAbs(pixel.red() - 71) < 6 && qAbs(pixel.green() - 71) < 6 && qAbs(pixel.blue() - 71) < 6 ? 1 : 0;
            light += pixel.lightness() > 200 ? 1 : 0;
        }
    }
    const int all = qMax(1, picture.width() * picture.height());
    return grey * 2 > all && light > 20;
}

QImage decode(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg, "JPG");
}

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
           && qAbs(a.blue() - b.blue()) < tolerance;
}
}

class TestSceneEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", QByteArray::number(freeLoopbackPort()));
        KeyPage::loadBuiltInPlugins();
    }

    void cleanup() { ConfigFile::setValue(QStringLiteral("Hulmet/showDevicePreview"), false); }

    // A new editor shows only the hint; the menu offers the cards and the strips, nothing to delete.
    void newEditorShowsTheHint()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        auto *hint = scene->findChild<QLabel *>();
        QVERIFY(hint);
        QCOMPARE(hint->text(), QString("右键设置场景布局"));
        QVERIFY(!hint->isHidden());
        QCOMPARE(scene->size(), QSize(680, 194));
        const QHash<QString, bool> entries = menuEntries(scene);
        for (const char *card : {"四宫格卡片", "单图卡片", "双竖条卡片", "双横条卡片", "添加 Touch Bar 容器（上下两条）"})
            QVERIFY2(entries.value(QString::fromUtf8(card)), card);
        QCOMPARE(entries.value(QStringLiteral("删除 Touch Bar 容器"), true), false);
        QCOMPARE(entries.value(QStringLiteral("清空场景布局"), true), false);
    }

    void stripWidths_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("cardArea");
        QTest::addColumn<int>("strip");
        QTest::newRow("strips alone") << 0 << 0 << 620;
        QTest::newRow("one card") << 1 << 140 << 472;
        QTest::newRow("two cards") << 2 << 290 << 322;
    }
    // The strips take the surface's width less the cards' and their picture is three times as large.
    void stripWidths()
    {
        QFETCH(int, cards);
        QFETCH(int, cardArea);
        QFETCH(int, strip);
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        for (int i = 0; i < cards; ++i)
            QVERIFY(scene->addCardContainer(HulmetShowWidget::FourGridCard));
        QVERIFY(scene->addTouchBarContainer());
        scene->show();
        QVERIFY(QTest::qWaitForWindowExposed(scene));
        const QList<OVActionTouchBarWidget *> bars = scene->touchBarWidgets();
        for (OVActionTouchBarWidget *bar : bars) {
            QCOMPARE(bar->width(), strip);
            QCOMPARE(bar->getTouchBarImage().size(), QSize(3 * strip, 180));
        }
        // On screen the surface is laid out where the device picture puts its parts.
        auto *surface = scene->findChild<QWidget *>("hulmetDeviceSurface");
        QCOMPARE(bars.at(0)->mapTo(surface, QPoint()), QPoint(cards == 0 ? 10 : 10 + cardArea + 8, 11));
        QCOMPARE(bars.at(1)->mapTo(surface, QPoint()), QPoint(cards == 0 ? 10 : 10 + cardArea + 8, 87));
        if (cards > 0) {
            QCOMPARE(scene->card(0)->parentWidget()->width(), cardArea);
            QCOMPARE(scene->card(cards - 1)->mapTo(surface, QPoint()), QPoint(10 + 150 * (cards - 1), 7));
            QCOMPARE(scene->card(0)->typeLabels().at(3)->mapTo(scene->card(0), QPoint()), QPoint(73, 73));
        }
    }

    // The limits: two cards beside the strips, four without; strips only while at most two cards.
    void containerLimits()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        QVERIFY(scene->addCardContainer(HulmetShowWidget::ImageCard));
        QVERIFY(scene->addCardContainer(HulmetShowWidget::ImageCard));
        QVERIFY(menuEntries(scene).value(QStringLiteral("添加 Touch Bar 容器（上下两条）")));
        QVERIFY(scene->addCardContainer(HulmetShowWidget::ImageCard));
        QVERIFY(!menuEntries(scene).value(QStringLiteral("添加 Touch Bar 容器（上下两条）"), true));
        QVERIFY(!scene->addTouchBarContainer());
        scene->removeCardContainer(2);
        QVERIFY(scene->addTouchBarContainer());
        QVERIFY(!scene->addCardContainer(HulmetShowWidget::ImageCard));
        QVERIFY(!menuEntries(scene).value(QStringLiteral("单图卡片"), true));
        QVERIFY(menuEntries(scene).value(QStringLiteral("删除 Touch Bar 容器")));
    }

    // Removing the card of slot 0 leaves slot 1 alone on the surface; the next card takes slot 0, to its left.
    void removedSlotIsTakenAgain()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        QVERIFY(scene->addCardContainer(HulmetShowWidget::FourGridCard));
        QVERIFY(scene->addCardContainer(HulmetShowWidget::ImageCard));
        scene->removeCardContainer(0);
        QVERIFY(!scene->card(0)->isActive());
        QVERIFY(scene->card(1)->isActive());
        QCOMPARE(scene->cardCount(), 1);
        QCOMPARE(scene->getListLable().size(), 1);
        QVERIFY(scene->addCardContainer(HulmetShowWidget::VerticalDualCard));
        QCOMPARE(scene->cardType(0), HulmetShowWidget::VerticalDualCard);
        QVERIFY(scene->card(0)->mapTo(scene, QPoint()).x() < scene->card(1)->mapTo(scene, QPoint()).x());
        // The stored list follows the slots: the new card first, its keys under ordinal 0.
        const QJsonArray cards = fixture.actionsOnDisk().value("cardList").toObject().value("Actions").toArray();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).toObject().value("Settings").toObject().value("cardType").toInt(), 2);
        QCOMPARE(scene->card(1)->typeLabels().at(0)->profileStorageCoordinates(), QString("cardListSubitems,1,0"));
    }

    void displaySchemes()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        QSignalSpy changed(scene, &HulmetShowWidget::sigDisplaySchemeChanged);
        scene->setDisplayScheme(HulmetShowWidget::FourCards);
        QCOMPARE(changed.size(), 1);
        for (int slot = 0; slot < 4; ++slot)
            QCOMPARE(int(scene->cardType(slot)), slot);
        QCOMPARE(scene->touchBarCount(), 0);
        scene->setDisplayScheme(HulmetShowWidget::DisplayScheme(4));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(scene->cardCount(), 4);
        scene->setDisplayScheme(HulmetShowWidget::DoubleCardTouchBar);
        QCOMPARE(scene->cardCount(), 2);
        QCOMPARE(scene->touchBarCount(), 2);
        QCOMPARE(scene->displayScheme(), HulmetShowWidget::DoubleCardTouchBar);
        QCOMPARE(HulmetShowWidget::schemeTitle(HulmetShowWidget::DisplayScheme(9)), QString("方案四：四卡片模式"));
    }

    void cardStyle_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("new card") << 100 << 3 << 2 << "rgba(45,45,45,255);border:0px solid transparent;";
        QTest::newRow("half opacity") << 50 << 3 << 2 << "rgba(45,45,45,128);border:0px solid transparent;";
        QTest::newRow("no border whatever the width") << 100 << 3 << 0 << "border:0px solid transparent;";
        QTest::newRow("border C width A") << 100 << 2 << 0 << "border:1px solid #7b83ff;";
        QTest::newRow("opacity clamped") << 250 << 0 << 2 << "rgba(45,45,45,255);border:3px solid #36d7f2;";
    }
    void cardStyle()
    {
        QFETCH(int, opacity);
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(QString, sheet);
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        scene->setCardOpacity(0, opacity);
        scene->setCardBorderStyle(0, HulmetShowWidget::CardBorderStyle(style));
        scene->setCardBorderWidth(0, HulmetShowWidget::CardBorderWidth(width));
        QVERIFY2(scene->card(0)->styleSheet().contains(sheet), qPrintable(scene->card(0)->styleSheet()));
        QVERIFY(!scene->card(0)->isActive());
        scene->setCardOpacity(7, 10);
    }

    // The id lives with the card: kept through a new type, renewed once the slot was freed.
    void cardIdLifecycle()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetCardWidget *card = fixture.scene()->card(2);
        QVERIFY(card->cardId().isEmpty());
        card->setCardType(HulmetShowWidget::ImageCard);
        const QString id = card->cardId();
        QVERIFY(!QUuid(id).isNull());
        card->setCardType(HulmetShowWidget::FourGridCard);
        QCOMPARE(card->cardId(), id);
        card->resetCard(true);
        card->setCardType(HulmetShowWidget::FourGridCard);
        QVERIFY(card->cardId() != id);
        card->setCardType(HulmetShowWidget::InformationCardType(5));
        QCOMPARE(card->type(), HulmetShowWidget::FourGridCard);
    }

    // The card's own menu: the opacity entry 50 gives alpha 128 and is saved; delete frees its slot only.
    // The scene's and a card's menus have the program's menu look, their submenus too.
    void menusAreReadable()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        const QList<QImage> sceneMenus = menuPictures(scene);
        QCOMPARE(sceneMenus.size(), 2);
        scene->setDisplayScheme(HulmetShowWidget::FourCards);
        const QList<QImage> cardMenus = menuPictures(scene->card(0));
        QCOMPARE(cardMenus.size(), 2);
        for (const QImage &picture : sceneMenus + cardMenus)
            QVERIFY(readableMenu(picture));
    }

    void cardMenu()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        scene->setDisplayScheme(HulmetShowWidget::FourCards);
        const auto choose = [](HulmetCardWidget *card, const QString &submenu, const QString &entry) {
            QTimer::singleShot(0, card, [submenu, entry] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                for (QAction *action : menu->actions()) {
                    if (submenu.isEmpty() && action->text() == entry) {
                        action->trigger();
                        menu->close();
                        return;
                    }
                    if (action->menu() && action->text() == submenu) {
                        for (QAction *item : action->menu()->actions()) {
                            if (item->text() == entry) {
                                item->trigger();
                                menu->close();
                                return;
                            }
                        }
                    }
                }
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), card->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(card, &event);
        };
        choose(scene->card(1), QStringLiteral("透明度"), QStringLiteral("50%"));
        QVERIFY(scene->card(1)->styleSheet().contains("rgba(45,45,45,128)"));
        QJsonArray cards = fixture.actionsOnDisk().value("cardList").toObject().value("Actions").toArray();
        QCOMPARE(cards.at(1).toObject().value("Settings").toObject().value("opacity").toInt(), 50);
        choose(scene->card(2), QString(), QStringLiteral("删除卡片容器"));
        QVERIFY(scene->card(0)->isActive() && scene->card(1)->isActive() && !scene->card(2)->isActive()
                && scene->card(3)->isActive());
        QCOMPARE(fixture.actionsOnDisk().value("cardList").toObject().value("Actions").toArray().size(), 3);
    }

    // A card and the strips are stored as the card list and two strip entries, and come back on a new editor.
    void sceneIsStoredAndRestored()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        QVERIFY(scene->addCardContainer(HulmetShowWidget::ImageCard));
        QVERIFY(scene->addTouchBarContainer());
        const QJsonObject actions = fixture.actionsOnDisk();
        QVERIFY(actions.contains("touchbar") && actions.contains("touchbar2"));
        const QJsonObject entry = actions.value("cardList").toObject();
        QCOMPARE(entry.value("Settings").toObject().value("displayScheme").toInt(), 1);
        QCOMPARE(entry.value("Settings").toObject().value("touchbarCount").toInt(), 2);
        QCOMPARE(entry.value("Actions").toArray().size(), 1);
        QCOMPARE(entry.value("Actions").toArray().at(0).toObject().value("Actions").toArray().size(), 1);
        const QString id = scene->card(0)->cardId();

        fixture.open();
        scene = fixture.scene();
        QCOMPARE(scene->cardCount(), 1);
        QCOMPARE(scene->touchBarCount(), 2);
        QCOMPARE(scene->cardType(0), HulmetShowWidget::ImageCard);
        QCOMPARE(scene->card(0)->cardId(), id);
        QCOMPARE(scene->touchBarWidgets().at(0)->width(), 472);

        scene->removeTouchBarContainer();
        const QJsonObject after = fixture.actionsOnDisk();
        QVERIFY(!after.contains("touchbar") && !after.contains("touchbar2"));
        QCOMPARE(after.value("cardList").toObject().value("Settings").toObject().value("touchbarCount").toInt(), 0);
    }

    // Stored values out of range load clamped, and the list is written once to match.
    void loadClampsAndRepairs()
    {
        SceneFixture fixture;
        const QJsonArray cards{cardObject({{"cardId", "a"}, {"cardType", 0}, {"opacity", 250}, {"borderStyle", 7}, {"borderWidth", -1}}),
                               cardObject({{"cardId", "b"}, {"cardType", 9}}),
                               cardObject({{"cardId", "c"}, {"cardType", 1}}, QJsonArray{redKey()})};
        QVERIFY(fixture.create({{"cardList", cardListEntry(cards)}}));
        HulmetShowWidget *scene = fixture.scene();
        QCOMPARE(scene->cardCount(), 2);
        QCOMPARE(scene->card(0)->opacity(), 100);
        QCOMPARE(scene->card(0)->borderStyle(), HulmetShowWidget::NoBorder);
        QCOMPARE(scene->card(0)->borderWidth(), HulmetShowWidget::WidthA);
        // The card after the dropped one is the second card: its key's coordinates say so on disk too.
        QCOMPARE(scene->card(1)->typeLabels().at(0)->profileStorageCoordinates(), QString("cardListSubitems,1,0"));
        const QJsonArray stored = fixture.actionsOnDisk().value("cardList").toObject().value("Actions").toArray();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).toObject().value("Settings").toObject().value("opacity").toInt(), 100);
        QCOMPARE(stored.at(0).toObject().value("Settings").toObject().value("borderStyle").toInt(), 3);
        QCOMPARE(stored.at(1).toObject().value("Settings").toObject().value("cardId").toString(), QString("c"));
        QCOMPARE(stored.at(1).toObject().value("Actions").toArray().at(0).toObject().value("UUID").toString(),
                 QString("com.verrow.orvane.system.hotkey"));
    }

    // Beside the strips only two cards load; a card list without cards leaves the scheme as it was.
    void loadLimits()
    {
        SceneFixture fixture;
        QJsonArray four;
        for (int type = 0; type < 4; ++type)
            four.append(cardObject({{"cardId", QString::number(type)}, {"cardType", type}}));
        QVERIFY(fixture.create({{"cardList", cardListEntry(four, 2)}, {"touchbar", emptyStrip("touchbar")}}));
        QCOMPARE(fixture.scene()->cardCount(), 2);
        QCOMPARE(fixture.scene()->touchBarCount(), 2);

        SceneFixture plain;
        QVERIFY(plain.create({{"touchbar2", emptyStrip("touchbar2")}}));
        QCOMPARE(plain.scene()->cardCount(), 0);
        QCOMPARE(plain.scene()->touchBarCount(), 2);
        QCOMPARE(plain.scene()->displayScheme(), HulmetShowWidget::SingleCardTouchBar);
    }

    // The whole screen goes to the device every 40 ms as a JPEG turned by 90 degrees: 462 x 1920,
    // the red key of the card in its place; grey scenes too; no preview window unless asked for.
    void deviceFrames()
    {
        SceneFixture fixture;
        const QJsonArray cards{cardObject({{"cardId", "a"}, {"cardType", 1}}, QJsonArray{redKey()})};
        QVERIFY(fixture.create({{"cardList", cardListEntry(cards)}}));
        HulmetShowWidget *scene = fixture.scene();
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= 3; }, 5000));
        const QImage frame = decode(fixture.frames().last());
        QCOMPARE(frame.size(), QSize(462, 1920));
        // The single key (120 x 120 at 10,10 in the card at 10,7) turned: x' = 461 - y.
        QVERIFY2(near(frame.pixelColor(461 - 3 * 77, 3 * 80), red), qPrintable(frame.pixelColor(461 - 231, 240).name()));
        QVERIFY(near(frame.pixelColor(461 - 3 * 77, 3 * 300), Qt::black));
        QVERIFY(!scene->findChild<QLabel *>("hulmetDeviceImagePreview"));

        // Without keys the scene is grey and black only: it is sent all the same.
        scene->card(0)->typeLabels().at(0)->resetActionData(false);
        const int before = int(fixture.frames().size());
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() > before + 1; }, 5000));
        QVERIFY(decode(fixture.frames().last()).isGrayscale());

        ConfigFile::setValue(QStringLiteral("Hulmet/showDevicePreview"), true);
        QVERIFY(QTest::qWaitFor([&] { return scene->findChild<QLabel *>("hulmetDeviceImagePreview"); }, 5000));
        QCOMPARE(scene->findChild<QLabel *>("hulmetDeviceImagePreview")->size(), QSize(1920, 462));
    }

    // The editor and the device show a scene in other colours, and docs/models.md says which: on
    // screen the four-grid card's key places in their colours and the strips dark; on the device the
    // card a dark ground while its keys have no action, the strips on a light blue ground.
    void screenAndDeviceColoursAreTheDocs()
    {
        SceneFixture fixture;
        QJsonObject list = cardListEntry(QJsonArray{cardObject({{"cardId", "a"}, {"cardType", 0}})}, 1);
        QVERIFY(fixture.create({{"cardList", list}, {"touchbar", emptyStrip("touchbar")}, {"touchbar2", emptyStrip("touchbar2")}}));
        HulmetShowWidget *scene = fixture.scene();
        QCOMPARE(scene->cardCount(), 1);
        QCOMPARE(scene->touchBarCount(), 2);
        scene->show();
        QVERIFY(QTest::qWaitForWindowExposed(scene));

        const QImage place = scene->card(0)->typeLabels().at(0)->grab().toImage();
        QVERIFY2(near(meanColour(place, place.rect().adjusted(10, 10, -10, -10)), QColor("#4f9df5")),
                 qPrintable(meanColour(place).name()));
        const QList<OVActionTouchBarWidget *> strips = scene->findChildren<OVActionTouchBarWidget *>();
        QVERIFY(!strips.isEmpty());
        const QImage strip = strips.first()->grab().toImage();
        QVERIFY2(meanColour(strip, strip.rect().adjusted(10, 10, -10, -10)).value() < 40,
                 qPrintable(meanColour(strip).name()));

        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= 2; }, 5000));
        const QImage frame = decode(fixture.frames().last());
        QCOMPARE(frame.size(), QSize(462, 1920));
        // A point (x, y) of the 1920 x 462 screen lies at (461 - y, x) of the turned frame.
        const auto onScreen = [&frame](int x, int y) { return meanColour(frame, QRect(461 - y - 4, x - 4, 8, 8)); };
        // The card's ground in its middle (the card at 10,7, 140 wide), the first strip's ground left in it.
        QVERIFY2(near(onScreen(3 * 80, 3 * 77), QColor(45, 45, 45), 16), qPrintable(onScreen(3 * 80, 3 * 77).name()));
        QVERIFY2(near(onScreen(3 * 180, 3 * 41), QColor(173, 216, 230), 20), qPrintable(onScreen(3 * 180, 3 * 41).name()));

        const QString page = QString::fromUtf8(readFile(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../docs/models.md")));
        const qsizetype section = page.indexOf(QStringLiteral("\n### Hulmet\n"));
        QVERIFY(section >= 0);
        const QString hulmet = page.mid(section, page.indexOf(QStringLiteral("\n### "), section + 1) - section).simplified();
        for (const char *words : {"the strips dark", "a card whose keys have no action stays dark",
                                  "each strip's picture on a light blue ground", "`showDevicePreview=true` under `[Hulmet]`"})
            QVERIFY2(hulmet.contains(QString::fromUtf8(words)), words);
    }

    // An unchanged scene is sent again as the same bytes; a plugin's picture on a card's key, set
    // with no redraw of the key, is in one of the next frames.
    void framesFollowTheirKeys()
    {
        SceneFixture fixture;
        const QJsonArray cards{cardObject({{"cardId", "a"}, {"cardType", 1}}, QJsonArray{redKey()})};
        QVERIFY(fixture.create({{"cardList", cardListEntry(cards)}}));
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= 3; }, 5000));
        const QList<QByteArray> rest = fixture.frames();
        QVERIFY(rest.last().constData() == rest.at(rest.size() - 2).constData());
        // The key (120 x 120 at 10,10 in the card at 10,7), read over its middle, turned: x' = 461 - y.
        const QRect keyMiddle(461 - 3 * 77 - 40, 3 * 80 - 40, 80, 80);
        QVERIFY(near(meanColour(decode(rest.last()), keyMiddle), red));

        QImage white(120, 120, QImage::Format_RGB32);
        white.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && white.save(&buffer, "PNG"));
        fixture.scene()->card(0)->typeLabels().at(0)->setTmpDisplayImageData(png);
        QVERIFY(QTest::qWaitFor([&] {
            return near(meanColour(decode(fixture.frames().last()), keyMiddle), Qt::white);
        }, 5000));
    }

    // The frames ask whether the preview is wanted: the settings file is read once, and again only
    // when the settings change.
    void settingsAreReadOnce()
    {
        QVERIFY(ConfigFile::setValue(QStringLiteral("Hulmet/showDevicePreview"), false));
        SceneFixture fixture;
        const QJsonArray cards{cardObject({{"cardId", "a"}, {"cardType", 1}}, QJsonArray{redKey()})};
        QVERIFY(fixture.create({{"cardList", cardListEntry(cards)}}));
        HulmetShowWidget *scene = fixture.scene();
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= 2; }, 5000));
        const QFileInfo settings(DataFolders::configFile());
        FileEvents opened(settings.absolutePath(), settings.fileName(), IN_OPEN);
        QVERIFY(opened.isWatching());
        qstrncpy(countedName, QFile::encodeName(settings.fileName()).constData(), sizeof countedName);
        lookups = 0;
        const int before = int(fixture.frames().size());
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= before + 25; }, 10000));
        const int looked = lookups;
        countedName[0] = 0;
        QVERIFY2(opened.count() <= 1, qPrintable(QString::number(opened.count())));
        QVERIFY2(looked <= 1, qPrintable(QString("the settings file was looked up %1 times in 25 frames").arg(looked)));
        QVERIFY(!scene->findChild<QLabel *>("hulmetDeviceImagePreview"));

        ConfigFile::setValue(QStringLiteral("Hulmet/showDevicePreview"), true);
        QVERIFY(QTest::qWaitFor([&] {
            const QLabel *preview = scene->findChild<QLabel *>("hulmetDeviceImagePreview");
            return preview && preview->isVisible();
        }, 5000));
        ConfigFile::setValue(QStringLiteral("Hulmet/showDevicePreview"), false);
        QVERIFY(QTest::qWaitFor([&] { return !scene->findChild<QLabel *>("hulmetDeviceImagePreview")->isVisible(); }, 5000));
    }

    // Emptying the scene sends one black frame, then nothing.
    void emptiedSceneSendsOneBlackFrame()
    {
        SceneFixture fixture;
        QVERIFY(fixture.create());
        HulmetShowWidget *scene = fixture.scene();
        QTest::qWait(120);
        QVERIFY(fixture.frames().isEmpty());
        QVERIFY(scene->addTouchBarContainer());
        QVERIFY(QTest::qWaitFor([&] { return fixture.frames().size() >= 2; }, 5000));
        scene->clearSceneLayout();
        QVERIFY(QTest::qWaitFor([&] { return decode(fixture.frames().last()).pixelColor(200, 900) == QColor(Qt::black); },
                                5000));
        const int count = int(fixture.frames().size());
        QTest::qWait(200);
        QCOMPARE(fixture.frames().size(), count);
        const QImage black = decode(fixture.frames().last());
        QCOMPARE(black.size(), QSize(462, 1920));
        QVERIFY(black.pixelColor(10, 10).value() < 8 && black.pixelColor(400, 1800).value() < 8);
    }

    // A card's picture: its ground at the opacity, a border of (width + 1) x 3 pixels, a pressed key
    // shrunk to 80 % in its place.
    void cardPicture()
    {
        SceneFixture fixture;
        const QJsonArray cards{cardObject({{"cardId", "a"}, {"cardType", 1}, {"borderStyle", 0}, {"borderWidth", 2}},
                                          QJsonArray{redKey()})};
        QVERIFY(fixture.create({{"cardList", cardListEntry(cards)}}));
        HulmetCardWidget *card = fixture.scene()->card(0);
        QImage picture = card->cardImage();
        QCOMPARE(picture.size(), QSize(420, 420));
        QVERIFY(near(picture.pixelColor(210, 4), QColor("#36d7f2")));
        QVERIFY(near(picture.pixelColor(210, 12), QColor(45, 45, 45)));
        QVERIFY(near(picture.pixelColor(40, 210), red));
        OVActionCanvasLabel *key = card->typeLabels().at(0);
        key->onKeyDown(true);
        picture = card->cardImage();
        QVERIFY(!near(picture.pixelColor(40, 210), red));
        QVERIFY(near(picture.pixelColor(210, 210), red));
        key->onKeyDown(false);
        fixture.scene()->setCardBorderStyle(0, HulmetShowWidget::NoBorder);
        QVERIFY(near(card->cardImage().pixelColor(210, 4), QColor(45, 45, 45)));
    }
};

ORVANE_TEST_MAIN(TestSceneEditor)
#include "tst_sceneeditor.moc"
