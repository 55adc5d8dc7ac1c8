/*
 * Drives the card strip with made-up profiles and checks cells, geometry, stored manifests,
 * composed frames and the replies to drops, keys, mouse and touch. A test writes a profile through
 * makeProfile() or setItems(), lets a strip load it, acts on it, then compares the labels or the
 * manifest from storedActions(). Tests of sending and touch use a whole device view with a
 * recording backend instead of the bare strip. m_profile belongs to the latest makeProfile() call,
 * so that call comes first. A cell is 191 wide in the widget and 560 in the 1680-column frame.
 */
#include "devicewidgetmakers.h"
#include "imagestruct.h"
#include "keybackgroundtools.h"
#include "keypage.h"
#include "keyprompts.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "picturemeans.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "touchgesturerecognizer.h"
#include "tovrin75showwidget.h"
#include "utilities.h"
#include "viewcardstrip.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

// The card strip offscreen: cells and packing, theme geometry, storage, frames, drops, the mouse
// drag threshold, copy and paste, delete and the row's snap.

namespace {
const QString model = QStringLiteral("Tovrin75");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");

// Keeps messages in told for the tests to compare; a menu request returns at once, so no menu
// waits for a click.
class Prompts : public KeyPrompts
{
public:
    QStringList told;
    void tell(const QString &, const QString &text) override { told.append(text); }
    void openMenu(QMenu &, const QPoint &) override {}
};

// The page is the cell the card asks for, not always the one it gets: the strip moves it when that
// cell is taken or out of range. The fresh ActionID tells cards apart after a reload.
QJsonObject card(int page, const QString &image = {})
{
    return QJsonObject{{"UUID", hotkey},
                       {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"Controller", "Card"},
                       {"Settings", QJsonObject{}},
                       {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", image}, {"Title", ""}}}},
                       {"SoftwareSettings", QJsonObject{{"page", page}}}};
}

// Takes a QJsonValue so that a row can pass Undefined, which leaves touchbarWidth out of the
// settings. The widths 108, 231, 354 and 477 are 123 apart and stand for one to four units of a
// cell.
QJsonObject keyItem(const QJsonValue &width)
{
    QJsonObject settings;
    if (!width.isUndefined())
        settings.insert("touchbarWidth", width);
    return QJsonObject{{"UUID", hotkey},
                       {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"Controller", "Keypad"},
                       {"Settings", settings},
                       {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}

QJsonObject container(const QJsonArray &items, int widgetCurrX = 0)
{
    return QJsonObject{{"UUID", "touchbar"}, {"Settings", QJsonObject{{"widgetCurrX", widgetCurrX}}}, {"Actions", items}};
}
}

// Takes down what the key background resets are asked for, and what the profile held at that moment.
class RecordingBackgroundTools : public KeyBackgroundTools
{
public:
    // Must be set before a reset can arrive: resetBackground() calls it, and an empty
    // std::function throws.
    std::function<QJsonObject()> manifest;
    QList<QJsonObject> resetWhileHolding;
    void openMotionEffectsLibrary(OVActionCanvasLabel *) override {}
    void openCaptureTool(QWidget *, OVDevice *, bool) override {}
    bool openBackgroundLibrary(OVActionCanvasLabel *, int) override { return false; }
    bool openBackgroundEditor(OVActionCanvasLabel *, int) override { return false; }
    bool openScreenSelection(OVActionCanvasLabel *, bool, bool) override { return false; }
    bool resetBackground(OVActionCanvasLabel *, int, bool) override
    {
        // Keeps the manifest as it is during the call, which lets a test prove the order of reset
        // and merge from contents alone.
        resetWhileHolding.append(manifest());
        return true;
    }
};

// Qt Test runs the private slots as tests; a _data slot fills the rows for the test of the same
// name. Q_OBJECT in a .cpp is why the moc file is included at the end.
class TestCardStrip : public QObject
{
    Q_OBJECT

private:
    Prompts m_prompts;
    ProfileData m_profile;
    // A closed device of the model: items take the model's picture sizes.
    std::unique_ptr<OVDevice> m_device;

    // A new main profile of the model whose strip holds the items; extra top-level keys merged in.
    bool makeProfile(const QJsonArray &items, int widgetCurrX = 0, const QJsonObject &extra = {})
    {
        // Stored in the member at once, since setItems() finds the manifest by its name and path.
        // An empty profile means the store made none, and the && then skips the write.
        m_profile = OVProfileManager::instance()->createProfile(model, "SN-STRIP");
        return !m_profile.isEmpty() && setItems(items, widgetCurrX, extra);
    }

    // The strip's items in the profile's manifest, with the position and extra top-level keys.
    bool setItems(const QJsonArray &items, int widgetCurrX = 0, const QJsonObject &extra = {})
    {
        QJsonObject manifest =
            OVProfileManager::instance()->getProfileData(m_profile.profileName, m_profile.profilePath).manifest.object();
        QJsonObject actions = manifest.value("Actions").toObject();
        actions.insert("touchbar", container(items, widgetCurrX));
        actions.insert("widgetCurrX", widgetCurrX);
        manifest.insert("Actions", actions);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            manifest.insert(it.key(), it.value());
        return OVProfileManager::instance()->onInsertProfile(m_profile.profileName, m_profile.profilePath, manifest);
    }

    std::unique_ptr<Tovrin75ShowWidget> showStrip()
    {
        // The widget has no parent, so the unique_ptr alone deletes it. Name and path must be set
        // before updateData(), which loads the profile they point to. A test that needs visible
        // labels calls show() itself.
        auto strip = std::make_unique<Tovrin75ShowWidget>(m_device.get(), nullptr);
        strip->setCurrentMainProfileName(m_profile.profileName);
        strip->setCurrentMainProfilePath(m_profile.profilePath);
        strip->updateData();
        return strip;
    }

    QJsonObject storedActions() const
    {
        return OVProfileManager::instance()
            ->getProfileData(m_profile.profileName, m_profile.profilePath)
            .manifest.object()
            .value("Actions")
            .toObject();
    }

    // Paints one whole screen, 560 by 176, and returns the file name for card(), such as
    // "ff0000.png" for red. It writes below m_profile.profilePath, so the profile has to exist
    // before. A failed save gives an empty name.
    QString savePicture(const QColor &colour)
    {
        QImage picture(560, 176, QImage::Format_RGB32);
        picture.fill(colour);
        const QString name = colour.name().mid(1) + ".png";
        QDir().mkpath(m_profile.profilePath + "/Images");
        return picture.save(m_profile.profilePath + "/Images/" + name) ? name : QString();
    }

    // The object name gives the kind of drag and the properties carry its payload. The data has no
    // parent, so the caller owns it and must keep it alive while events point to it.
    static QMimeData *libraryDrag(const QJsonObject &action)
    {
        auto *data = new QMimeData;
        data->setObjectName("ovAction");
        data->setProperty("ovActionData", action);
        data->setProperty("ovPluginName", "com.verrow.orvane.system.ovPlugin");
        return data;
    }

    // Plays the two steps of a real drag. A refused enter ends it with false and no drop is sent;
    // true says only that the enter was accepted, so callers check the effect themselves.
    static bool drop(Tovrin75ShowWidget &strip, QMimeData *data, const QPoint &at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&strip, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&strip, &dropped);
        return true;
    }

private slots:
    void initTestCase()
    {
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        KeyPrompts::install(&m_prompts);
        m_device = std::make_unique<OVDevice>(std::make_unique<RecordingDeviceBackend>());
        m_device->setCurrentDeviceUUID(model);
    }
    void cleanupTestCase()
    {
        KeyPrompts::install(nullptr);
        m_device.reset();
    }
    // Runs before each test and each data row, so a test may compare told as a whole.
    void init() { m_prompts.told.clear(); }

    void cellsOfCardsAndKeyItems_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<int>("usedCells");
        // The count of used cells runs up to the last one taken: cards on 4 and 5 give 6, though
        // cells 0 to 3 are empty. The second card asking for 4 takes the next free cell.
        QTest::newRow("two cards on cell 4") << QJsonArray{card(4), card(4)} << QList<int>{4, 5} << 6;
        // Cells run from 0 to 35, so page 40 is cut to 35. When 35 is taken as well there is no
        // later cell, and the card gets -1.
        QTest::newRow("page 40 to cell 35") << QJsonArray{card(40)} << QList<int>{35} << 36;
        QTest::newRow("page 40 with cell 35 taken") << QJsonArray{card(35), card(40)} << QList<int>{35, -1} << 36;
        // A cell holds four units. After the card in cell 0, widths 108 and 231 take 1 + 2 units
        // of cell 1; 354 needs 3 and only 1 is left, so it opens cell 2; 477 needs all 4 and gets
        // cell 3.
        QTest::newRow("unit packing after a card in cell 0")
            << QJsonArray{card(0), keyItem(108), keyItem(231), keyItem(354), keyItem(477)}
            << QList<int>{0, 1, 1, 2, 3} << 4;
    }

    void cellsOfCardsAndKeyItems()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QList<int>, cells);
        QFETCH(int, usedCells);
        QVERIFY(makeProfile(items));
        auto strip = showStrip();
        QList<int> placed;
        for (OVActionCanvasLabel *label : strip->getListLable())
            placed.append(strip->cellOf(label));
        QCOMPARE(placed, cells);
        QCOMPARE(strip->getUsedCellCount(), usedCells);
        // A moved card keeps its new cell in the profile.
        const QJsonArray stored = storedActions().value("touchbar").toObject().value("Actions").toArray();
        // Looks at placed cards only: key items carry no page here, and a card at -1 has no new
        // cell to store. For page 40 the stored page is now 35.
        for (int i = 0; i < cells.size(); ++i) {
            if (cells.at(i) >= 0 && items.at(i).toObject().value("Controller") == "Card")
                QCOMPARE(stored.at(i).toObject().value("SoftwareSettings").toObject().value("page").toInt(), cells.at(i));
        }
    }

    void keyItemWidths_data()
    {
        QTest::addColumn<QJsonValue>("touchbarWidth");
        QTest::addColumn<int>("width");
        // A label is a third of its stored width: 354 / 3 = 118. A width between two classes goes
        // to one of them, here 300 to 354, and 1000 stops at 477, so 159. With none stored the
        // item is one unit, 108 / 3 = 36.
        QTest::newRow("354") << QJsonValue(354) << 118;
        QTest::newRow("300 is class 2") << QJsonValue(300) << 118;
        QTest::newRow("1000 caps at class 3") << QJsonValue(1000) << 159;
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << 36;
    }

    void keyItemWidths()
    {
        QFETCH(QJsonValue, touchbarWidth);
        QFETCH(int, width);
        QVERIFY(makeProfile({keyItem(touchbarWidth)}));
        auto strip = showStrip();
        QCOMPARE(strip->getListLable().first()->size(), QSize(width, 36));
    }

    void themeItemsTakeTheirGeometry()
    {
        QJsonObject item = keyItem(108);
        // Both widths are given to show which one counts: ActionGeometry's "230.6", a string, wins
        // over 108. A third of it is 76.9, so 77, while x 301 becomes 100.
        item.insert("Settings", QJsonObject{{"x", 301}, {"y", 0}, {"width", 108},
                                            {"ActionGeometry", QJsonObject{{"width", "230.6"}}}});
        QVERIFY(makeProfile({item}, 0, {{"isTheme", true}}));
        auto strip = showStrip();
        QVERIFY(strip->isThemeMode());
        OVActionCanvasLabel *label = strip->getListLable().first();
        QCOMPARE(label->geometry(), QRect(100, 0, 77, 36));
    }

    void storedPositionOpensItsCell_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("rest");
        // A rest position is a whole number of cells, -191 each: -382 is cell 2 as stored, while
        // -200 is 9 past cell 1 and goes back to -191.
        QTest::newRow("-382") << -382 << 2 << -382;
        QTest::newRow("-200 back to the rest of cell 1") << -200 << 1 << -191;
    }

    void storedPositionOpensItsCell()
    {
        QFETCH(int, stored);
        QFETCH(int, firstCell);
        QFETCH(int, rest);
        QVERIFY(makeProfile({card(0), card(1), card(2), card(3), card(4)}, stored));
        auto strip = showStrip();
        QCOMPARE(strip->getFirstVisibleCell(), firstCell);
        QCOMPARE(strip->getCardRow()->x(), rest);
        // Loading alone writes the corrected offset back to the profile; no save is called here.
        QCOMPARE(storedActions().value("widgetCurrX").toInt(), rest);
    }

    void savedStripReloadsTheSame()
    {
        QVERIFY(makeProfile({keyItem(231), card(3), keyItem(108)}));
        auto strip = showStrip();
        // In units: 231 counts 2, a card a whole cell of 4, and 108 counts 1.
        QCOMPARE(strip->getTotalWidth(), 2 + 4 + 1);
        strip->saveAllProfile();
        const QJsonObject actions = storedActions();
        const QJsonObject stored = actions.value("touchbar").toObject();
        QCOMPARE(stored.value("UUID").toString(), "touchbar");
        QCOMPARE(stored.value("Settings").toObject().value("widgetCurrX"), actions.value("widgetCurrX"));
        const QJsonArray items = stored.value("Actions").toArray();
        QCOMPARE(items.size(), 3);
        // The key items were made without SoftwareSettings, so the save must have added it.
        for (const QJsonValue &item : items)
            QVERIFY(item.toObject().contains("SoftwareSettings"));
        QStringList before;
        for (OVActionCanvasLabel *label : strip->getListLable())
            before << label->getActionID() + "@" + QString::number(strip->cellOf(label));
        auto again = showStrip();
        QStringList after;
        for (OVActionCanvasLabel *label : again->getListLable())
            after << label->getActionID() + "@" + QString::number(again->cellOf(label));
        QCOMPARE(after, before);
        QCOMPARE(again->getTotalWidth(), 7);
    }

    void framesDrawTheVisibleCells_data()
    {
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("rowX");
        // Frame column -> the cell whose colour it shows (-1: the plain fill).
        QTest::addColumn<QList<QPoint>>("columns");
        // Screens are 560 columns wide, so at rest the columns 0-559, 560-1119 and 1120-1679 show
        // cells 1, 2 and 3. The probes sit about ten columns inside each edge.
        QTest::newRow("at rest on cell 1") << 1 << -191
                                          << QList<QPoint>{{10, 1}, {550, 1}, {570, 2}, {1110, 2}, {1130, 3}, {1670, 3}};
        // 95 of 191 is about 279 columns of 560, so cell 0 keeps the first 281 or so. The edges
        // lie near 281, 841 and 1401, with probes a few columns to either side; four cells are in
        // view at once.
        QTest::newRow("dragged to -95") << 0 << -95
                                        << QList<QPoint>{{5, 0}, {276, 0}, {290, 1}, {835, 1}, {850, 2}, {1395, 2}, {1410, 3}};
        // 50 of 191 is about 147 columns, so the frame is bare fill up to there and cell 0 starts
        // just before column 150.
        QTest::newRow("dragged right to +50") << 0 << 50 << QList<QPoint>{{100, -1}, {150, 0}, {710, 1}, {1270, 2}};
    }

    void framesDrawTheVisibleCells()
    {
        QFETCH(int, firstCell);
        QFETCH(int, rowX);
        QFETCH(QList<QPoint>, columns);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
        // The empty profile comes first because savePicture() needs its folder; the cards that
        // name the pictures follow through setItems().
        QVERIFY(makeProfile({}, firstCell * -191));
        QJsonArray cards;
        for (int cell = 0; cell < 5; ++cell)
            cards.append(card(cell, savePicture(colours[cell])));
        QVERIFY(setItems(cards, firstCell * -191));
        auto strip = showStrip();
        strip->getCardRow()->move(rowX, 0);
        const QImage frame = strip->getSendDeviceImage();
        QCOMPARE(frame.size(), QSize(1680, 176));
        for (const QPoint &column : columns) {
            // Row 88 is the middle of 176. The limit of 50 per channel leaves room for small
            // changes and still separates the five colours, which differ by 255 in at least one
            // channel.
            const QColor shown = frame.pixelColor(column.x(), 88);
            const QColor expected = column.y() < 0 ? QColor(7, 7, 7) : colours[column.y()];
            QVERIFY2(qAbs(shown.red() - expected.red()) < 50 && qAbs(shown.green() - expected.green()) < 50
                         && qAbs(shown.blue() - expected.blue()) < 50,
                     qPrintable(QString("x %1: %2, not %3").arg(column.x()).arg(shown.name(), expected.name())));
        }
    }

    // Frames are composed again only when something shown changed: a plugin's new picture on a
    // visible card, the row moved, the strip's background; else the last frame is handed out again.
    void framesFollowWhatChanged()
    {
        QVERIFY(makeProfile({}));
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QJsonArray cards;
        for (int cell = 0; cell < 4; ++cell)
            cards.append(card(cell, savePicture(colours[cell])));
        QVERIFY(setItems(cards));
        auto strip = showStrip();
        const auto near = [](const QColor &shown, const QColor &expected) {
            return qAbs(shown.red() - expected.red()) < 50 && qAbs(shown.green() - expected.green()) < 50
                   && qAbs(shown.blue() - expected.blue()) < 50;
        };
        // Column 850 lies in the second screen (560 to 1119) and column 10 in the first. Each call
        // asks for the frame anew, so a stale frame would show the old colour.
        const auto shownAt = [&strip](int x) { return strip->getSendDeviceImage().pixelColor(x, 88); };
        const QImage first = strip->getSendDeviceImage();
        QVERIFY(near(first.pixelColor(850, 88), Qt::green));
        // Equal cache keys mean both calls gave the same image data, not two images that look
        // alike.
        QCOMPARE(strip->getSendDeviceImage().cacheKey(), first.cacheKey());

        OVActionCanvasLabel *second = nullptr;
        for (OVActionCanvasLabel *label : strip->getListLable())
            second = strip->cellOf(label) == 1 ? label : second;
        QVERIFY(second);
        QImage white(560, 176, QImage::Format_RGB32);
        white.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && white.save(&buffer, "PNG"));
        second->setTmpDisplayImageData(png);
        QVERIFY2(near(shownAt(850), Qt::white), qPrintable(shownAt(850).name()));
        QVERIFY(near(shownAt(10), Qt::red));

        // With cell 3 on the first screen nothing lies to its right, so column 850 falls back to
        // the plain fill, and after setBackgroundImage() to cyan. Column 10 stays yellow, as the
        // card covers the ground.
        strip->getCardRow()->move(-3 * 191, 0);
        QVERIFY2(near(shownAt(10), Qt::yellow), qPrintable(shownAt(10).name()));
        QVERIFY(near(shownAt(850), QColor(7, 7, 7)));
        QImage ground(1680, 176, QImage::Format_RGB32);
        ground.fill(Qt::cyan);
        strip->setBackgroundImage(ground);
        QVERIFY2(near(shownAt(850), Qt::cyan), qPrintable(shownAt(850).name()));
        QVERIFY(near(shownAt(10), Qt::yellow));
    }

    // On an open device: an empty strip sends black frames for about a second, then nothing, and its
    // frame timer rests until the strip changes; a paused strip sends nothing.
    void emptyStripSendsASecondOfBlackFrames()
    {
        QVERIFY(makeProfile({}));
        Utilities::saveDeviceConfig(model, m_profile.profileName, m_profile.profilePath, "SN-FRAMES", QString());
        RecordingFactory factory;
        DeviceWidgetMakers::registerAll();
        OVDeviceDisplayWidget view(model, "SN-FRAMES");
        view.initWidget(model);
        Tovrin75ShowWidget *strip = view.getCardStripView();
        QVERIFY(strip);
        strip->setCurrentMainProfileName(m_profile.profileName);
        strip->setCurrentMainProfilePath(m_profile.profilePath);
        strip->updateData();
        QVERIFY(view.openDevice(0x6603, 0x1022, "SN-FRAMES", 0xFFA0, 1, 0));
        RecordingDeviceBackend *backend = factory.backends.last();
        const auto headers = [backend] {
            int count = 0;
            // The length is given because the text holds zero bytes, at which a plain C string
            // would end. Three such headers count as one frame here, and integer division drops
            // one that is only partly sent.
            for (const ImageStruct &record : backend->records())
                count += record.payload.startsWith(QByteArray("CRT\0\0BAT", 8)) ? 1 : 0;
            return count / 3;
        };
        QVERIFY(QTest::qWaitFor([&] { return headers() > 0; }, testTime(3000)));
        // Waits past the end of the run of black frames, counts them, then waits again to see that
        // the count stands still. The wide range of 10 to 26 allows for timers that fire late.
        QTest::qWait(1400);
        const int black = headers();
        QVERIFY2(black >= 10 && black <= 26, qPrintable(QString::number(black)));
        QTest::qWait(300);
        QCOMPARE(headers(), black);
        const auto *cycle = strip->findChild<QTimer *>("cardStripFrameCycle");
        QVERIFY(cycle);
        QVERIFY(!cycle->isActive());

        // Pausing and waking are separate: the new background starts the timer again, yet no frame
        // goes out until the pause ends.
        strip->setSendPaused(true);
        strip->setWidgetBackgroundImage(QImage(800, 600, QImage::Format_RGB32));
        QTest::qWait(200);
        QCOMPARE(headers(), black);
        QVERIFY(cycle->isActive());
        strip->setSendPaused(false);
        QVERIFY(QTest::qWaitFor([&] { return headers() > black; }, testTime(2000)));
    }

    // An animated card on an open device plays on the strip's own clock: the strip's picture shows
    // its frames in turn, from the frames the card encoded once.
    void animatedCardPlaysOnTheStrip()
    {
        QVERIFY(makeProfile({}));
        const QString images = m_profile.profilePath + "/Images";
        QDir().mkpath(images);
        // gifsicle counts the delay in hundredths of a second, so a frame lasts 100 ms and the
        // loop 300 ms.
        QStringList frames{"--delay=10", "--loopcount=forever"};
        // Lime, not green: in ffmpeg's colour names lime is full green (0, 255, 0) and green is
        // half as bright (0, 128, 0), which would miss the limit of 150 below.
        for (const char *colour : {"red", "lime", "blue"}) {
            const QString frame = images + "/" + colour + ".gif";
            QVERIFY2(runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:s=56x18").arg(colour),
                                        "-frames:v", "1", frame}),
                     "ffmpeg is needed to make the frames (scripts/install-deps.sh --tests)");
            frames << frame;
        }
        QVERIFY2(runTool("gifsicle", frames, images + "/anim.gif"),
                 "gifsicle is needed to make the animation (scripts/install-deps.sh --tests)");
        QVERIFY(setItems({card(0, "anim.gif")}));
        Utilities::saveDeviceConfig(model, m_profile.profileName, m_profile.profilePath, "SN-ANIM", QString());
        RecordingFactory factory;
        DeviceWidgetMakers::registerAll();
        OVDeviceDisplayWidget view(model, "SN-ANIM");
        view.initWidget(model);
        QVERIFY(view.openDevice(0x6603, 0x1022, "SN-ANIM", 0xFFA0, 1, 0));
        Tovrin75ShowWidget *strip = view.getCardStripView();
        QVERIFY(strip);
        strip->setCurrentMainProfileName(m_profile.profileName);
        strip->setCurrentMainProfilePath(m_profile.profilePath);
        strip->updateData();
        QCOMPARE(strip->getListLable().size(), 1);
        OVActionCanvasLabel *animated = strip->getListLable().constFirst();
        QVERIFY(animated->isMotionGraph());
        // The first screen's mean colour, by frame.
        const auto shownColour = [&strip]() -> QString {
            // An even blend of two frames matches none of the three and comes back as a hex name,
            // which then shows in the failure message.
            const QColor mean = meanColour(strip->getSendDeviceImage(), QRect(0, 0, 560, 176));
            if (mean.red() > 150 && mean.green() < 100 && mean.blue() < 100)
                return "red";
            if (mean.green() > 150 && mean.red() < 100 && mean.blue() < 100)
                return "lime";
            if (mean.blue() > 150 && mean.red() < 100 && mean.green() < 100)
                return "blue";
            return mean.name();
        };
        QSet<QString> seen;
        // The set grows with each poll, so the colours may turn up in any order within the time
        // limit.
        QVERIFY2(QTest::qWaitFor([&] {
            seen.insert(shownColour());
            return seen.contains("red") && seen.contains("lime") && seen.contains("blue");
        }, testTime(5000)),
                 qPrintable(QStringList(seen.cbegin(), seen.cend()).join(' ')));
    }

    // The device's "TP" samples through the view's recogniser: the clock right after the open, a
    // swipe left snapping one cell, a swipe up asking for the next profile, bad samples ignored.
    void touchSamplesDriveTheStrip()
    {
        QVERIFY(makeProfile({card(0), card(1), card(2), card(3)}));
        RecordingFactory factory;
        DeviceWidgetMakers::registerAll();
        OVDeviceDisplayWidget view(model, "SN-TOUCH");
        view.initWidget(model);
        Tovrin75ShowWidget *strip = view.getCardStripView();
        QVERIFY(strip && view.cardStrip().gestureRecognizer());
        strip->setCurrentMainProfileName(m_profile.profileName);
        strip->setCurrentMainProfilePath(m_profile.profilePath);
        strip->updateData();
        QVERIFY(view.openDevice(0x6603, 0x1022, "SN-TOUCH", 0xFFA0, 1, 0));
        RecordingDeviceBackend *backend = factory.backends.last();
        QVERIFY(!backend->records().isEmpty());
        const QByteArray clock = backend->records().first().payload;
        QCOMPARE(clock.size(), 129);
        QCOMPARE(clock.left(9), QByteArray("CRT\0\0RTCT", 9));

        quint32 stamp = 5000;
        // A report has 14 bytes: "TP", the type, a zero, x and y in two bytes each, a four-byte
        // stamp and two zeros, high bytes first, so x 900 is 03 84. Types 0, 1 and 2 serve as
        // press, move and release. The stamp rises by 30 with each sample, refused ones too.
        const auto sample = [&](int type, int x, int y, int bytes = 14) {
            QByteArray report("TP", 2);
            report.append(char(type)).append(char(0));
            report.append(char(x >> 8)).append(char(x & 0xFF)).append(char(y >> 8)).append(char(y & 0xFF));
            stamp += 30;
            for (int shift : {24, 16, 8, 0})
                report.append(char((stamp >> shift) & 0xFF));
            report.append(2, char(0));
            backend->readReport(report.left(bytes));
        };
        QSignalSpy gestures(view.cardStrip().gestureRecognizer(), &TouchGestureRecognizer::gestureEventReady);
        // Each sample breaks one rule: x 1680 is one past the last column, y 172 lies too low,
        // type 4 is unknown and the last report is a byte short.
        sample(0, 1680, 80);
        sample(0, 600, 172);
        sample(4, 600, 80);
        sample(0, 600, 80, 13);
        QTest::qWait(100);
        QCOMPARE(gestures.size(), 0);

        // 300 columns to the left are 300 * 191 / 560 = 102 in the widget, just over half a cell,
        // and the row snaps on to cell 1.
        sample(0, 900, 80);
        sample(1, 750, 80);
        sample(2, 600, 80);
        QTRY_COMPARE(strip->getFirstVisibleCell(), 1);
        QCOMPARE(strip->getCardRow()->x(), -191);
        QTRY_COMPARE(storedActions().value("widgetCurrX").toInt(), -191);

        QSignalSpy next(strip, &Tovrin75ShowWidget::sigSwitchToNextProfile);
        QSignalSpy previous(strip, &Tovrin75ShowWidget::sigSwitchToPreviousProfile);
        // Up by 110 with a drift of 2 to the side still counts as vertical. The way down gives the
        // previous profile, and neither swipe moves the row off cell 1.
        sample(0, 900, 150);
        sample(1, 900, 100);
        sample(2, 902, 40);
        QTRY_COMPARE(next.size(), 1);
        QCOMPARE(next.first().at(0).toString(), model);
        QCOMPARE(next.first().at(1).toString(), QString("SN-TOUCH"));
        sample(0, 900, 20);
        sample(1, 900, 80);
        sample(2, 900, 140);
        QTRY_COMPARE(previous.size(), 1);
        QCOMPARE(strip->getFirstVisibleCell(), 1);
    }

    void cardDroppedInTheRightThirdTakesItsCell()
    {
        // The offset -382 puts cells 2, 3 and 4 in view, so x 600 lies over cell 2 + 2 = 4. The
        // cards on 4 and 5 each move up one, and the new card, last in the list, takes 4.
        QVERIFY(makeProfile({card(2), card(3), card(4), card(5)}, -382));
        auto strip = showStrip();
        QCOMPARE(strip->getFirstVisibleCell(), 2);
        QJsonObject action{{"UUID", hotkey}, {"Name", "Hotkey"}, {"Controller", "Card"}, {"Controllers", QJsonArray{"Card", "Keypad"}},
                           {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        std::unique_ptr<QMimeData> data(libraryDrag(action));
        QVERIFY(drop(*strip, data.get(), QPoint(600, 100)));
        const QList<OVActionCanvasLabel *> labels = strip->getListLable();
        QCOMPARE(labels.size(), 5);
        QList<int> cells;
        for (OVActionCanvasLabel *label : labels)
            cells << strip->cellOf(label);
        QCOMPARE(cells, (QList<int>{2, 3, 5, 6, 4}));
        QVERIFY(Tovrin75ShowWidget::isTovrin75CardLabel(labels.last()));
    }

    // A theme dropped on an empty strip: the strip's captured background is reset first, then the
    // theme's keys replace the profile's (not its identity) and its pictures replace the profile's.
    void themeDropResetsTheBackgroundThenMerges()
    {
        QVERIFY(makeProfile({}));
        const QString stale = savePicture(Qt::red);
        QVERIFY(!stale.isEmpty());
        QTemporaryDir theme;
        QVERIFY(QDir().mkpath(theme.filePath("Images")));
        QImage picture(560, 176, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(theme.filePath("Images/themed.png")));
        RecordingBackgroundTools tools;
        tools.manifest = [this] {
            return OVProfileManager::instance()->getProfileData(m_profile.profileName, m_profile.profilePath).manifest.object();
        };
        KeyBackgroundTools::install(&tools);
        auto strip = showStrip();
        QVERIFY(strip->getBackgroundItem());

        auto *data = new QMimeData;
        data->setObjectName("ovTheme");
        data->setProperty("ovThemePath", theme.path());
        data->setProperty("ovThemeName", "Blue");
        // Name and DeviceUUID clash with the profile's own, which the merge must keep, while
        // ThemeBackground must come across.
        data->setProperty("ovThemeData", QJsonObject{{"ThemeBackground", "themed.png"}, {"Name", "Blue"},
                                                     {"DeviceUUID", "SomeOtherModel"}, {"isTheme", true}});
        std::unique_ptr<QMimeData> owned(data);
        QVERIFY(drop(*strip, data, QPoint(100, 100)));
        KeyBackgroundTools::install(nullptr);

        QCOMPARE(tools.resetWhileHolding.size(), 1);
        // The snapshot was taken during the reset; the missing key shows that the merge had not
        // begun.
        QVERIFY(!tools.resetWhileHolding.first().contains("ThemeBackground"));
        const QJsonObject merged =
            OVProfileManager::instance()->getProfileData(m_profile.profileName, m_profile.profilePath).manifest.object();
        QCOMPARE(merged.value("ThemeBackground").toString(), QString("themed.png"));
        QCOMPARE(merged.value("DeviceUUID").toString(), model);
        QVERIFY(merged.value("Name").toString() != QLatin1String("Blue"));
        QVERIFY(QFile::exists(m_profile.profilePath + "/Images/themed.png"));
        QVERIFY(!QFile::exists(m_profile.profilePath + "/Images/" + stale));
    }

    void the37thItemIsRefused()
    {
        QJsonArray items;
        // 36 items of one unit fill only nine cells, so the limit met here is the number of items,
        // not the room.
        for (int i = 0; i < 36; ++i)
            items.append(keyItem(108));
        QVERIFY(makeProfile(items));
        auto strip = showStrip();
        std::unique_ptr<QMimeData> data(libraryDrag(keyItem(108)));
        // Refused already on entering, so no drop is sent; the message comes from that first step.
        QVERIFY(!drop(*strip, data.get(), QPoint(100, 100)));
        QCOMPARE(strip->getListLable().size(), 36);
        QCOMPARE(m_prompts.told, QStringList{"Cannot exceed 36"});
    }

    void aDragStartsAtEightPixels()
    {
        QVERIFY(makeProfile({keyItem(108), keyItem(108)}));
        auto strip = showStrip();
        // isVisible() is false for a child of a hidden window, so the strip has to be on screen
        // before the checks mean something.
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get()));
        OVActionCanvasLabel *item = strip->getListLable().first();
        const QPoint start = item->mapToGlobal(QPoint(10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(item, &press);
        const auto moveTo = [&](const QPoint &global) {
            QMouseEvent move(QEvent::MouseMove, QPointF(strip->getStripBackground()->mapFromGlobal(global)),
                             QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(strip->getStripBackground(), &move);
        };
        // The distance is the sum of both axes: 4 + 3 = 7 is below the threshold and 5 + 3 = 8
        // reaches it. The item is hidden once its drag has begun.
        moveTo(start + QPoint(4, 3));
        QVERIFY(item->isVisible());
        moveTo(start + QPoint(5, 3));
        QVERIFY(!item->isVisible());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(start + QPoint(5, 3)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip->getStripBackground(), &release);
        QTRY_VERIFY(strip->getListLable().first()->isVisible());
    }

    void copyAndPasteOfTheSelectedItems()
    {
        QVERIFY(makeProfile({keyItem(108), keyItem(231), keyItem(108)}));
        auto strip = showStrip();
        QList<OVActionCanvasLabel *> labels = strip->getListLable();
        // Selects the first and third items. The two copies go to the end, at 3 and 4, and get
        // ActionIDs of their own: five labels, five ids.
        labels.at(0)->changeToClickStyles();
        labels.at(2)->changeToClickStyles();
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(strip.get(), &copy);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(strip.get(), &paste);
        const QList<OVActionCanvasLabel *> after = strip->getListLable();
        QCOMPARE(after.size(), 5);
        QSet<QString> ids;
        for (OVActionCanvasLabel *label : after)
            ids.insert(label->getActionID());
        QCOMPARE(ids.size(), 5);
        QCOMPARE(after.at(3)->getTouchbarWidth(), 108);
        QCOMPARE(storedActions().value("touchbar").toObject().value("Actions").toArray().size(), 5);
    }

    void deletingACardMovesLaterCardsBack()
    {
        QVERIFY(makeProfile({card(1), card(2), card(3), card(4)}));
        auto strip = showStrip();
        // Removes the card on cell 2. Those on 3 and 4 go back to 2 and 3, while cell 0 stays
        // empty: the gap is closed, but the cards are not packed to the front.
        strip->deleteActionItem(strip->getListLable().at(1));
        strip->saveAllProfile();
        strip->updateDisplay();
        QList<int> cells;
        for (OVActionCanvasLabel *label : strip->getListLable())
            cells << strip->cellOf(label);
        QCOMPARE(cells, (QList<int>{1, 2, 3}));
        QCOMPARE(storedActions().value("touchbar").toObject().value("Actions").toArray().size(), 3);
    }

    void rowSnapsOneCell_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("dragX");
        QTest::addColumn<int>("firstCell");
        // Three cells fit on the device, so with 4 used the last rest position is cell 1, and with
        // 2 the row cannot scroll. One drag moves the row by a single cell at most: 5730 columns
        // are over ten cells of 560, and the row still goes from 0 to 1.
        QTest::newRow("300 left with 4 cells used") << 4 << -300 << 1;
        QTest::newRow("300 left with 2 cells used") << 2 << -300 << 0;
        QTest::newRow("150 right stays") << 4 << 150 << 0;
        QTest::newRow("ten cells still one") << 8 << -5730 << 1;
    }

    void rowSnapsOneCell()
    {
        QFETCH(int, cards);
        QFETCH(int, dragX);
        QFETCH(int, firstCell);
        QJsonArray items;
        for (int i = 0; i < cards; ++i)
            items.append(card(i));
        QVERIFY(makeProfile(items));
        auto strip = showStrip();
        // A press in the gap between cells hits nothing; the row follows the finger all the same.
        QCOMPARE(strip->gridIndexAtDevicePos(QPoint(1000, 176)), -1);
        strip->touchTovrin75Pressed(QPoint(800, 80));
        strip->touchTovrin75Move(QPoint(800 + dragX, 80));
        // The release passes an empty point, so the distance has to come from the press and the
        // last move.
        strip->touchTovrin75MoveReleased(QPoint());
        QCOMPARE(strip->getFirstVisibleCell(), firstCell);
        QCOMPARE(strip->getCardRow()->x(), firstCell * -191);
        QCOMPARE(storedActions().value("widgetCurrX").toInt(), firstCell * -191);
    }

    void tapPointsInsideTheCardOfTheScreen()
    {
        QVERIFY(makeProfile({card(0), card(1), card(2)}));
        auto strip = showStrip();
        // Device column 1150 is in the third screen, which starts at 1120, so it hits cell 2 at
        // 1150 - 1120 = 30. Points inside a label stay in device pixels.
        OVActionCanvasLabel *third = strip->gridLabelAtDevicePos(QPoint(1150, 40));
        QVERIFY(third);
        QCOMPARE(strip->cellOf(third), 2);
        QCOMPARE(strip->devicePointInLabel(third, QPoint(1150, 40)), QPoint(30, 40));
        QCOMPARE(strip->getVisibleCardActionLabelScreens().size(), 3);
        QCOMPARE(strip->getVisibleCardActionLabelScreens().at(2).second, 2);
    }
};

ORVANE_TEST_MAIN(TestCardStrip)
#include "tst_cardstrip.moc"
