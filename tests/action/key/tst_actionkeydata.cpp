/*
 * Tests the data side of OVActionCanvasLabel on keys bound to a stored profile, comparing the
 * key's answers with the manifest on disk. init() builds a new KeyPage from pageActions() for each
 * test and data row, while the device-wide title style written in initTestCase() is shared by them
 * all. A typical test changes a key through its setters and reads the result with actionOnDisk(),
 * which flushes the store first. multiActionItemIndex directs calls to one item of a routine, and
 * the tests set it back to -1 so that later calls address the key itself. Each page is dropped in
 * cleanup(), before the shared services are released at the end.
 */
#include "configfile.h"
#include "keypage.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
const QString pluginAction = QStringLiteral("com.test.data.action");
const QString routine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString hotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString routineID = QStringLiteral("0a1b2c3d-0000-4000-8000-00000000000a");

// The settings repeat the identifier, so two items never compare equal. Three states make index 2
// a valid state for itemStateRewritesOnlyThatItem().
QJsonObject item(const QString &actionID, int state)
{
    return QJsonObject{{"UUID", pluginAction}, {"ActionID", actionID}, {"Settings", QJsonObject{{"n", actionID}}},
                       {"State", state}, {"States", QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}}}};
}

// A plugin action without ActionID at "2,1", a two-item routine at "0,0", a hotkey with stray items at "1,0".
QJsonObject pageActions()
{
    // The sizes 14 and 20 at "2,1" are the values titleFontSizeRange() expects to find again when
    // a write is refused or concerns the other state.
    return QJsonObject{
        {"2,1", QJsonObject{{"UUID", pluginAction}, {"Name", "Plugin"}, {"Settings", QJsonObject{{"volume", 7}}},
                            {"State", 0},
                            {"States", QJsonArray{QJsonObject{{"Title", "one"}, {"FontSize", 14}},
                                                  QJsonObject{{"Title", "two"}, {"FontSize", 20}}}}}},
        {"0,0", QJsonObject{{"UUID", routine}, {"ActionID", routineID}, {"Settings", QJsonObject{}}, {"State", 0},
                            {"States", QJsonArray{QJsonObject{}}},
                            {"Actions", QJsonArray{item("item-0", 0), item("item-1", 0)}}}},
        {"1,0", QJsonObject{{"UUID", hotkey}, {"Settings", QJsonObject{}}, {"State", 0},
                            {"States", QJsonArray{QJsonObject{}}},
                            {"Actions", QJsonArray{QJsonObject{{"UUID", pluginAction}}}}}},
    };
}

// Reads through the page, so pending writes are flushed before the routine's items are fetched.
QJsonArray itemsOnDisk(const KeyPage &page)
{
    return page.actionOnDisk("0,0").value("Actions").toArray();
}
}

// The key's data side over a profile made by the real store: identity, items, states, reset, the
// profile form written back, title fallbacks and the image files of a key.
class TestActionKeyData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeyPage> m_page;

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        KeyPage::selectModel();
        // The group comes out as "Orvane[TavrikV2]-SN1-TitleStyle/". Its values differ from the
        // built-in ones (11 against 8, "top" against "bottom", "Italic" against "Regular"), so a
        // result shows which source it came from.
        const QString group = KeyPage::model + "-" + KeyPage::serial + "-TitleStyle/";
        ConfigFile::setValue(group + "FontSize", 11);
        ConfigFile::setValue(group + "FontFamily", "Device Family");
        ConfigFile::setValue(group + "TitleAlignment", "top");
        ConfigFile::setValue(group + "FontStyle", "Italic");
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create(pageActions()));
        m_page->load();
        // Checked before use because key() returns null off the grid. The next check proves that
        // load() really put the action there; a failure in init() keeps the test itself from
        // running.
        QVERIFY(m_page->key(2, 1));
        QCOMPARE(m_page->key(2, 1)->getThisActionUUID(), pluginAction);
    }

    void cleanup() { m_page.reset(); }

    // cleanup() has already destroyed the last page, so none of its keys or devices is left when
    // the shared instances go.
    void cleanupTestCase()
    {
        OVPluginServer::release();
        OVProfileManager::release();
    }

    void contextIsCreatedOnceAndStored()
    {
        OVActionCanvasLabel *key = m_page->key(2, 1);
        QVERIFY(m_page->actionOnDisk("2,1").value("ActionID").toString().isEmpty());
        // getThisContext() only reads and so is still empty here, whereas getContext() below
        // creates the identifier and stores it.
        QCOMPARE(key->getThisContext(), QString());

        const QString context = key->getContext();
        QVERIFY2(QRegularExpression("^[a-z0-9]{32}$").match(context).hasMatch(), qPrintable(context));
        // The manifest holds the same 32 characters grouped 8-4-4-4-12 with dashes, 36 in all.
        // Taking the dashes out must give the context back.
        const QString stored = m_page->actionOnDisk("2,1").value("ActionID").toString();
        QVERIFY2(QRegularExpression("^[a-z0-9]{8}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{12}$")
                     .match(stored)
                     .hasMatch(),
                 qPrintable(stored));
        QCOMPARE(QString(stored).remove('-'), context);
        // A second call must return the stored identifier, not make another one.
        QCOMPARE(key->getContext(), context);
        QCOMPARE(key->getThisContext(), context);

        // An addressed item gets its own identifier; the key's stays.
        OVActionCanvasLabel *multi = m_page->key(0, 0);
        // item() always sets ActionID, so it is removed again to give the routine an item that
        // still needs an identifier.
        QJsonObject bare = item(QString(), 0);
        bare.remove("ActionID");
        multi->setMultiActionItemData(bare, 1);
        multi->multiActionItemIndex = 1;
        const QString itemContext = multi->getContext();
        // Reset before the checks; while it is 1, getContext() answers for the second item instead
        // of the key.
        multi->multiActionItemIndex = -1;
        QCOMPARE(itemContext.size(), 32);
        QCOMPARE(itemsOnDisk(*m_page).at(1).toObject().value("ActionID").toString().remove('-'), itemContext);
        QCOMPARE(m_page->actionOnDisk("0,0").value("ActionID").toString(), routineID);
    }

    void emptyKeyHasNoContext()
    {
        // pageActions() puts nothing at "3,0". Asking such a key for its context must neither make
        // an identifier nor add an entry to the manifest.
        OVActionCanvasLabel *empty = m_page->key(3, 0);
        QVERIFY(empty && !empty->haveAction());
        QCOMPARE(empty->getContext(), QString());
        QVERIFY(!m_page->manifestOnDisk().value("Actions").toObject().contains("3,0"));
    }

    void itemStateRewritesOnlyThatItem()
    {
        OVActionCanvasLabel *key = m_page->key(0, 0);
        // Taken before the change, since the expected items are this snapshot with a single field
        // replaced.
        const QJsonObject before = m_page->actionOnDisk("0,0");
        key->multiActionItemIndex = 1;
        key->setState(2);
        key->multiActionItemIndex = -1;

        // Comparing whole arrays, not just the new state, also catches a write that alters the
        // first item or drops a field of the second.
        QJsonArray items = before.value("Actions").toArray();
        QJsonObject second = items.at(1).toObject();
        second.insert("State", 2);
        items.replace(1, second);
        const QJsonObject after = m_page->actionOnDisk("0,0");
        QCOMPARE(after.value("Actions").toArray(), items);
        QCOMPARE(after.value("State"), before.value("State"));
        QCOMPARE(after.value("States"), before.value("States"));
        // The first argument picks the item and -1 the key itself, so the key stays at 0 while
        // item 1 reports 2. The routine has two items, so index 5 is out of range and gives 0 or
        // an empty value.
        QCOMPARE(key->getState(-1), 0);
        QCOMPARE(key->getState(1), 2);
        QCOMPARE(key->getState(5), 0);
        QCOMPARE(key->getStates(5), QJsonArray());
        QCOMPARE(key->getSettings(5), QJsonObject());
    }

    // The routine starts with two items, so 0 replaces, 2 equals the count and appends, and 3
    // would leave a gap. The negative row uses -3 because -1 stands for the key itself in other
    // calls.
    void itemWrites_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expectedIDs");
        QTest::newRow("replaces the first") << 0 << QStringList{"new", "item-1"};
        QTest::newRow("the count appends") << 2 << QStringList{"item-0", "item-1", "new"};
        QTest::newRow("past the count is ignored") << 3 << QStringList{"item-0", "item-1"};
        QTest::newRow("negative is ignored") << -3 << QStringList{"item-0", "item-1"};
    }

    void itemWrites()
    {
        QFETCH(int, index);
        QFETCH(QStringList, expectedIDs);
        OVActionCanvasLabel *key = m_page->key(0, 0);
        key->setMultiActionItemData(item("new", 0), index);
        QStringList onDisk;
        // The identifiers are read from the manifest, so an ignored index must also leave the
        // stored list alone.
        for (const QJsonValue &value : itemsOnDisk(*m_page))
            onDisk.append(value.toObject().value("ActionID").toString());
        QCOMPARE(onDisk, expectedIDs);
    }

    void installingOnUnplacedKeys()
    {
        ActionData record = m_page->key(2, 1)->getActionData();
        // "7,7" is neither key's own place, so the checks below can tell whether coordinates came
        // from the record or from the key.
        record.coordinates = "7,7";
        record.UserTitleEnabled = false;
        record.SoftwareSettings = QJsonObject{{"new", true}};

        // A temporary key off the grid only copies the record.
        OVActionCanvasLabel offGrid(m_page->device(), nullptr);
        offGrid.setLocation(-10086);
        offGrid.setColumn(4);
        offGrid.setPluginFilePath("/kept");
        offGrid.setActionData(record, false);
        // The record's title flag and coordinates are taken over, while the column and plugin path
        // set beforehand stay as they were.
        QCOMPARE(offGrid.getActionData().coordinates, QString("7,7"));
        QVERIFY(!offGrid.userTitleEnabled());
        QCOMPARE(offGrid.getColumn(), 4);
        QCOMPARE(offGrid.getPluginFilePath(), QString("/kept"));
        // Once the key has storage coordinates of its own, they win over the record's "7,7" at the
        // next install.
        offGrid.setProfileStorageCoordinates("touchbarSubitems,1");
        offGrid.setActionData(record, false);
        QCOMPARE(offGrid.getActionData().coordinates, QString("touchbarSubitems,1"));
        // Only the number after the comma changes, from 1 to 3, and the record and the storage
        // coordinates must stay in step.
        offGrid.setTouchbarItemOrder(3);
        QCOMPARE(offGrid.getActionData().coordinates, QString("touchbarSubitems,3"));
        QCOMPARE(offGrid.profileStorageCoordinates(), QString("touchbarSubitems,3"));

        // Installing keeps the key's own software settings; the card-view variant takes the record's.
        OVActionCanvasLabel *key = m_page->key(2, 1);
        // Changes a copy of the key's own data and sets it back whole, so the software settings
        // are the only difference before the install.
        key->setThisActionData([&] {
            ActionData own = key->getActionData();
            own.SoftwareSettings = QJsonObject{{"own", true}};
            return own;
        }());
        key->setActionData(record, false);
        QCOMPARE(key->getThisSoftwareSettings(), QJsonObject({{"own", true}}));
        // A key on the grid keeps its own place, unlike the temporary one above, which took "7,7".
        QCOMPARE(key->getActionData().coordinates, QString("2,1"));
        key->setActionData2(record);
        QCOMPARE(key->getThisSoftwareSettings(), QJsonObject({{"new", true}}));
    }

    void resetGivesDefaultState()
    {
        OVActionCanvasLabel *key = m_page->key(2, 1);
        // Gives the target a value other than 0, so that the 0 found afterwards is the work of the
        // reset.
        key->setTarget(2);
        key->resetActionData(false);
        // Two states shrink to one. It holds the built-in values (size 8, "bottom", "Regular") and
        // not the device-wide 11, "top" and "Italic" saved in initTestCase().
        const QJsonArray expected{QJsonObject{
            {"Image", ""}, {"MultiActionImage", ""}, {"Name", ""}, {"Title", ""}, {"ShowTitle", true},
            {"TitleColor", "#ffffff"}, {"TitleAlignment", "bottom"},
            {"FontFamily", Utilities::getSoftwareDefaultFontFamily()}, {"FontStyle", "Regular"}, {"FontSize", 8},
            {"FontUnderline", false}}};
        QCOMPARE(key->getActionData().States, expected);
        QCOMPARE(key->getState(-1), 0);
        QCOMPARE(key->getTarget(), 0);
        QVERIFY(!key->haveAction());
        // The action goes but the key's place does not, so a later install still lands at "2,1".
        QCOMPARE(key->getActionData().coordinates, QString("2,1"));
    }

    void strayItemsLeaveOnlyNonMultiActions()
    {
        QVERIFY(m_page->actionOnDisk("1,0").contains("Actions"));
        // Storing new settings writes the whole action back, and that is when the hotkey loses its
        // stray list. The same call on the routine must keep both items.
        m_page->key(1, 0)->setThisSettings(QJsonObject{{"Coalesce", true}});
        m_page->key(0, 0)->setThisSettings(QJsonObject{{"delay", 10}});
        QVERIFY(!m_page->actionOnDisk("1,0").contains("Actions"));
        QCOMPARE(m_page->actionOnDisk("1,0").value("Settings").toObject(), QJsonObject({{"Coalesce", true}}));
        QCOMPARE(itemsOnDisk(*m_page).size(), 2);
    }

    // The three results name their source: 14 is the state's own size, 11 the device-wide one and
    // 8 the model default. A value that is present but unusable goes straight to 8 and does not
    // pass through 11.
    void titleFontSize_data()
    {
        QTest::addColumn<QJsonValue>("fontSize"); // undefined: the state lacks the key
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expected");
        const int modelDefault = 8;
        QTest::newRow("number") << QJsonValue(14) << 0 << 14;
        QTest::newRow("decimal text") << QJsonValue("14") << 0 << 14;
        QTest::newRow("text that is no number: model default") << QJsonValue("abc") << 0 << modelDefault;
        QTest::newRow("zero: model default") << QJsonValue(0) << 0 << modelDefault;
        // QJsonValue::toInt() does not round; a number with a fraction gives the fallback.
        QTest::newRow("fraction: model default") << QJsonValue(14.5) << 0 << modelDefault;
        QTest::newRow("absent: the device-wide size") << QJsonValue(QJsonValue::Undefined) << 0 << 11;
        // The test stores one state only, so index 5 has none to read, and the device-wide size is
        // not used either.
        QTest::newRow("no such state: model default") << QJsonValue(14) << 5 << modelDefault;
    }

    void titleFontSize()
    {
        QFETCH(QJsonValue, fontSize);
        QFETCH(int, state);
        QFETCH(int, expected);
        OVActionCanvasLabel *key = m_page->key(2, 1);
        QJsonObject stateObject{{"Title", "t"}};
        // For the undefined row the key is left out altogether; a present but bad value would give
        // 8 where this row expects 11.
        if (!fontSize.isUndefined())
            stateObject.insert("FontSize", fontSize);
        // With -1 the array replaces the key's own states, so the two from pageActions() are gone.
        key->setStates(QJsonArray{stateObject}, -1);
        QCOMPARE(key->getTitleFontSize(state, -2), expected);
    }

    void titleFallbacks()
    {
        OVActionCanvasLabel *key = m_page->key(2, 1);
        // State 0 has an empty alignment, an unreadable colour and no font keys; state 1 has its
        // own family and style. Between them they cover absent, unusable and valid values.
        key->setStates(QJsonArray{QJsonObject{{"Title", "kept"}, {"TitleAlignment", ""}, {"TitleColor", "nonsense"}},
                                  QJsonObject{{"FontFamily", "Own"}, {"FontStyle", "Bold Italic"}}},
                       -1);
        // Absent keys come from the device-wide style; empty or unreadable ones from the defaults.
        QCOMPARE(key->getTitleFontFramily(0, -2), QString("Device Family"));
        // "bottom" and not the device-wide "top": an empty alignment is present, so the
        // device-wide style is not consulted.
        QCOMPARE(key->getTitleAlignment(0, -2), QString("bottom"));
        QCOMPARE(key->getTitleColor(0, -2), QColor("#ffffff"));
        // State 0 has no FontStyle, so the device-wide "Italic" makes it italic but not bold.
        QVERIFY(key->getTitleItalicState(0, -2));
        QVERIFY(!key->getTitleBoldState(0, -2));
        QCOMPARE(key->getTitleFontFramily(1, -2), QString("Own"));
        QVERIFY(key->getTitleBoldState(1, -2) && key->getTitleItalicState(1, -2));
        // State 7 does not exist, and titles are shown unless a state says otherwise.
        QVERIFY(key->getShowTitleState(7, -2));

        // Removes the style values from both states but keeps the title text. The empty alignment
        // is now absent, so the answer changes from "bottom" to "top", and "Own" gives way to the
        // device-wide family.
        key->deleteTitleStyle();
        QCOMPARE(key->getTitle(0, -2), QString("kept"));
        QCOMPARE(key->getTitleAlignment(0, -2), QString("top"));
        QCOMPARE(key->getTitleFontFramily(1, -2), QString("Device Family"));

        // A key without a device reads the settings defaults and the model default size 8.
        OVActionCanvasLabel detached(nullptr, nullptr);
        // Without states there is nothing to read and the model default 8 is used. With one empty
        // state the size counts as absent, so the settings default 10 answers instead.
        QCOMPARE(detached.getTitleFontSize(0, -2), 8);
        detached.setStates(QJsonArray{QJsonObject{}}, -1);
        QCOMPARE(detached.getTitleFontSize(0, -2), 10);
        QCOMPARE(detached.getTitleAlignment(0, -2), QString("bottom"));
    }

    // Both limits belong to the range: 6 and 42 are stored, while their neighbours 5 and 43 are
    // refused.
    void titleFontSizeRange_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("5 refused") << 5 << false;
        QTest::newRow("6 accepted") << 6 << true;
        QTest::newRow("42 accepted") << 42 << true;
        QTest::newRow("43 refused") << 43 << false;
    }

    void titleFontSizeRange()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        OVActionCanvasLabel *key = m_page->key(2, 1);
        key->setTitleFontSize(size);
        const QJsonArray states = m_page->actionOnDisk("2,1").value("States").toArray();
        // A refused size leaves the stored 14; it is not moved to the nearest limit.
        QCOMPARE(states.at(0).toObject().value("FontSize").toInt(), accepted ? size : 14);
        // Only the current state 0 is written, so state 1 keeps its 20 whatever the size.
        QCOMPARE(states.at(1).toObject().value("FontSize").toInt(), 20);
        QCOMPARE(key->getTitleFontSize(0, -2), accepted ? size : 14);
    }

    // A name with one dot gets "_grey" before its suffix, so icon.png gives icon_grey.png. With
    // two dots the whole name is kept and "_grey.png" is added, giving icon.v2.png_grey.png.
    void greyPicture_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("grey"); // relative to the plugin folder; empty: nothing is written
        QTest::newRow("one dot: before the dot") << "Images/icon.png" << "Images/icon_grey.png";
        QTest::newRow("two dots: appended") << "Images/icon.v2.png" << "Images/icon.v2.png_grey.png";
        QTest::newRow("animation: PNG data under its name") << "anim.gif" << "anim_grey.gif";
        QTest::newRow("outside the plugin folder") << "../outside.png" << "";
    }

    void greyPicture()
    {
        QFETCH(QString, source);
        QFETCH(QString, grey);
        const QString plugin = TestEnvironment::instance().home() + "/greyplugin/com.test.grey.ovPlugin";
        // Pure red is not grey, so isGrayscale() on the result shows that the picture was
        // converted and not merely copied.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QDir().mkpath(plugin + "/Images");
        QVERIFY(red.save(plugin + "/Images/icon.png"));
        QVERIFY(red.save(plugin + "/Images/icon.v2.png"));
        // The picture outside must exist, or the last row would pass just because there was
        // nothing to convert.
        QVERIFY(red.save(plugin + "/../outside.png"));
        writeFile(plugin + "/anim.gif", QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000"
                                                            "002c00000000010001000002024401003b"));

        OVActionCanvasLabel *key = m_page->key(2, 1);
        key->setPluginFilePath(plugin);
        key->generateGreyPicture(source);
        // An empty "grey" marks the refused row: no grey file may appear beside the source outside
        // the plugin folder.
        if (grey.isEmpty()) {
            QVERIFY(!QFileInfo::exists(plugin + "/../outside_grey.png"));
            return;
        }
        // These are the first bytes of any PNG file. They are expected for the .gif name too,
        // because the suffix is kept while the data is PNG.
        QVERIFY(readFile(plugin + "/" + grey).startsWith("\x89PNG"));
        // The format is named because the suffix of anim_grey.gif does not match its contents.
        QImage written(plugin + "/" + grey, "PNG");
        QVERIFY(written.isGrayscale());
    }

    // Only a plain file name is accepted. The rows with a folder part, a backslash, ".." or
    // nothing at all must be refused before a path is built from them.
    void refusedImageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("absolute path") << "/etc/passwd";
        QTest::newRow("sub-folder") << "a/b.png";
        QTest::newRow("backslash") << "..\\x";
        QTest::newRow("dot-dot") << "..";
        QTest::newRow("empty") << "";
    }

    void refusedImageNames()
    {
        QFETCH(QString, name);
        // A refusal is an empty string, so a caller must test for that before using the path.
        QCOMPARE(m_page->key(2, 1)->getCustomImagesAbsolutePath(name), QString());
    }

    void removingImagesStaysInsideImages()
    {
        const QString profile = m_page->profile().profilePath;
        const QString decoy = QFileInfo(profile).absolutePath() + "/decoy.png";
        const QString absoluteDecoy = TestEnvironment::instance().home() + "/absolute.png";
        writeFile(decoy, "keep");
        writeFile(absoluteDecoy, "keep");
        writeFile(profile + "/Images/own.png", "own");
        // No state names this file. It goes because it lies in the folder "2,1/CustomImages" that
        // belongs to this key.
        writeFile(profile + "/2,1/CustomImages/legacy.png", "legacy");

        OVActionCanvasLabel *key = m_page->key(2, 1);
        // The first state climbs out with "..", the second gives an absolute path, and only the
        // third is a plain name. Removal must skip the first two and still go on to the third.
        key->setStates(QJsonArray{QJsonObject{{"Image", "../decoy.png"}}, QJsonObject{{"Image", absoluteDecoy}},
                                  QJsonObject{{"Image", "own.png"}}},
                       -1);
        key->removeCustomImages();

        QCOMPARE(readFile(decoy), QByteArray("keep"));
        QCOMPARE(readFile(absoluteDecoy), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(profile + "/Images/own.png"));
        QVERIFY(!QFileInfo::exists(profile + "/2,1/CustomImages/legacy.png"));
    }

    // Removing a key's pictures leaves those another key of the page still names.
    void removingImagesKeepsThoseOthersName()
    {
        const QString profile = m_page->profile().profilePath;
        writeFile(profile + "/Images/shared.png", "shared");
        writeFile(profile + "/Images/alone.png", "alone");
        OVActionCanvasLabel *other = m_page->key(1, 1);
        // pageActions() puts no action at "1,1"; the state set here is what makes that key name
        // the picture.
        other->setStates(QJsonArray{QJsonObject{{"Image", "shared.png"}}}, -1);
        OVActionCanvasLabel *key = m_page->key(2, 1);
        // Both pictures are named by the key being cleared, but only alone.png is named by no
        // other key, so it is the only one that may be deleted.
        key->setStates(QJsonArray{QJsonObject{{"Image", "shared.png"}}, QJsonObject{{"Image", "alone.png"}}}, -1);
        key->removeCustomImages();
        QCOMPARE(readFile(profile + "/Images/shared.png"), QByteArray("shared"));
        QVERIFY(!QFileInfo::exists(profile + "/Images/alone.png"));
    }

    void legacyImageMovesIntoImages()
    {
        const QString profile = m_page->profile().profilePath;
        // Older pictures lie in a folder named after the key's coordinates. State 1 names this
        // one, while state 0 names a file that is not there.
        writeFile(profile + "/2,1/CustomImages/state0.png", "picture");
        OVActionCanvasLabel *key = m_page->key(2, 1);
        key->setStates(QJsonArray{QJsonObject{{"Image", "other.png"}}, QJsonObject{{"Image", "state0.png"}}}, -1);

        // Asking for the path has side effects: the file is moved, gets a new name, and the state
        // that named it is rewritten.
        const QString path = key->getCustomImagesAbsolutePath("state0.png");
        const QFileInfo moved(path);
        QCOMPARE(QDir::cleanPath(moved.absolutePath()), QDir::cleanPath(profile + "/Images"));
        // The new base name has 27 characters, and the suffix is kept so that the picture type can
        // still be told from the name.
        QCOMPARE(moved.completeBaseName().size(), 27);
        QCOMPARE(moved.suffix(), QString("png"));
        QCOMPARE(readFile(path), QByteArray("picture"));
        QVERIFY(!QFileInfo::exists(profile + "/2,1/CustomImages/state0.png"));

        // The reference moves where it was: state 1, not the current state 0.
        const QJsonArray states = m_page->actionOnDisk("2,1").value("States").toArray();
        QCOMPARE(states.at(0).toObject().value("Image").toString(), QString("other.png"));
        // The manifest must hold the new file name, because the old one no longer leads to a file.
        QCOMPARE(states.at(1).toObject().value("Image").toString(), moved.fileName());
    }

    void noLegacyFileKeepsTheName()
    {
        const QString profile = m_page->profile().profilePath;
        // The picture is already in Images and the key has no older file of that name, so the same
        // call is now a plain look-up.
        writeFile(profile + "/Images/state0.png", "current");
        OVActionCanvasLabel *key = m_page->key(2, 1);
        key->setStates(QJsonArray{QJsonObject{{"Image", "state0.png"}}}, -1);

        const QString path = key->getCustomImagesAbsolutePath("state0.png");
        QCOMPARE(QDir::cleanPath(path), QDir::cleanPath(profile + "/Images/state0.png"));
        QCOMPARE(readFile(path), QByteArray("current"));
        // Neither the file nor the reference is renamed here, unlike in
        // legacyImageMovesIntoImages(), so repeated look-ups stay stable.
        QCOMPARE(m_page->actionOnDisk("2,1").value("States").toArray().at(0).toObject().value("Image").toString(),
                 QString("state0.png"));
    }
};

ORVANE_TEST_MAIN(TestActionKeyData)
#include "tst_actionkeydata.moc"
