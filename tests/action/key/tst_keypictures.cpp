/*
 * Drives single keys of a real page through their picture, settings and ground methods, then
 * compares the results with the names, files and stored manifest that should follow. For every
 * test function and data row a page is created, its picture files are written and it is loaded, so
 * no test sees what another stored. Most tests fetch a key by coordinates, change it, and read the
 * action back through actionOnDisk() rather than from the key, which proves the change was saved.
 * The plugin and profile managers are shared by the whole run and are released only at the end.
 * The last test uses no page and runs a writer against a reader thread.
 */
#include "keypage.h"
#include "keypluginpictures.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

// The built-in picture names a key chooses for its device, and the files, defaults and page place
// behind its state pictures.

namespace {
// Registered with the plugin manager in initTestCase() and given to both keys by action(), so the
// key's action has a known default picture, which resetOffered() relies on.
const QString pluginAction = QStringLiteral("com.test.pictures.action");
const QString plainKey = QStringLiteral("0,0");
const QString otherKey = QStringLiteral("1,0");

// Creates the file, or empties an existing one, and reports true only if it opened and all three
// bytes were written. The content is no real picture: tests using it may ask whether the file
// exists, not what it shows. The file is closed when the function returns, so callers see it on
// disk at once.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("png") == 3;
}

// Builds an action with exactly one state, number 0. Without a background the entry is left out
// altogether rather than stored as empty text, so the key at 1,0 has no backGroundImage at all.
QJsonObject action(const QString &image, const QString &background = QString())
{
    QJsonObject state{{"Image", image}};
    if (!background.isEmpty())
        state.insert("backGroundImage", background);
    return QJsonObject{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0}, {"States", QJsonArray{state}}};
}
}

// Qt Test calls init() before and cleanup() after every test function and again for every data
// row, so changes to states, settings or the manifest never carry over.
class TestKeyPictures : public QObject
{
    Q_OBJECT
    std::unique_ptr<KeyPage> m_page;

    // Expects two numbers with a comma between them; text without a comma would make place.at(1)
    // run past the list. The key belongs to the page, so the pointer is good only until cleanup().
    OVActionCanvasLabel *key(const QString &coordinates) const
    {
        const QStringList place = coordinates.split(',');
        return m_page->key(place.at(0).toInt(), place.at(1).toInt());
    }
    QString imagesFolder() const { return m_page->profile().profilePath + "/Images/"; }

private slots:
    void initTestCase()
    {
        // The model is selected and the plugin added before the first page exists. The plugin's
        // only state names Images/icon, the picture resetImage() has to bring back.
        KeyPage::selectModel();
        OVPluginManager::instance()->addUserPlugin(
            "com.test.pictures.ovPlugin",
            QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", pluginAction},
                                                           {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}}}}});
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        // The page is created first because the picture folder is found through its profile path,
        // and the files are written before load() so that the loaded keys name pictures that
        // exist. A failed check here makes Qt Test skip the test function.
        QVERIFY(m_page->create(QJsonObject{{plainKey, action("abc.png", "back.png")}, {otherKey, action("shared.png")}}));
        QVERIFY(touch(imagesFolder() + "abc.png"));
        QVERIFY(touch(imagesFolder() + "back.png"));
        QVERIFY(touch(imagesFolder() + "shared.png"));
        m_page->load();
    }

    // Runs after a failed test too. It also means the last page is gone before cleanupTestCase()
    // releases the managers.
    void cleanup() { m_page.reset(); }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVProfileManager::release();
    }

    // The name the key loads for a state without picture, on a device of the row's model.
    void builtinPictureNames_data()
    {
        // The values in a row must follow the order and types of these columns. An empty model
        // means a key without device, and stored is the name passed in before the key chooses.
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("actionIdx");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        const QString media = "com.verrow.orvane.system.multimedia";
        const QString brightness = "com.verrow.orvane.device.brightness";
        const QString volume = "com.verrow.orvane.system.volume";
        const QString rotate = "com.verrow.orvane.profile.rotate";
        const QString hotkey = "com.verrow.orvane.system.hotkey";
        QTest::newRow("volume up on a pro key") << "YabbetPro" << "Keypad" << media << 5 << ""
                                                << "Images/btn_media_volume_up_Yabbetpro";
        QTest::newRow("volume up on a Kivvel key") << "Pestow" << "Keypad" << media << 5 << ""
                                                   << "Images/btn_media_volume_up_Yabbetpro";
        QTest::newRow("media 0 on a YabbetV25 knob") << "YabbetV25" << "Knob" << media << 0 << ""
                                                     << "Images/Yabbet_btn_media_volume.png";
        QTest::newRow("media 0 on a SorquelSaquenG knob") << "SorquelSaquenG" << "Knob" << media << 0 << ""
                                                          << "Images/btn_media_volume";
        // An index without a built-in picture leaves the empty name empty instead of falling back
        // to another one.
        QTest::newRow("media 21 has none") << "YabbetPro" << "Keypad" << media << 21 << "" << "";
        QTest::newRow("brighter on a Pestow key") << "Pestow" << "Keypad" << brightness << 0 << ""
                                                  << "Images/btn_keybrightness_increase_Yabbetpro";
        QTest::newRow("brighter on a Pestow knob") << "Pestow" << "Knob" << brightness << 0 << ""
                                                   << "Images/Luntra_btn_keybrightness_increase";
        // With no device to ask, the plain name without any model part is expected.
        QTest::newRow("darker without a device") << "" << "Keypad" << brightness << 1 << ""
                                                 << "Images/btn_keybrightness_decrease";
        QTest::newRow("system volume on Pestow") << "Pestow" << "Keypad" << volume << 0 << "" << "Images/btn_media_volume";
        QTest::newRow("system volume on YabbetPro") << "YabbetPro" << "Knob" << volume << 0 << ""
                                                    << "Images/Yabbetpro_btn_media_volume";
        QTest::newRow("profile knob on YabbetPro") << "YabbetPro" << "Knob" << rotate << 0 << ""
                                                   << "Images/btn_switchProfile_knob_Yabbetpro";
        // These three rows belong together: a knob swaps the built-in hotkey name for its own, but
        // leaves a custom name alone, and a keypad key keeps even the built-in one.
        QTest::newRow("hotkey knob, built-in name") << "Trumvel05V25" << "Knob" << hotkey << 0 << "Images/btn_hotkey"
                                                    << "Images/Yabbet_btn_custom_trigger_hotkey";
        QTest::newRow("hotkey knob, custom name") << "Trumvel05V25" << "Knob" << hotkey << 0 << "mine.png" << "mine.png";
        QTest::newRow("hotkey key keeps its name") << "Trumvel05V25" << "Keypad" << hotkey << 0 << "Images/btn_hotkey"
                                                   << "Images/btn_hotkey";
    }

    void builtinPictureNames()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(QString, uuid);
        QFETCH(int, actionIdx);
        QFETCH(QString, stored);
        QFETCH(QString, name);
        // The device takes ownership of its recording backend. A device of its own lets the row
        // choose the model without touching the page's device.
        OVDevice device(std::make_unique<RecordingDeviceBackend>());
        device.setCurrentDeviceUUID(model);
        OVActionCanvasLabel *k = key(plainKey);
        k->setCurrentDevice(model.isEmpty() ? nullptr : &device);
        k->setController(controller);
        // The index is read from the key's settings, so they must be set before the name is asked
        // for.
        k->setSettings(QJsonObject{{"actionIdx", actionIdx}});
        QString image = stored;
        // The name goes in and comes out through the same argument. The -2 addresses the key
        // itself, whereas 0 and up address a multi-action item.
        k->getProcessImage(image, uuid, -2);
        QCOMPARE(image, name);
        // Holds for every row, including the one that ends without a name.
        QVERIFY(!k->isReturnGrey());
    }

    // A multi-action item's picture follows the item's own sub-action.
    void itemSettingsChooseTheName()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // The key and item 0 both hold index 0, and only item 1 holds 1. An answer of 1 can
        // therefore come only from the addressed item, and -2 must still give the key's own 0.
        k->setSettings(QJsonObject{{"actionIdx", 0}});
        k->setMultiActionData(QJsonArray{QJsonObject{{"Settings", QJsonObject{{"actionIdx", 0}}}},
                                         QJsonObject{{"Settings", QJsonObject{{"actionIdx", 1}}}}});
        QCOMPARE(k->getDeviceBrightnessActionIndex(1), 1);
        QCOMPARE(k->getDeviceBrightnessActionIndex(-2), 0);
        QString image;
        k->getProcessImage(image, "com.verrow.orvane.device.brightness", 1);
        QCOMPARE(image, QString("Images/btn_keybrightness_decrease"));
        // The separate index and image getters have to lead to the same name as getProcessImage().
        QCOMPARE(k->getDeviceBrightnessActionImage(k->getDeviceBrightnessActionIndex(1)), image);
    }

    // New settings of the selected item keep the item's profile when they name none; the key's
    // own settings are replaced whole.
    void itemSettingsKeepTheirProfile()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // The key is turned into a toggle action before it gets items, keeping the rest of its
        // action data.
        ActionData toggle = k->getActionData();
        toggle.UUID = "com.verrow.orvane.multiactions.toggle";
        k->setActionData(toggle, false);
        k->setMultiActionData(QJsonArray{QJsonObject{{"UUID", pluginAction}, {"ActionID", "i0"},
                                                     {"Settings", QJsonObject{{"ProfileUUID", "p.ovProfile"}}}},
                                         QJsonObject{{"UUID", pluginAction}, {"ActionID", "i1"},
                                                     {"Settings", QJsonObject{{"ProfileUUID", "q.ovProfile"}}}}});
        // From here on setSettings() writes to item 1 instead of the key. The new settings name
        // only actionIdx 2, so q.ovProfile must be carried over from that item, not p.ovProfile
        // from its neighbour.
        k->multiActionItemIndex = 1;
        k->setSettings(QJsonObject{{"actionIdx", 2}});
        const QJsonArray items = m_page->actionOnDisk(plainKey).value("Actions").toArray();
        QCOMPARE(items.at(1).toObject().value("Settings").toObject(),
                 QJsonObject({{"actionIdx", 2}, {"ProfileUUID", "q.ovProfile"}}));
        QCOMPARE(items.at(0).toObject().value("Settings").toObject(), QJsonObject({{"ProfileUUID", "p.ovProfile"}}));
        // Now a profile is named, so it wins over the kept one. The actionIdx of 2 disappears,
        // which shows that only the profile survives a change, not the other entries.
        k->setSettings(QJsonObject{{"ProfileUUID", "r.ovProfile"}});
        const QJsonArray replaced = m_page->actionOnDisk(plainKey).value("Actions").toArray();
        QCOMPARE(replaced.at(1).toObject().value("Settings").toObject(), QJsonObject({{"ProfileUUID", "r.ovProfile"}}));

        // With -1 no item is selected and the key's own settings are written again; the exact
        // comparison rules out any leftover or added profile.
        k->multiActionItemIndex = -1;
        k->setSettings(QJsonObject{{"actionIdx", 1}});
        QCOMPARE(m_page->actionOnDisk(plainKey).value("Settings").toObject(), QJsonObject({{"actionIdx", 1}}));
    }

    void pagePlace_data()
    {
        // PAGE in a row is replaced by the key's own page name before the list is saved. Places
        // count from 1, and -1 means that the page is not listed.
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("place");
        QTest::newRow("third page") << QStringList{"a.ovProfile", "b.ovProfile", "PAGE"} << 3;
        QTest::newRow("listed twice: the last") << QStringList{"PAGE", "b.ovProfile", "PAGE"} << 3;
        QTest::newRow("not listed") << QStringList{"a.ovProfile"} << -1;
        // One past the last numbered picture: the place is still reported as 11, but the picture
        // is the general one.
        QTest::newRow("eleventh page") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "PAGE"} << 11;
    }

    // The page-change picture shows the key's place among its main profile's pages.
    void pagePlace()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, place);
        OVActionCanvasLabel *k = key(plainKey);
        const QString page = "page.ovProfile";
        // Replaces the text wherever it occurs inside an entry, so no other page name in a row may
        // contain it.
        pages.replaceInStrings("PAGE", page);
        // The list is stored under the main profile's name and path, while the key is then told it
        // sits on the page. It must be saved before getCurrentPags() looks the place up.
        OVProfileManager::saveProfilePages(QJsonObject{{"Pages", QJsonArray::fromStringList(pages)}},
                                           m_page->profile().profileName, m_page->profile().profilePath);
        k->setCurrentProfileName(page);
        QCOMPARE(k->getCurrentPags(), place);
        QString image;
        k->getProcessImage(image, "com.verrow.orvane.page.change", -2);
        // Place 3 gives Images/page_3, while 11 and -1 both give Images/changePage.
        QCOMPARE(image, place >= 1 && place <= 10 ? "Images/page_" + QString::number(place) : QString("Images/changePage"));
        QCOMPARE(k->getDevicePageChangeActionImage(), image);
    }

    // The profile identifier of the key, or of the multi-action item it addresses, stored only when it changes.
    void profileIdentifierOfKeyAndItem()
    {
        OVActionCanvasLabel *k = key(plainKey);
        k->setActionProfileUUID("a.ovProfile");
        QCOMPARE(m_page->actionOnDisk(plainKey).value("Settings").toObject().value("ProfileUUID"), "a.ovProfile");
        QCOMPARE(k->getActionProfileUUID(), "a.ovProfile");

        // With the manifest gone, any save would bring it back. Setting the same identifier again
        // must leave it missing, which proves that nothing was written.
        QFile::remove(m_page->profile().profilePath + "/manifest.json");
        k->setActionProfileUUID("a.ovProfile");
        QVERIFY(m_page->manifestOnDisk().isEmpty());

        // A changed page index does save, so the manifest returns. The identifier must be in it
        // beside the index, since one setting may not push out the other.
        k->setPageIndex(3);
        QCOMPARE(k->getPageIndex(), 3);
        QCOMPARE(m_page->actionOnDisk(plainKey).value("Settings").toObject().value("ProfileUUID"), "a.ovProfile");
        QCOMPARE(m_page->actionOnDisk(plainKey).value("Settings").toObject().value("PageIndex"), 3);
    }

    // The ground a touch-strip item is composed on: the current state's colour and transparency,
    // else black on hardware family 14 and violet elsewhere, fully opaque.
    void groundOfTheCurrentState_data()
    {
        QTest::addColumn<QString>("model"); // empty: the key has no device
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("transparency");
        QTest::newRow("nothing stored") << KeyPage::model << QJsonObject{} << "#aa00ff" << 0;
        QTest::newRow("nothing stored, family 14") << "Tovrin75" << QJsonObject{} << "#000000" << 0;
        QTest::newRow("no device") << QString() << QJsonObject{} << "#aa00ff" << 0;
        QTest::newRow("stored, family 14") << "Tovrin75"
                                           << QJsonObject{{"backgroundColor", "#123456"}, {"transparency", 40}}
                                           << "#123456" << 40;
        // A colour name that cannot be parsed and a transparency given as text both count as not
        // stored, so the model's own ground returns.
        QTest::newRow("unreadable values") << "Tovrin75"
                                           << QJsonObject{{"backgroundColor", "nope"}, {"transparency", "40"}}
                                           << "#000000" << 0;
        // 12.5 is not rounded to 12: a number that is not whole reads as 0.
        QTest::newRow("fractional transparency") << KeyPage::model << QJsonObject{{"transparency", 12.5}} << "#aa00ff"
                                                 << 0;
    }

    void groundOfTheCurrentState()
    {
        QFETCH(QString, model);
        QFETCH(QJsonObject, state);
        QFETCH(QString, colour);
        QFETCH(int, transparency);
        OVActionCanvasLabel *k = key(plainKey);
        // Rows with a model change the page's own device, which the key already uses; only the
        // empty model takes the device away.
        if (model.isEmpty())
            k->setCurrentDevice(nullptr);
        else
            m_page->device()->setCurrentDeviceUUID(model);
        // Replaces the whole list, so the pictures from init() are gone and the row's entries are
        // all that the state holds.
        k->setStates(QJsonArray{state}, -2);
        // Here -1 asks for the current state, which is state 0, so both calls must agree.
        QCOMPARE(k->getbackgroundColor(-1).name(), colour);
        QCOMPARE(k->getbackgroundColor(0).name(), colour);
        QCOMPARE(k->getbackgroundTransparency(-1), transparency);
        // A state the action does not have.
        QCOMPARE(k->getbackgroundColor(7).name(), model == "Tovrin75" ? "#000000" : "#aa00ff");
        // An index past the list gives the defaults, even in the row where state 0 stores 40.
        QCOMPARE(k->getbackgroundTransparency(7), 0);
    }

    // The ground's colour and transparency go into the current state and the page on disk; a current
    // state outside the list writes nothing there, yet the action is stored.
    void groundIsStored()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // Stored as text in the lower-case form QColor::name() gives, hence #abcdef below. The
        // Image entry must still be there, as the setters add to the state and do not rebuild it.
        k->setbackgroundColor(QColor(0xAB, 0xCD, 0xEF));
        k->setbackgroundTransparency(30);
        const QJsonObject stored = m_page->actionOnDisk(plainKey).value("States").toArray().at(0).toObject();
        QCOMPARE(stored.value("backgroundColor"), "#abcdef");
        QCOMPARE(stored.value("transparency"), 30);
        QCOMPARE(stored.value("Image"), "abc.png");

        // The action has one state, so 4 lies outside the list.
        k->setState(4, true);
        // Removed so that whatever is read afterwards was written by the next call, not left from
        // the earlier ones.
        QFile::remove(m_page->profile().profilePath + "/manifest.json");
        k->setbackgroundColor(Qt::red);
        const QJsonObject again = m_page->actionOnDisk(plainKey);
        QCOMPARE(again.value("State"), 4);
        QCOMPARE(again.value("States").toArray().size(), 1);
        // The colour is looked for in the whole manifest text, so it would be found in whichever
        // state or key it landed.
        QVERIFY(!QJsonDocument(m_page->manifestOnDisk()).toJson().contains("#ff0000"));
    }

    // Settings the page-goto, folder and touch-strip keys read, as the key's own settings give them.
    void settingsReadByTheKey_data()
    {
        // A missing PageIndex reads as 1, but one of the wrong kind reads as 0. The width gives 0
        // in both cases.
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << QJsonObject{} << 1 << 0;
        QTest::newRow("numbers") << QJsonObject{{"PageIndex", 3}, {"touchbarWidth", 120}} << 3 << 120;
        QTest::newRow("texts") << QJsonObject{{"PageIndex", "3"}, {"touchbarWidth", "120"}} << 0 << 0;
        // 2.5 does not become 2, nor 80.5 become 80.
        QTest::newRow("fractions") << QJsonObject{{"PageIndex", 2.5}, {"touchbarWidth", 80.5}} << 0 << 0;
    }

    void settingsReadByTheKey()
    {
        QFETCH(QJsonObject, settings);
        QFETCH(int, page);
        QFETCH(int, width);
        OVActionCanvasLabel *k = key(plainKey);
        k->setSettings(settings);
        QCOMPARE(k->getPageIndex(), page);
        QCOMPARE(k->getTouchbarWidth(), width);
    }

    // Pictures other parts lend a key are kept as PNG, and never reach the page on disk.
    void lentPicturesArePng()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // Width and height differ so that swapped sides would show in the size comparison.
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(QColor(10, 20, 30));
        // Taken before the pictures are lent, so the last check can compare the complete manifest
        // byte for byte.
        const QByteArray before = QJsonDocument(m_page->manifestOnDisk()).toJson();
        k->setTmpTopPictureImage(picture);
        k->setTmpTransparentBackgroundImage(picture);
        for (const QByteArray &bytes : {k->getTmpTopPictureImage(), k->getTmpTransparentBackgroundImage()}) {
            // These four bytes open every PNG file. The P is no hex digit, so the escape ends
            // after 89.
            QVERIFY(bytes.startsWith("\x89PNG"));
            const QImage back = QImage::fromData(bytes);
            QCOMPARE(back.size(), picture.size());
            // PNG loses nothing, so the colour has to come back exactly.
            QCOMPARE(back.pixelColor(3, 3), QColor(10, 20, 30));
        }
        QCOMPARE(QJsonDocument(m_page->manifestOnDisk()).toJson(), before);
    }

    void deviceAndSerial()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // The two texts are joined with nothing between them; without a device the result is
        // empty.
        QCOMPARE(k->getDeviceUUIDAndSerialNumber(), KeyPage::model + KeyPage::serial);
        k->setCurrentDevice(nullptr);
        QCOMPARE(k->getDeviceUUIDAndSerialNumber(), QString());
    }

    // The custom file the current state names goes, unless another key of the page still shows it.
    void oldPictureFileRemoved()
    {
        // Only this key names abc.png, so the file goes. The background picture has its own method
        // and must survive this one.
        key(plainKey)->tryToRemoveOldImage();
        QVERIFY(!QFile::exists(imagesFolder() + "abc.png"));
        QVERIFY(QFile::exists(imagesFolder() + "back.png"));
        key(plainKey)->tryToRemoveOldBackGroundImage();
        QVERIFY(!QFile::exists(imagesFolder() + "back.png"));

        // Both keys now name shared.png. Removing it for one would leave the other without its
        // picture, so the file has to stay.
        key(plainKey)->setImage("shared.png");
        key(otherKey)->tryToRemoveOldImage();
        QVERIFY(QFile::exists(imagesFolder() + "shared.png"));
    }

    // A name that climbs out of the page's picture folder deletes nothing there.
    void oldPictureOutsideThePageStays()
    {
        // The file lies beside the profile folder. Seen from Images, the first step up reaches the
        // profile folder and the second its parent, so ../../victim.png in the state means this
        // same file.
        const QString outside = QDir(m_page->profile().profilePath).filePath("../victim.png");
        QVERIFY(touch(outside));
        OVActionCanvasLabel *k = key(plainKey);
        // The list is read, changed and set back whole, with -2 for the key itself. Both entries
        // name the outside file, so both removal methods are tried on it.
        QJsonArray states = k->getStates(-2);
        states.replace(0, QJsonObject{{"Image", "../../victim.png"}, {"backGroundImage", "../../victim.png"}});
        k->setStates(states, -2);
        k->tryToRemoveOldImage();
        k->tryToRemoveOldBackGroundImage();
        QVERIFY(QFile::exists(outside));
        QFile::remove(outside);
    }

    void backgroundPicture()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // The spy must be connected before the setter runs, or its signal would be missed.
        QSignalSpy touchStrip(k, &OVActionCanvasLabel::sigUpdateTouchbarWidget);
        k->setbackGroundImage("new-back.png");
        // Setting a new background also deletes the file of the old one. The new name needs no
        // file here, and the state's Image stays as it was.
        QVERIFY(!QFile::exists(imagesFolder() + "back.png"));
        QCOMPARE(m_page->actionOnDisk(plainKey).value("States").toArray().at(0).toObject().value("backGroundImage"),
                 "new-back.png");
        QCOMPARE(m_page->actionOnDisk(plainKey).value("States").toArray().at(0).toObject().value("Image"), "abc.png");
        // At least one signal is required; the exact number is left open.
        QVERIFY(touchStrip.count() >= 1);

        // A state outside the list stores the list unchanged.
        k->setState(4, true);
        k->setbackGroundImage("lost.png");
        QVERIFY(!QJsonDocument(m_page->manifestOnDisk()).toJson().contains("lost.png"));
    }

    void resetOffered()
    {
        OVActionCanvasLabel *k = key(plainKey);
        // abc.png differs from the plugin's default, so a reset is offered. After resetImage() the
        // state names Images/icon and there is nothing left to reset, until another picture is
        // set.
        QVERIFY(k->canResetImage());
        k->resetImage();
        QCOMPARE(m_page->actionOnDisk(plainKey).value("States").toArray().at(0).toObject().value("Image"), "Images/icon");
        QVERIFY(!k->canResetImage());
        k->setImage("other.png");
        QVERIFY(k->canResetImage());

        // No plugin is registered for this action, so there is no default to compare with, and the
        // reset is still offered.
        ActionData unknown = k->getActionData();
        unknown.UUID = "com.test.nobody.knows";
        k->setThisActionData(unknown);
        QVERIFY(k->canResetImage());
    }

    // A multi-action run composes on its own thread while the plugin sets the key's title and
    // pictures on the GUI thread: each read gets a whole value, one of those set.
    void pluginPicturesAreReadWhileTheyAreSet()
    {
        KeyPluginPictures pictures;
        // The titles differ in length and in every letter, and the frames in size, so a
        // half-replaced value would match neither.
        const QStringList titles{QString(40, 'a'), QString(90, 'b')};
        const QList<QImage> frames{QImage(8, 8, QImage::Format_ARGB32), QImage(16, 16, QImage::Format_ARGB32)};
        // Set before the reader starts, because an empty title or a frame of width 0 would be
        // counted as torn.
        pictures.setDisplayString(titles.at(0));
        pictures.setMotionGraphImage(frames.at(0));
        std::atomic_bool done{false};
        std::atomic_int torn{0};
        // The thread only counts; the check itself is made on the main thread after the join.
        std::thread reader([&] {
            while (!done.load()) {
                const QString title = pictures.displayString();
                const QImage frame = pictures.motionGraphImage();
                const int target = pictures.target();
                // Title, frame and target are judged one by one. They are set by separate calls,
                // so a read may rightly pair a new title with the old frame.
                if (!titles.contains(title) || (frame.width() != 8 && frame.width() != 16) || target < 0 || target > 1)
                    ++torn;
            }
        });
        for (int i = 0; i < 200000; ++i) {
            // Fresh copies, so that each set replaces the one the reader may be copying.
            QString title = titles.at(i % 2);
            // A plain copy would share its buffer with the list. Detaching gives the title its
            // own, so replacing it really frees memory the reader could be using.
            title.detach();
            pictures.setDisplayString(title);
            pictures.setMotionGraphImage(frames.at(i % 2).copy());
            pictures.setTarget(i % 2);
        }
        // Must come before the join, as the reader loops until it sees this and the join would
        // otherwise never return.
        done = true;
        reader.join();
        QCOMPARE(torn.load(), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file, so its
// generated code has to be compiled after the class in the same unit.
ORVANE_TEST_MAIN(TestKeyPictures)
#include "tst_keypictures.moc"
