/*
 * Stores profiles, pages and actions on disk, builds a device view over them and checks what the
 * page load made of them. The usual path is: store the actions, construct the view from a model
 * and a serial, call initWidget for the keys, then initPageWidget for the page; later loads go
 * through onPageChanged. Results are read from the keys, from the page bar and from the manifest
 * on disk, which shows whether a repair was also saved. The profile manager is a singleton shared
 * by the tests, so init() resets the store before every run.
 */
#include "audiobackend.h"
#include "draggablebutton.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pagenumberpreference.h"
#include "profilefixture.h"
#include "recordingaudiobackend.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QSignalSpy>

namespace {
const QString model = QStringLiteral("Orvane[TavrikV2]");
const QString serial = QStringLiteral("VIEW-SERIAL");
const QString pageGoto = QStringLiteral("com.verrow.orvane.page.goto");
// The coordinates serve twice: as the name an action is stored under in the manifest, and as the
// value keyAt() looks for on the keys.
const QString origin = QStringLiteral("0,0");

// Builds an action as the manifest stores it, with one state that holds just a picture. The name
// is the last dotted part of the type, so an action type ending in page.goto is named goto. An
// ActionID is requested on each call.
QJsonObject action(const QString &type, const QJsonObject &settings, const QString &image)
{
    return {{"UUID", type},
            {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
            {"Name", type.section('.', -1)},
            {"Settings", settings},
            {"State", 0},
            {"States", QJsonArray{QJsonObject{{"Image", image}}}}};
}

// Returns the first key whose action data carries these coordinates, or null when none does. It
// works as soon as initWidget has run, before a page is loaded; the knob tests rely on that to
// prepare a key.
OVActionCanvasLabel *keyAt(const OVDeviceDisplayWidget &view, const QString &coordinates)
{
    for (OVActionCanvasLabel *key : view.getActionCanvasLabelList()) {
        if (key->getActionData().coordinates == coordinates)
            return key;
    }
    return nullptr;
}
}

// The device view's pages on a temporary store: the page bar it builds, the grey keys it fills with
// the values remembered for them, and the keys' tooltips.
class TestDevicePages : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test function and each data row, so no test sees the profile
    // of the one before.
    ProfileData m_main;

    // The view is constructed from a model and a serial alone; this record ties that pair to the
    // main profile. It needs m_main filled in first.
    void storeDeviceProfile()
    {
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serial, QString());
    }

private slots:
    // Qt Test runs this before each test function and each data row. The store is reset before the
    // profile is created, and the device record comes last because it takes its name and path from
    // that profile. A failed check here keeps the test function from running.
    void init()
    {
        ProfileFixture::reset();
        m_main = OVProfileManager::instance()->createProfile(model, serial);
        QVERIFY(!m_main.isEmpty());
        storeDeviceProfile();
    }

    // Entries the bar drops get no button, and the stored "Current" is repaired.
    void pageBarIsSizedFromTheCleanedList()
    {
        const QString second = OVProfileManager::instance()->createPageProfile(model, m_main.profileName, {}).profileName;
        // Four entries are stored: the main profile, an empty name, a path that leaves the folder,
        // and the second page. Two survive. "Current" names the dropped path, so it has to fall
        // back to the main profile.
        OVProfileManager::saveProfilePages({{"Current", "../x.ovProfile"},
                                            {"Pages", QJsonArray{m_main.profileName, "", "../x.ovProfile", second}}},
                                           m_main.profileName, m_main.profilePath);
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QCOMPARE(view.getPageWidget()->pageButtonList().size(), 2);
        // Read from disk again, so that a list cleaned in memory but never written back would
        // fail.
        const QJsonObject pages = ProfileFixture::manifestOnDisk(m_main.profilePath).value("Pages").toObject();
        QCOMPARE(pages.value("Pages").toArray(), (QJsonArray{m_main.profileName, second}));
        QCOMPARE(pages.value("Current").toString(), m_main.profileName);
        QCOMPARE(view.getPageWidget()->getCurrentProfileName(), m_main.profileName);
    }

    // The bar built again for as many pages keeps its buttons, bound to the pages as they are now; a
    // scene of another page count gets a bar of its own size, numbered from 1.
    void pageBarKeepsItsButtonsForAsManyPages()
    {
        OVProfileManager *store = OVProfileManager::instance();
        const QString second = store->createPageProfile(model, m_main.profileName, {}).profileName;
        OVProfileManager::saveProfilePages({{"Current", second}, {"Pages", QJsonArray{m_main.profileName, second}}},
                                           m_main.profileName, m_main.profilePath);
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        // These pointers are kept to tell reused buttons from new ones that merely look the same.
        const QList<DraggableButton *> built = view.getPageWidget()->pageButtonList();
        QCOMPARE(built.size(), 2);
        // Both the order and the current page change while the count stays at two, so the bar can
        // keep its buttons but must bind them anew.
        OVProfileManager::saveProfilePages({{"Current", m_main.profileName}, {"Pages", QJsonArray{second, m_main.profileName}}},
                                           m_main.profileName, m_main.profilePath);
        // The spy is set up before the second build; one signal is expected from it, naming the
        // new current page, however many buttons are bound again.
        QSignalSpy changed(view.getPageWidget(), &OVPages::sigPageChanged);
        view.initPageWidget();
        // The lists hold pointers, so equality means the very same buttons in the same order,
        // while their PageID properties below have swapped.
        QCOMPARE(view.getPageWidget()->pageButtonList(), built);
        QCOMPARE(built.at(0)->property("PageID").toString(), second);
        QCOMPARE(built.at(1)->property("PageID").toString(), m_main.profileName);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), m_main.profileName);

        const QString third = store->createPageProfile(model, m_main.profileName, {}).profileName;
        OVProfileManager::saveProfilePages({{"Current", third}, {"Pages", QJsonArray{m_main.profileName, second, third}}},
                                           m_main.profileName, m_main.profilePath);
        view.initPageWidget();
        // The bar is asked for again, since a bar of three pages need not be the object that held
        // two.
        const QList<DraggableButton *> grown = view.getPageWidget()->pageButtonList();
        QCOMPARE(grown.size(), 3);
        for (int i = 0; i < grown.size(); ++i)
            QCOMPARE(grown.at(i)->text(), QString::number(i + 1));
        QCOMPARE(grown.at(2)->property("PageID").toString(), third);
        QCOMPARE(view.getPageWidget()->getCurrentPageId(), third);
    }

    // The stored action points to page 2 and the remembered value is 3. A row expecting 2
    // therefore means the remembered value was ignored, and 4 means it was taken as 3 + 1.
    void greyPageGotoKeyTakesItsRememberedPage_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("rememberedOn"); // "this key", "another profile", "another device", "another action"
        QTest::addColumn<int>("expected");
        QTest::newRow("grey key, remembered for it: page 3 gives index 4") << "go_grey.png" << "this key" << 4;
        QTest::newRow("not grey: keeps its page") << "go.png" << "this key" << 2;
        QTest::newRow("remembered on another profile's key") << "go_grey.png" << "another profile" << 2;
        QTest::newRow("remembered on another device's key") << "go_grey.png" << "another device" << 2;
        QTest::newRow("remembered for another action") << "go_grey.png" << "another action" << 2;
    }
    void greyPageGotoKeyTakesItsRememberedPage()
    {
        QFETCH(QString, image);
        QFETCH(QString, rememberedOn);
        QFETCH(int, expected);
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath,
                                       {{origin, action(pageGoto, {{"PageIndex", 2}}, image)}}));
        // Starts as a full match for the key. A row then alters at most one of profile path,
        // serial number and action type, so a comparison left out of the match would show up in
        // its own row.
        RememberedKeyValue remembered{m_main.profilePath, serial, pageGoto, {}, 3};
        if (rememberedOn == "another profile")
            remembered.profilePath = m_main.profilePath + "/profiles/OTHER.ovProfile";
        else if (rememberedOn == "another device")
            remembered.serialNumber = "OTHER";
        else if (rememberedOn == "another action")
            remembered.actionUUID = "com.verrow.orvane.page.next";
        // The map is keyed by coordinates alone, which is why the value itself carries the
        // profile, device and action it belongs to.
        store->inspectorPageIndexByKey = {{origin, remembered}};

        OVDeviceDisplayWidget view(model, serial);

        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        // The map sits in the singleton. It is needed during the load and emptied straight after,
        // before a check can end the function, so nothing remembered reaches a later test.
        store->inspectorPageIndexByKey.clear();
        OVActionCanvasLabel *key = keyAt(view, origin);
        QVERIFY(key);
        QCOMPARE(key->getActionUUID(), pageGoto);
        QCOMPARE(key->getPageIndex(), expected);
        // The page taken over has to be in the manifest as well as on the key; in the rows that
        // ignore the remembered value the file still says 2.
        const QJsonObject stored = ProfileFixture::manifestOnDisk(m_main.profilePath).value("Actions").toObject();
        QCOMPARE(stored.value(origin).toObject().value("Settings").toObject().value("PageIndex").toInt(), expected);
    }

    // A key whose state shows a grey placeholder is marked so by the load, and unmarked by the next.
    void greyPlaceholderFollowsTheLoadedState_data()
    {
        // The picture's name decides when there is one: a_grey.png is grey although marked
        // otherwise, and go.png is not although marked grey. The isGrey mark counts when the
        // picture is empty, and with neither the key is not grey.
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("grey");
        QTest::newRow("grey picture") << QJsonObject{{"Image", "go_grey.png"}} << true;
        QTest::newRow("grey picture, marked not grey") << QJsonObject{{"Image", "a_grey.png"}, {"isGrey", false}} << true;
        QTest::newRow("no picture, marked grey") << QJsonObject{{"Image", ""}, {"isGrey", true}} << true;
        QTest::newRow("plain picture, marked grey") << QJsonObject{{"Image", "go.png"}, {"isGrey", true}} << false;
        QTest::newRow("no picture, no mark") << QJsonObject() << false;
    }
    void greyPlaceholderFollowsTheLoadedState()
    {
        QFETCH(QJsonObject, state);
        QFETCH(bool, grey);
        QJsonObject stored = action("com.verrow.orvane.system.website", {}, QString());
        // Replaces the single state made by action() with the row's state, which may lack a
        // picture entry altogether.
        stored.insert("States", QJsonArray{state});
        OVProfileManager *store = OVProfileManager::instance();
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, {{origin, stored}}));
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QCOMPARE(keyAt(view, origin)->isGreyPlaceholder(), grey);

        // The second load uses a plain picture without a mark. A key that was grey must lose the
        // flag, which fails if the load can set it but not clear it.
        stored.insert("States", QJsonArray{QJsonObject{{"Image", "go.png"}}});
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, {{origin, stored}}));
        view.onPageChanged(m_main.profileName);
        QVERIFY(!keyAt(view, origin)->isGreyPlaceholder());
    }

    // A page change closes the menus left open, the ones opened from others too.
    void openMenusCloseOnAPageChange()
    {
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QMenu first;
        first.addAction("one");
        // popup() returns at once, unlike exec(), so two menus can be open together and the test
        // goes on.
        first.popup(QPoint(10, 10));
        QMenu second;
        second.addAction("two");
        second.popup(QPoint(40, 40));
        QVERIFY(first.isVisible() && second.isVisible());
        // The page named is the one already shown; the menus have to close even so.
        view.onPageChanged(m_main.profileName);
        QVERIFY(!first.isVisible());
        QVERIFY(!second.isVisible());
    }

    // A page load draws page-goto keys with the page-number choice stored since they were made.
    void pageGotoKeyTakesTheStoredPageNumberChoice()
    {
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serial);
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            m_main.profileName, m_main.profilePath, {{origin, action(pageGoto, {{"PageIndex", 7}}, QString())}}));
        // The choice is stored as off before the view exists, so the first picture is a baseline
        // without the number.
        PageNumberPreference::setShown(model, serial, false);
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        const QImage withoutNumber = keyAt(view, origin)->pixmap().toImage();

        PageNumberPreference::setShown(model, serial, true);
        view.onPageChanged(m_main.profileName);
        // Images are compared by content. A difference here and an exact match after switching
        // back show that the number makes the change, not the reload itself.
        QVERIFY(keyAt(view, origin)->pixmap().toImage() != withoutNumber);
        PageNumberPreference::setShown(model, serial, false);
        view.onPageChanged(m_main.profileName);
        QCOMPARE(keyAt(view, origin)->pixmap().toImage(), withoutNumber);
    }

    // Models that switch between keys, screensaver and animated picture show their keys after a load.
    void modeSwitchingPictureShowsItsKeys_data()
    {
        QTest::addColumn<QString>("picturedModel");
        QTest::addColumn<bool>("hasGifArea");
        QTest::newRow("Vizezo") << "VizezoV3" << true;
        QTest::newRow("PLENVAR family (no animated-picture area)") << "Dasvin" << false;
    }
    void modeSwitchingPictureShowsItsKeys()
    {
        QFETCH(QString, picturedModel);
        QFETCH(bool, hasGifArea);
        OVDeviceDisplayWidget view(picturedModel, serial);
        view.initWidget(picturedModel);
        // The parts are found by object name. The two models differ in the third one: a missing
        // gifArea is right for Dasvin and wrong for VizezoV3.
        auto *keys = view.findChild<QWidget *>("keyPanel");
        auto *saver = view.findChild<QWidget *>("screensaverArea");
        auto *gif = view.findChild<QWidget *>("gifArea");
        QVERIFY(keys && saver);
        QCOMPARE(gif != nullptr, hasGifArea);
        // Puts the picture in the opposite state first, keys hidden and the other areas shown, so
        // the load has something to undo.
        keys->hide();
        saver->show();
        if (gif)
            gif->show();
        view.initPageWidget();
        // The view is never shown, so isVisible() would be false for every part; isHidden()
        // reports what was set on the part itself.
        QVERIFY(!keys->isHidden());
        QVERIFY(saver->isHidden());
        if (gif)
            QVERIFY(gif->isHidden());
    }

    // An entry without a tooltip and a file that doesn't parse both give an empty tooltip rather
    // than some other text, such as the action's name.
    void tooltipFromThePluginsTranslationFile_data()
    {
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry with a tooltip") << QByteArray(R"({"com.test.tip.action":{"Tooltip":"Turns it up"}})")
                                              << "Turns it up";
        QTest::newRow("entry without a tooltip") << QByteArray(R"({"com.test.tip.action":{"Name":"Up"}})") << "";
        QTest::newRow("not JSON") << QByteArray("{") << "";
    }
    void tooltipFromThePluginsTranslationFile()
    {
        QFETCH(QByteArray, translation);
        QFETCH(QString, expected);
        const QString folder = Utilities::getAppDataLocation() + "/plugins/com.test.tip.ovPlugin";
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + "/en.json");
        // WriteOnly truncates, so a file left by an earlier row can't mix with this one.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(translation);
        // Closing flushes the text to disk before the view is built and the tooltips are asked
        // for.
        file.close();
        // The manifest lists the action without a tooltip of its own, so the expected text can
        // come from the translation file alone.
        const QJsonObject manifest{{"Name", "Tip"}, {"Actions", QJsonArray{QJsonObject{{"UUID", "com.test.tip.action"}}}}};
        OVPluginManager::instance()->addUserPlugin("com.test.tip.ovPlugin", manifest);
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            m_main.profileName, m_main.profilePath,
            {{origin, action("com.test.tip.action", {}, QString())}, {"1,0", action(pageGoto, {}, QString())}}));

        OVDeviceDisplayWidget view(model, serial);

        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        // The tooltips are requested explicitly, once the page load has put the actions on their
        // keys.
        view.UpDateLabelShowTipToolTitle();
        QCOMPARE(keyAt(view, origin)->toolTip(), expected);
        QCOMPARE(keyAt(view, "1,0")->toolTip(), QString()); // a built-in action has no plugin
    }

    // A back key where no profile names the shown one as its folder: the main profile's page.
    void backKeyWithoutParentShowsTheMainProfile()
    {
        OVProfileManager *store = OVProfileManager::instance();
        // Marks the main profile with an action at the origin. The child profile has none there,
        // so this key tells which of the two pages is shown.
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath,
                                       {{origin, action(pageGoto, {{"PageIndex", 1}}, QString())}}));
        // The child is created but no stored key names it, which leaves the back key without a
        // parent to find.
        const ProfileData orphan =
            store->createFolderActionProfile(model, m_main.profileName, "com.verrow.orvane.profile.openchild");
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        ActionData openChild;
        openChild.UUID = "com.verrow.orvane.profile.openchild";
        openChild.Settings = {{"ProfileUUID", orphan.profileName}};
        // The action is made by hand and passed straight to the view; it is not stored, so the
        // child stays without a parent.
        view.displayChildWidget(openChild, false);
        QCOMPARE(view.getPageWidget()->getCurrentProfileName(), orphan.profileName);
        // The origin key must be emptied when the child is shown; an action left from the main
        // page would make the last check pass for nothing.
        QVERIFY(keyAt(view, origin)->getActionUUID().isEmpty());

        ActionData back;
        back.UUID = "com.verrow.orvane.profile.backtoparent";
        view.displayParentWidget(back, false);
        QCOMPARE(view.getPageWidget()->getCurrentProfileName(), m_main.profileName);
        QCOMPARE(keyAt(view, origin)->getActionUUID(), pageGoto);
    }

    // A folder key naming a child that is not there changes nothing on the keys.
    void folderKeyWithMissingChildKeepsTheKeys_data()
    {
        // The three names fail in different ways: a well-formed one with no folder behind it, one
        // that climbs out of the folder, and none at all.
        QTest::addColumn<QString>("child");
        QTest::newRow("missing folder") << "MISSING0-0000-0000-0000-000000000000.ovProfile";
        QTest::newRow("not a folder name") << "../other.ovProfile";
        QTest::newRow("empty") << "";
    }
    void folderKeyWithMissingChildKeepsTheKeys()
    {
        QFETCH(QString, child);
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            m_main.profileName, m_main.profilePath, {{origin, action(pageGoto, {{"PageIndex", 1}}, QString())}}));
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        ActionData openChild;
        openChild.UUID = "com.verrow.orvane.profile.openchild";
        openChild.Settings = {{"ProfileUUID", child}};
        view.displayChildWidget(openChild, false);
        // Both sides are checked, because a view that gave up halfway could have moved the page
        // bar or cleared the keys already.
        QCOMPARE(view.getPageWidget()->getCurrentProfileName(), m_main.profileName);
        QCOMPARE(keyAt(view, origin)->getActionUUID(), pageGoto);
    }

    // The hidden key of a Pestow holds the main profile's "10,10" action; while its plugin is not
    // connected the start is tried at once and four more times, one interval apart.
    void interactiveBackgroundRetriesFiveTimes()
    {
        const QString pestow = QStringLiteral("Pestow");
        // m_main belongs to another model, so this one gets its own profile and its own device
        // record before the view is built.
        const ProfileData main = OVProfileManager::instance()->createProfile(pestow, serial);
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            main.profileName, main.profilePath, {{"10,10", action("com.test.background.action", {}, QString())}}));
        Utilities::saveDeviceConfig(pestow, main.profileName, main.profilePath, serial, QString());
        OVDeviceDisplayWidget view(pestow, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QList<qint64> checks;
        QElapsedTimer clock;
        clock.start();
        // Sets the interval to 40 ms and replaces the connection check with one that notes the
        // time and answers no. Just the tested action is counted, so a check for another one would
        // not disturb the total.
        view.setInteractiveBackgroundRetry(40, [&](const QString &actionUUID) {
            if (actionUUID == "com.test.background.action")
                checks.append(clock.elapsed());
            return false;
        });
        view.performActionOneInteractiveBackgroundLabel();
        // The checks are due at about 0, 40, 80, 120 and 160 ms. The limit of 10 seconds is there
        // for a slow machine and is not waited out when things go well.
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 5, 10000);
        // A coarse timer may fire a millisecond or two early.
        for (int i = 1; i < checks.size(); ++i)
            QVERIFY2(checks.at(i) - checks.at(i - 1) >= 38, qPrintable(QString::number(checks.at(i) - checks.at(i - 1))));
        // Room for five more intervals, so a sixth attempt would be caught.
        QTest::qWait(200);
        QCOMPARE(checks.size(), 5);
        // Given up, the count starts again: the next connection gets five checks too.
        view.performActionOneInteractiveBackgroundLabel();
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 10, 10000);
        QTest::qWait(200);
        QCOMPARE(checks.size(), 10);
        // The action sits on a key that stays hidden yet is part of the view's key list.
        OVActionCanvasLabel *key = view.getInteractiveBackgroundLabel();
        QVERIFY(key);
        QVERIFY(key->isHidden());
        QCOMPARE(key->getActionUUID(), QString("com.test.background.action"));
        // Asked for once more to show that the key is not added to the list a second time.
        view.getInteractiveBackgroundLabel();
        QCOMPARE(view.getActionCanvasLabelList().count(key), 1);
    }

    void microphoneKnobShowsTheDefaultSourceLevel_data()
    {
        // With the server down the backend still holds the level 37, so 0% shows that availability
        // is taken into account and not just the number.
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("source at 37") << true << "37%";
        QTest::newRow("no sound server") << false << "0%";
    }
    void microphoneKnobShowsTheDefaultSourceLevel()
    {
        QFETCH(bool, serverUp);
        QFETCH(QString, expected);
        RecordingAudioBackend sound;
        sound.setVolume(AudioDevice::Input, 37);
        sound.setAvailable(serverUp);
        // The backend is a local object and is registered by address, so it must be in place
        // before the view is built and withdrawn before the function ends.
        AudioBackend::setCurrent(&sound);
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            m_main.profileName, m_main.profilePath,
            {{origin, action("com.verrow.orvane.quickcontrol.microphone", {}, QString())}}));
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        // The key has to be a knob before the page is loaded, because the load is what writes the
        // level text.
        keyAt(view, origin)->setController("Knob");
        view.initPageWidget();
        // Withdrawn as soon as the page is loaded; the text is already on the key and can be read
        // without a backend.
        AudioBackend::setCurrent(nullptr);
        QCOMPARE(keyAt(view, origin)->getTmpDisplayString(), expected);
    }

    // Loading a page: an entry stored under "-1,-1" lands on no key, a card item keeps its action and
    // is not reported, a carousel starts.
    void pageLoadSkipsStrayEntriesAndCardItems()
    {
        const QString carousel = QStringLiteral("com.verrow.orvane.multiactions.LunBo");
        const QString website = QStringLiteral("com.verrow.orvane.system.website");
        QVERIFY(OVProfileManager::instance()->onInsertActions(
            m_main.profileName, m_main.profilePath,
            {{origin, action(carousel, {}, QString())}, {"-1,-1", action(website, {}, QString())}}));
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        const QList<OVActionCanvasLabel *> keys = view.getActionCanvasLabelList();
        // The keys at 1 and 2 are changed below, while the carousel stays on the origin key.
        QVERIFY(keys.size() > 3);
        OVActionCanvasLabel *unplaced = keys.at(1);
        // Gives the key the very coordinates of the stray entry, so a plain lookup by coordinates
        // would put the website action on it.
        unplaced->setProfileStorageCoordinates("-1,-1");
        OVActionCanvasLabel *card = keys.at(2);
        card->setProfileStorageCoordinates("cardListSubitems,1,3");
        // The action is set on the key directly and is not in the store; a load that treated this
        // as an ordinary key would clear it.
        ActionData cardAction = card->getActionData();
        cardAction.UUID = QStringLiteral("com.test.card");
        card->setThisActionData(cardAction);
        // Set up after the keys are prepared, so that it counts the reports of the page load
        // alone.
        QSignalSpy reported(&view, &OVDeviceDisplayWidget::sigUpdateActionStatus);

        view.initPageWidget();
        QVERIFY(keyAt(view, origin)->isCarouselRunning());
        QVERIFY(!unplaced->haveAction());
        QCOMPARE(card->getThisActionUUID(), QStringLiteral("com.test.card"));
        // One report per key except the card. The key at -1,-1 is reported too, although it gets
        // no action: with 15 keys there would be 14 reports.
        QCOMPARE(reported.count(), keys.size() - 1);
        // The count alone would not show which key was left out, so the key carried by each signal
        // is compared with the card.
        for (const QList<QVariant> &signal : std::as_const(reported))
            QVERIFY(signal.first().value<OVActionCanvasLabel *>() != card);
    }

    // A brightness knob shows the device's brightness, except on hardware families 6 and 8.
    void brightnessKnobShowsTheDeviceLevel_data()
    {
        // An empty text means that the load wrote no level at all, which is different from showing
        // 0%.
        QTest::addColumn<QString>("deviceModel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key-pad") << model << "42%";
        QTest::newRow("family 6") << "Qeltra-Yabbet" << "";
        QTest::newRow("family 8") << "YabbetPro" << "";
    }
    void brightnessKnobShowsTheDeviceLevel()
    {
        QFETCH(QString, deviceModel);
        QFETCH(QString, expected);
        const QString brightness = QStringLiteral("com.verrow.orvane.device.brightness");
        QVERIFY(OVProfileManager::instance()->onInsertActions(m_main.profileName, m_main.profilePath,
                                                              {{origin, action(brightness, {}, QString())}}));
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        OVActionCanvasLabel *knob = keyAt(view, origin);
        QVERIFY(knob);
        knob->setController("Knob");
        view.getCurrentDevice()->setBrightness(42);
        // Only the device's model is changed, after the view was built for the usual one. The keys
        // and the profile stay the same in all rows, so a difference in the text comes from the
        // hardware family.
        view.getCurrentDevice()->setCurrentDeviceUUID(deviceModel);
        view.initPageWidget();
        // The action must be loaded in every row; without this check an empty text could simply
        // mean an empty key.
        QCOMPARE(knob->getActionUUID(), brightness);
        QCOMPARE(knob->getTmpDisplayString(), expected);
    }

    // The counterpart of the Pestow test: for this model the getter returns null even after a full
    // load, so callers have to expect that.
    void otherModelsHaveNoInteractiveBackground()
    {
        OVDeviceDisplayWidget view(model, serial);
        view.initWidget(view.getCurrentDeviceUUID());
        view.initPageWidget();
        QCOMPARE(view.getInteractiveBackgroundLabel(), nullptr);
    }
};

// As the Q_OBJECT class is defined in this .cpp, the moc file is included below it.
ORVANE_TEST_MAIN(TestDevicePages)
#include "tst_devicepages.moc"
