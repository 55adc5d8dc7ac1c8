/*
 * Drives the action library's tree through its public calls and checks the rows, roles, signals
 * and files that result. A typical test installs plugins or saves a device model, calls rebuild()
 * so that a new tree picks this up, applies a controller tab or search, and then reads the rows.
 * The plugin manager, the saved device model and the plugins folder are shared by the whole run,
 * and cleanup() resets none of them. Tests therefore use plugin folder names of their own, look
 * their rows up by those names, and put the device model back after changing it.
 */
#include "actionlibrarymodels.h"
#include "actiontreeroles.h"
#include "builtinactionallowlist.h"
#include "languageutilities.h"
#include "libraryfixture.h"
#include "libraryprompts.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovsearchwidget.h"
#include "plugindata.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>

using namespace ActionTreeRoles;
using namespace LibraryFixture;

namespace {
QString customName()
{
    return LanguageUtilities::instance()->getTranslation("Custom", "自定义");
}
}

// The action library's tree: model tables, built-in categories, user plugins and themes, the
// display filter, names, and the plugin rows following installs, restarts and uninstalls.
class TestActionTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<OVSearchWidget> search;
    // Declared after the search widget, so it is destroyed first: the tree is built with a plain
    // pointer to that widget.
    std::unique_ptr<OVActionTreeWidget> tree;

    // The old tree goes before the search widget it was built with is replaced. Plugins and the
    // device model have to be set before this call if the new tree is to show them from the start.
    // The controller tab, the search text and the prompts belong to the tree, so they are set
    // again after each rebuild.
    void rebuild()
    {
        tree.reset();
        search = std::make_unique<OVSearchWidget>(nullptr, true);
        tree = std::make_unique<OVActionTreeWidget>(nullptr, search.get());
    }

private slots:
    void initTestCase()
    {
        LibraryFixture::prepare();
    }

    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early. It drops the widgets, again the tree first, but leaves installed plugins and
    // the saved device model as they are.
    void cleanup()
    {
        tree.reset();
        search.reset();
    }

    void modelListsKeepTheirCounts_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<int>("count");
        using namespace ActionLibraryModels;
        QTest::newRow("group A") << list(List::GroupA) << 86;
        QTest::newRow("group B") << list(List::GroupB) << 9;
        QTest::newRow("group C") << list(List::GroupC) << 25;
        QTest::newRow("group D") << list(List::GroupD) << 86;
        QTest::newRow("group E") << list(List::GroupE) << 2;
        // Duplicates count: 206 is 86 + 9 + 25 + 86, the sizes of groups A to D above. Removing
        // repeated models would lower the number and fail this row.
        QTest::newRow("all grouped models keep duplicates") << allModels() << 206;
        // Groups A, C and D give 86 + 25 + 86 = 197, so the extra list has to add 23 to reach 220.
        QTest::newRow("toolbox list") << list(List::GroupA) + list(List::GroupC) + list(List::GroupD)
                                             + list(List::SystemExtra)
                                      << 220;
        QTest::newRow("super hotkey, plain edition, no edition among its models")
            << superHotkeyModels("HEMBRAST") << 110;
        QTest::newRow("keypad-only tab") << list(List::KeypadOnlyTab) << 65;
        QTest::newRow("information tab") << list(List::InformationTab) << 37;
        QTest::newRow("knob tab") << list(List::KnobTab) << 86;
    }
    void modelListsKeepTheirCounts()
    {
        QFETCH(QStringList, models);
        QFETCH(int, count);
        QCOMPARE(models.size(), count);
    }

    void builtInAllowLists_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("offered");
        QTest::newRow("super hotkey: Dramvel550V3 only in Voskelm") << "com.verrow.orvane.system.super.hotkey"
                                                                    << "Voskelm" << "Dramvel550V3" << true;
        QTest::newRow("super hotkey: not in other editions") << "com.verrow.orvane.system.super.hotkey" << "HEMBRAST"
                                                             << "Dramvel550V3" << false;
        QTest::newRow("super hotkey: no PlaskirSibrowPro in FIRE_GREVANTH")
            << "com.verrow.orvane.system.super.hotkey" << "FIRE_GREVANTH" << "PlaskirSibrowPro" << false;
        // A model may stand in a joined list more than once. The check for false passes when no
        // copy is left, so removing just the first copy would not do.
        QTest::newRow("live chat: every copy of Ebbrath03A removed")
            << "com.verrow.orvane.youtube.chatmessage" << "HEMBRAST" << "Ebbrath03A" << false;
        QTest::newRow("page navigation: not on Tovrin75") << "com.verrow.orvane.page.next" << "HEMBRAST" << "Tovrin75"
                                                          << false;
        QTest::newRow("page navigation: on TavrikV3") << "com.verrow.orvane.page.next" << "HEMBRAST" << "TavrikV3"
                                                      << true;
        QTest::newRow("volume: group D") << "com.verrow.orvane.system.volume" << "HEMBRAST" << "Qeltra-Luntra" << true;
        QTest::newRow("volume: not group A") << "com.verrow.orvane.system.volume" << "HEMBRAST" << "TavrikV3" << false;
        // Names are compared as whole strings. This one differs from the group D model above by
        // its ending, so it needs an entry of its own in the list.
        QTest::newRow("trailing blank is another model") << "com.verrow.orvane.system.volume" << "HEMBRAST"
                                                         << "Qeltra-LuntraE" << true;
        QTest::newRow("quick control: no Noltic") << "com.verrow.orvane.quickcontrol.sleep" << "HEMBRAST" << "Noltic"
                                                  << false;
    }
    void builtInAllowLists()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, edition);
        QFETCH(QString, model);
        QFETCH(bool, offered);
        const std::optional<QStringList> models = BuiltinActionAllowList::modelsFor(uuid, edition);
        // An action without a list gives an empty optional, which is different from a list that
        // lacks the model. This check also has to come before the list is dereferenced below.
        QVERIFY(models.has_value());
        QCOMPARE(models->contains(model), offered);
        // An unknown UUID has no list at all, whichever edition is asked for.
        QVERIFY(!BuiltinActionAllowList::modelsFor("com.example.unknown", edition).has_value());
    }

    void builtInCategoriesComeFirstInOrder()
    {
        rebuild();
        QCOMPARE(tree->width(), 260);
        // At least, not exactly, eleven: further categories and the plugins of earlier tests
        // follow the built-in ones. The check also protects the loop below, because topLevelItem()
        // returns null past the end.
        QVERIFY(tree->topLevelItemCount() >= 11);
        const QStringList icons = [this] {
            QStringList list;
            for (int i = 0; i < 11; ++i)
                list.append(tree->topLevelItem(i)->data(0, IconPathRole).toString());
            return list;
        }();
        QCOMPARE(icons.first(), QString(":/images/CategoryIcon/orvane.png"));
        QCOMPARE(icons.at(5), QString(":/images/CategoryIcon/multiAction.png"));
        QCOMPARE(icons.at(8), QString(":/images/OrbelkDevices/Ring.png"));
        QCOMPARE(icons.at(10), QString(":/images/CategoryIcon/plainText.png"));
        QCOMPARE(tree->topLevelItem(5)->data(0, SupportedModelsRole).toStringList().size(), 205);
        // The store does not enable OBS here: no copy of the excluded models remains.
        const QStringList obs = tree->topLevelItem(6)->data(0, SupportedModelsRole).toStringList();
        QVERIFY(!obs.contains("SibrowPro") && !obs.contains("Orvane[KazzikD]"));
        QVERIFY(tree->topLevelItem(0)->data(0, TutorialRole).toJsonObject().value("Tutorial").toString().startsWith(
            "https://"));
        // A second call adds nothing.
        const int rows = tree->topLevelItemCount();
        // The rows are already there from building the tree, so this call has to recognise them
        // instead of appending the same categories again.
        tree->loadPrivatePlugins();
        QCOMPARE(tree->topLevelItemCount(), rows);
    }

    // Calls the loader directly with hand-made manifests, so the result does not depend on which
    // private plugins are on disk. The return value and the number of rows are checked separately
    // because they can disagree: a plugin may count as listable without giving a row.
    void builtInRowsNeedPrivateApiAndAListableAction()
    {
        rebuild();
        QHash<QString, QJsonObject> manifests;
        // The first action opts out of the list through VisibleInActionsList, so the mail action
        // alone can make the result true.
        QJsonObject privateManifest =
            manifest({QJsonObject{{"UUID", "com.x.hidden"}, {"Name", "Hidden"}, {"VisibleInActionsList", false},
                                  {"States", QJsonArray{QJsonObject{}}}},
                      action("com.verrow.orvane.quicktool.mail", "Mail")});
        privateManifest.insert("PrivateAPI", true);
        manifests.insert("com.x.private.ovPlugin", privateManifest);
        // Has a listable action but no PrivateAPI flag, so the missing flag is what makes the
        // loader refuse it.
        manifests.insert("com.x.public.ovPlugin", manifest({action("com.x.public", "Public")}));
        QTreeWidgetItem *row = tree->topLevelItem(0);
        const int before = row->childCount();
        // Only the mail action is listable: true, but it is never shown.
        QVERIFY(tree->loadPrivatePluginActions(row, manifests, "/nowhere", "com.x.private.ovPlugin"));
        QVERIFY(!tree->loadPrivatePluginActions(row, manifests, "/nowhere", "com.x.public.ovPlugin"));
        // A folder that is not in the hash is refused, and so is a null category row in the next
        // check. Neither may add a row, as the final count shows.
        QVERIFY(!tree->loadPrivatePluginActions(row, manifests, "/nowhere", "com.x.absent.ovPlugin"));
        QVERIFY(!tree->loadPrivatePluginActions(nullptr, manifests, "/nowhere", "com.x.private.ovPlugin"));
        QCOMPARE(row->childCount(), before);
    }

    // Every built-in row shows a picture, and no two show the same one: only actions whose key
    // picture is named by rules from their icon share it, two by two in their plugin.
    void builtInRowsHavePicturesOfTheirOwn()
    {
        rebuild();
        // These actions are left out of the comparison between pictures only. Their pictures still
        // have to be readable, and their rows still count towards the total.
        const QSet<QString> ruleNamed{"com.verrow.orvane.device.brightness", "com.verrow.orvane.device.devsleep",
                                      "com.verrow.orvane.system.multimedia", "com.verrow.orvane.system.volume",
                                      "com.calvex.orvane.knob.hotkey", "com.calvex.orvane.knob.quick.hotkey"};
        // Keyed by a digest of the file's bytes, so two different paths to identical pictures are
        // found as sharing one.
        QHash<QByteArray, QStringList> rowsByPicture;
        int rows = 0;
        for (int i = 0; i < 11; ++i) {
            const QTreeWidgetItem *category = tree->topLevelItem(i);
            for (int j = 0; j < category->childCount(); ++j) {
                const QTreeWidgetItem *row = category->child(j);
                const QString uuid = row->data(0, ActionJsonRole).toJsonObject().value("UUID").toString();
                QImageReader reader(row->data(0, IconPathRole).toString());
                QVERIFY2(reader.canRead(), qPrintable(uuid + ": " + row->data(0, IconPathRole).toString()));
                // The reader can try image suffixes for a path that has none. Taking the name from
                // the reader after canRead() opens the file it really found, not the path stored
                // in the row.
                QFile picture(reader.fileName());
                QVERIFY(picture.open(QIODevice::ReadOnly));
                const QByteArray digest = QCryptographicHash::hash(picture.readAll(), QCryptographicHash::Sha256);
                if (!ruleNamed.contains(uuid))
                    rowsByPicture[digest].append(uuid);
                ++rows;
            }
        }
        // Without a lower bound the test would pass on empty categories, since no rows means no
        // shared pictures.
        QVERIFY2(rows > 80, qPrintable(QString::number(rows)));
        for (const QStringList &sharing : std::as_const(rowsByPicture))
            QVERIFY2(sharing.size() == 1, qPrintable(sharing.join(", ")));
    }

    // Covers four cases in one tree: no category in the manifest, the same category name in two
    // manifests, a folder with a lower-case suffix, and actions limited to certain systems. All
    // plugins are installed before the single rebuild.
    void userPluginsShareTheCustomCategoryOrOwnOne()
    {
        installUserPlugin("com.t.custom1.ovPlugin", manifest({action("com.t.c1", "Custom one")}));
        installUserPlugin("com.t.custom2.ovPlugin", manifest({action("com.t.c2", "Custom two")}));
        installUserPlugin("com.t.named1.ovPlugin", manifest({action("com.t.n1", "Named one")}, "Same"));
        installUserPlugin("com.t.named2.ovPlugin", manifest({action("com.t.n2", "Named two")}, "Same"));
        // The suffix differs from the others in the case of one letter, and that is enough for the
        // plugin to get no row.
        installUserPlugin("com.t.lower.ovplugin", manifest({action("com.t.l", "Lower")}));
        // The expected rows are those of a Linux run: an action whose OS list names windows alone
        // is dropped, while one naming both systems stays. The category then holds one row instead
        // of two.
        QJsonObject windowsOnly = action("com.t.win", "Windows only");
        windowsOnly.insert("OS", QJsonArray{"windows"});
        QJsonObject linux = action("com.t.linux", "Linux too");
        linux.insert("OS", QJsonArray{"windows", "linux"});
        installUserPlugin("com.t.os.ovPlugin", manifest({windowsOnly, linux}, "Systems"));
        rebuild();
        QTreeWidgetItem *custom = categoryOfPlugin(tree.get(), "com.t.custom1.ovPlugin");
        QVERIFY(custom);
        QCOMPARE(custom->data(0, DisplayNameRole).toString(), customName());
        QCOMPARE(categoryOfPlugin(tree.get(), "com.t.custom2.ovPlugin"), custom);
        QTreeWidgetItem *named1 = categoryOfPlugin(tree.get(), "com.t.named1.ovPlugin");
        QTreeWidgetItem *named2 = categoryOfPlugin(tree.get(), "com.t.named2.ovPlugin");
        // Both manifests name the category "Same", yet each plugin gets its own top-level row. A
        // named category belongs to its plugin and is not merged by name, unlike the shared custom
        // one.
        QVERIFY(named1 && named2 && named1 != named2);
        QVERIFY(named1->data(0, OwnCategoryRole).toBool());
        QVERIFY(!categoryOfPlugin(tree.get(), "com.t.lower.ovplugin"));
        QTreeWidgetItem *systems = categoryOfPlugin(tree.get(), "com.t.os.ovPlugin");
        QCOMPARE(systems->childCount(), 1);
        QCOMPARE(systems->child(0)->data(0, DisplayNameRole).toString(), QString("Linux too"));
    }

    // Marks are kept in an INI file with the plugin folder as the group and the action's UUID as
    // the key. Listing an action for the first time writes true and marking it seen turns this to
    // false. The second rebuild lists the same action again and must not set it back to true.
    void newMarksAreWrittenOnceAndKeptWhenSeen()
    {
        installUserPlugin("com.t.marks.ovPlugin", manifest({action("com.t.marks.a", "Marked")}));
        rebuild();
        const QString file = Utilities::getOrvaneConfigPath() + "/PluginsConfig.plist";
        {
            // The inner scope ends this reader before the tree changes the mark. A new QSettings
            // reads the file after the second rebuild.
            QSettings marks(file, QSettings::IniFormat);
            QCOMPARE(marks.value("com.t.marks.ovPlugin/com.t.marks.a").toBool(), true);
        }
        tree->newMarks().markSeen("com.t.marks.ovPlugin", "com.t.marks.a");
        rebuild();
        QSettings marks(file, QSettings::IniFormat);
        QCOMPARE(marks.value("com.t.marks.ovPlugin/com.t.marks.a").toBool(), false);
        QTreeWidgetItem *category = categoryOfPlugin(tree.get(), "com.t.marks.ovPlugin");
        // The category is shared with plugins from other tests, so the rows are narrowed down by
        // plugin folder before the role is checked.
        for (int r = 0; r < category->childCount(); ++r) {
            if (category->child(r)->data(0, PluginNameRole).toString() == "com.t.marks.ovPlugin")
                QCOMPARE(category->child(r)->data(0, OwnCategoryRole).toBool(), false);
        }
    }

    void filterByControllerModeAndSearch_data()
    {
        QTest::addColumn<QString>("controller");
        QTest::addColumn<bool>("multiAction");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = {"Keys any", "Knob turn", "Only multi", "Switcher"};
        // An action without a Controllers entry counts as a key action. "Knob turn" falls out
        // because it lists Knob alone, and "Only multi" because no multi-action is being edited.
        QTest::newRow("Keypad shows actions without controllers")
            << "Keypad" << false << "" << QStringList{"Keys any", "Switcher"};
        QTest::newRow("Knob needs Knob") << "Knob" << false << "" << QStringList{"Knob turn"};
        QTest::newRow("no tab shows nothing") << "" << false << "" << QStringList{};
        // Compared with the first row, the mode swaps one action for another: "Only multi" comes
        // in and "Switcher", which carries the hotkey switch's UUID, goes out.
        QTest::newRow("multi-action editing drops the hotkey switch")
            << "Keypad" << true << "" << QStringList{"Keys any", "Only multi"};
        QTest::newRow("search is case-sensitive") << "Keypad" << false << "keys" << QStringList{};
        QTest::newRow("search by action name") << "Keypad" << false << "Keys" << QStringList{"Keys any"};
        // A match on the category name keeps its rows without looking at their own names, but it
        // does not lift the other filters. "Knob turn" and "Only multi" stay hidden on the Keypad
        // tab.
        QTest::newRow("search by category name keeps its rows")
            << "Keypad" << false << "Filterable" << QStringList{"Keys any", "Switcher"};
    }
    void filterByControllerModeAndSearch()
    {
        QFETCH(QString, controller);
        QFETCH(bool, multiAction);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QJsonObject onlyMulti = action("com.t.f.multi", "Only multi");
        onlyMulti.insert("OnlySupportedInMultiActions", true);
        // One plugin carries the four actions: one without controllers, one for knobs, one for
        // multi-actions only and one with the hotkey switch's UUID. It is filed again for each
        // data row under the same folder.
        installUserPlugin("com.t.filter.ovPlugin",
                          manifest({action("com.t.f.keys", "Keys any"), action("com.t.f.knob", "Knob turn", {"Knob"}),
                                    onlyMulti, action("com.verrow.orvane.system.hotkeySwitch", "Switcher")},
                                   "Filterable"));
        rebuild();
        tree->setCurrentController(controller);
        // The call itself switches the tree to multi-action editing; a null argument is enough for
        // the filter. Tab, mode and search are applied one after another, so the last step has to
        // keep the effect of the earlier ones.
        if (multiAction)
            tree->onMulticationsSetup(nullptr);
        if (!search.isEmpty())
            tree->onSearchContentChanged(search);
        QStringList visible;
        QTreeWidgetItem *category = categoryOfPlugin(tree.get(), "com.t.filter.ovPlugin");
        for (int r = 0; r < category->childCount(); ++r) {
            if (!category->isHidden() && !category->child(r)->isHidden())
                visible.append(category->child(r)->data(0, DisplayNameRole).toString());
            // The role has to agree with the row's hidden flag, for shown and hidden rows alike,
            // so that code reading the role sees the same result as the user.
            QCOMPARE(category->child(r)->data(0, FilteredOutRole).toBool(), category->child(r)->isHidden());
        }
        QCOMPARE(visible, shown);
    }

    void knobTabListsBuiltInKnobActions_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QStringList>("shown");
        // Two conditions meet here: the model has to be on the action's list and the tab has to be
        // among its controllers. Volume is offered on this model and takes Knob. On TavrikV3 below
        // it is not offered, and Website takes keys, so the Knob tab stays empty.
        QTest::newRow("knob model, Knob tab") << "Qeltra-Luntra" << "Knob" << QStringList{"Volume"};
        QTest::newRow("knob model, Keypad tab") << "Qeltra-Luntra" << "Keypad" << QStringList{"Website"};
        QTest::newRow("key model, Knob tab") << "TavrikV3" << "Knob" << QStringList{};
    }
    void knobTabListsBuiltInKnobActions()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(QStringList, shown);
        QJsonObject toolbox = manifest({action("com.verrow.orvane.system.volume", "Volume", {"Knob"}),
                                        action("com.verrow.orvane.system.website", "Website")});
        toolbox.insert("PrivateAPI", true);
        // Filed under the folder name of a built-in plugin and with PrivateAPI set, so its actions
        // land in the second built-in category instead of a user one. This has to happen before
        // the rebuild.
        OVPluginManager::instance()->addPrivatePlugin("com.verrow.orvane.system.website.ovPlugin", toolbox);
        Utilities::saveCurrentDevice(model);
        rebuild();
        tree->setCurrentController(controller);
        QStringList visible;
        const QTreeWidgetItem *category = tree->topLevelItem(1);
        for (int r = 0; r < category->childCount(); ++r) {
            const QTreeWidgetItem *row = category->child(r);
            // Other plugins may have rows in this category too. The folder name keeps them out of
            // the expected list.
            if (!category->isHidden() && !row->isHidden()
                && row->data(0, PluginNameRole).toString() == "com.verrow.orvane.system.website.ovPlugin")
                visible.append(row->data(0, DisplayNameRole).toString());
        }
        // Put back before the comparison, because a failing QCOMPARE returns from the function at
        // once and later tests would run with the wrong model.
        Utilities::saveCurrentDevice("TavrikV3");
        QCOMPARE(visible, shown);
    }

    // The live-chat and viewer keys come with a category of their own, after the eleven, shown on the
    // models their own list offers them to.
    void liveKeysHaveTheirCategory_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("offered") << "TavrikV3" << QStringList{"Chat message", "Viewers"};
        QTest::newRow("a live-chat exclusion") << "Orvane[TavrikSV3]" << QStringList{};
    }
    void liveKeysHaveTheirCategory()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, shown);
        Utilities::saveCurrentDevice(model);
        rebuild();
        tree->setCurrentController("Keypad");
        // The tree has been built and filtered for the tested model by now, so the default can
        // return. Doing it before the checks keeps a failure from leaving the other model behind.
        Utilities::saveCurrentDevice("TavrikV3");
        QTreeWidgetItem *row = LibraryFixture::category(tree.get(), "YouTube");
        QVERIFY(row);
        // The eleven built-in categories take the indexes 0 to 10, so 11 is the place right after
        // them and before the user plugins.
        QCOMPARE(tree->indexOfTopLevelItem(row), 11);
        QCOMPARE(row->data(0, IconPathRole).toString(), QString(":/images/CategoryIcon/videolive.png"));
        QStringList visible;
        for (int r = 0; r < row->childCount(); ++r) {
            if (!row->isHidden() && !row->child(r)->isHidden())
                visible.append(row->child(r)->data(0, DisplayNameRole).toString());
        }
        QCOMPARE(visible, shown);
    }

    void aSearchWithoutMatchShowsTheNotice()
    {
        rebuild();
        tree->setCurrentController("Keypad");
        tree->onSearchContentChanged("zzz");
        QLabel *notice = tree->findChild<QLabel *>();
        // No test here shows the tree, so isVisible() would be false for the label in any case.
        // isVisibleTo() asks whether the label would appear if the tree were shown.
        QVERIFY(notice && notice->isVisibleTo(tree.get()));
        QCOMPARE(notice->text(), LanguageUtilities::instance()->getTranslation("SearchFailureWarning",
                                                                               "您正在使用搜索\n没有找到匹配的应用"));
        tree->onCancelSearch();
        QVERIFY(!notice->isVisibleTo(tree.get()));
    }

    // A tab the device's actions do not use says so; a tab with actions shows them, without the note.
    // The model is one no built-in action is offered for, and a plugin's action takes keys alone.
    void aTabWithoutActionsSaysSo()
    {
        // Saved before the rebuild so that the new tree starts with a model for which the built-in
        // actions are not offered. Otherwise one of them could fill a tab that has to be empty.
        Utilities::saveCurrentDevice("Unlisted-Model");
        installUserPlugin("com.t.keysonly.ovPlugin", manifest({action("com.t.keysonly", "Keys only", {"Keypad"})}));
        rebuild();
        tree->setCurrentController("Information");
        QLabel *notice = tree->findChild<QLabel *>();
        QVERIFY(notice && notice->isVisibleTo(tree.get()));
        QCOMPARE(notice->text(), LanguageUtilities::instance()->getTranslation("NoActionForController",
                                                                               "此控件暂无可用的操作"));
        // The plugin installed above has a Keypad action, so at least one row passes the filter
        // and the notice goes away. The same label is reused for each tab, which is why the
        // pointer found earlier stays in use.
        tree->setCurrentController("Keypad");
        QVERIFY(!notice->isVisibleTo(tree.get()));
        // An empty card tab says where cards come from.
        tree->setCurrentController("Card");
        QVERIFY(notice->isVisibleTo(tree.get()));
        QCOMPARE(notice->text(), LanguageUtilities::instance()->getTranslation(
                                     "NoCardAction", QString::fromUtf8("暂无卡片：卡片来自提供卡片的插件，可在商店中安装。")));
        // Makes sure the two messages really differ. Equal translations would let the check above
        // pass with the general note.
        QVERIFY(notice->text() != LanguageUtilities::instance()->getTranslation("NoActionForController",
                                                                                "此控件暂无可用的操作"));
        Utilities::saveCurrentDevice("TavrikV3");
    }

    void themeRowsAreListedAndFilteredOut()
    {
        rebuild();
        // The picture path is put together from the themes folder, the theme's folder, "Images"
        // and the manifest's value: "/bg.png" becomes ".../night.zembralTheme/Images/bg.png".
        QVERIFY(tree->loadThemePluginActions(QJsonObject{{"Name", "Night"}, {"ThemeBackgroundIcon", "/bg.png"}},
                                             OVActionTreeWidget::themesFolder(), "night.zembralTheme"));
        // A theme is a top-level row of its own, appended after the categories, so the one just
        // loaded is the last.
        QTreeWidgetItem *theme = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QCOMPARE(theme->data(0, ThemeModelRole).toString(), QString("Tovrin75"));
        QCOMPARE(theme->data(0, SupportedModelsRole).toStringList(), QStringList{"Tovrin75"});
        QVERIFY(theme->data(0, IconPathRole).toString().endsWith("night.zembralTheme/Images/bg.png"));
        // Listing and filtering are separate steps: the row exists with its roles, and choosing a
        // tab hides it because the theme's one supported model is not the selected TavrikV3.
        tree->setCurrentController("Keypad");
        QVERIFY(theme->isHidden());
    }

    void dragPayloadOfActionAndThemeRows_data()
    {
        QTest::addColumn<bool>("theme");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("properties");
        QTest::newRow("action row") << false << "ovAction" << 4;
        QTest::newRow("theme row") << true << "ovTheme" << 7;
    }
    void dragPayloadOfActionAndThemeRows()
    {
        QFETCH(bool, theme);
        QFETCH(QString, kind);
        QFETCH(int, properties);
        // A bare item without a tree is enough, since the payload is made by a static function
        // from the item's roles.
        QTreeWidgetItem row;
        const QJsonObject object{{"UUID", "com.t.drag"}};
        row.setData(0, ActionJsonRole, object);
        row.setData(0, PluginManifestRole, QJsonObject{{"Name", "Drag"}});
        row.setData(0, PluginDirRole, "/plugins");
        row.setData(0, PluginNameRole, "com.t.drag.ovPlugin");
        // The theme model is the single difference between the two cases, so this role decides
        // which kind of payload is made.
        if (theme)
            row.setData(0, ThemeModelRole, "Tovrin75");
        // The caller owns the payload. No drag is started here to take it over, so the unique
        // pointer frees it.
        std::unique_ptr<QMimeData> payload(OVActionTreeWidget::dragPayload(&row));
        QCOMPARE(payload->objectName(), kind);
        // The data travels as dynamic properties of the object and not as MIME data, so a drop
        // target has to read the properties; the list of formats stays empty.
        QVERIFY(payload->formats().isEmpty());
        QCOMPARE(payload->dynamicPropertyNames().size(), properties);
        QCOMPARE(payload->property("ovActionData").toJsonObject(), object);
        QCOMPARE(payload->property("ovPluginName").toString(), QString("com.t.drag.ovPlugin"));
        // The theme path is the folder that holds the plugin or theme, exactly as stored in the
        // row, without the folder name added.
        if (theme)
            QCOMPARE(payload->property("ovThemePath").toString(), QString("/plugins"));
    }

    void namesOfAPluginFollowItsTranslation()
    {
        // The third action has no name and is not listed in the tree. It still takes a place in
        // the result, as an empty string, so the names stay in step with the manifest's actions.
        const QString folder = installUserPlugin(
            "com.t.names.ovPlugin", manifest({action("com.t.names.a", "First"), action("com.t.names.b", "Second"),
                                              QJsonObject{{"UUID", "com.t.names.c"}, {"VisibleInActionsList", false}}}));
        QFile translation(folder + "/com.t.names.ovPlugin/en.json");
        QVERIFY(translation.open(QIODevice::WriteOnly));
        // Translates the second action alone. The first has no entry and keeps the name from its
        // manifest, which gives First, Zweite and an empty string.
        translation.write(R"({"com.t.names.b": {"Name": "Zweite"}})");
        // Closing writes out the buffered text, so the tree built next finds the whole translation
        // on disk.
        translation.close();
        rebuild();
        QCOMPARE(tree->GetNameFromUUID("com.t.names.ovPlugin"), (QStringList{"First", "Zweite", ""}));
        // The look-up takes a plugin's folder name; an action's UUID gives an empty list.
        QVERIFY(tree->GetNameFromUUID("com.t.names.a").isEmpty());
    }

    void aRestartRebuildsOnlyThatPluginsRows()
    {
        const QString folder = installUserPlugin("com.t.restartA.ovPlugin", manifest({action("com.t.ra", "Alpha")}));
        installUserPlugin("com.t.restartB.ovPlugin", manifest({action("com.t.rb", "Beta")}));
        rebuild();
        tree->setCurrentController("Keypad");
        // This changes the manifest on disk and in the plugin manager, but the open tree still has
        // the old row. The signal below is what makes it refresh.
        installUserPlugin("com.t.restartA.ovPlugin",
                          manifest({action("com.t.ra", "Alpha"), action("com.t.ra2", "Alpha two")}));
        // Emitted on the manager's behalf, without a real restart. The checks follow with no event
        // loop in between, so the rows have to be rebuilt before emit returns.
        emit OVPluginManager::instance()->updatePluginShow("com.t.restartA.ovPlugin", folder);
        QTreeWidgetItem *custom = categoryOfPlugin(tree.get(), "com.t.restartB.ovPlugin");
        QVERIFY(custom);
        QCOMPARE(custom->data(0, DisplayNameRole).toString(), customName());
        QStringList names;
        for (int r = 0; r < custom->childCount(); ++r)
            names.append(custom->child(r)->data(0, DisplayNameRole).toString());
        QVERIFY(names.contains("Beta"));
        // A count, not just a look for the name: adding the new rows without removing the old one
        // would give Alpha twice.
        QCOMPARE(names.count("Alpha"), 1);
        QVERIFY(names.contains("Alpha two"));
    }

    // A shown plugin whose rows the tab does not list is refreshed, not started and listed again.
    void showingAnUnlistedPluginAddsNoSecondRows()
    {
        const QString folder = installUserPlugin("com.t.show.ovPlugin", manifest({action("com.t.show", "Shown", {"Keypad"})}));
        rebuild();
        // The action takes keys alone, so on this tab its row exists but is hidden. A look-up
        // among the visible rows would miss it and list the plugin a second time.
        tree->setCurrentController("Knob");
        QSignalSpy announced(tree.get(), &OVActionTreeWidget::sigInstallPlugin);
        tree->requestShowPlugin("com.t.show.ovPlugin", folder);
        int rows = 0;
        for (int c = 0; c < tree->topLevelItemCount(); ++c) {
            // The comparison adds 1 for each matching row. All categories are searched because a
            // second listing could end up in another one.
            for (int r = 0; r < tree->topLevelItem(c)->childCount(); ++r)
                rows += tree->topLevelItem(c)->child(r)->data(0, PluginNameRole).toString() == "com.t.show.ovPlugin";
        }
        QCOMPARE(rows, 1);
        QCOMPARE(announced.count(), 1);
    }

    // An update lists the new manifest's actions; the other plugins of the shared category keep theirs.
    void updateRebuildsOnlyThePluginsRows()
    {
        const QString folder = installUserPlugin("com.t.upd.ovPlugin", manifest({action("com.t.upd", "Old name")}));
        installUserPlugin("com.t.neighbour.ovPlugin", manifest({action("com.t.neighbour", "Neighbour")}));
        rebuild();
        tree->setCurrentController("Keypad");
        installUserPlugin("com.t.upd.ovPlugin", manifest({action("com.t.upd", "New name")}));
        // Created after the rebuild, so it counts what the update announces and not what building
        // the tree may have sent.
        QSignalSpy announced(tree.get(), &OVActionTreeWidget::sigInstallPlugin);
        tree->requestUpdatePlugin("com.t.upd.ovPlugin", folder);
        QStringList names;
        // The shared category is found through the neighbour, whose row an update of the other
        // plugin must leave alone.
        QTreeWidgetItem *custom = categoryOfPlugin(tree.get(), "com.t.neighbour.ovPlugin");
        for (int r = 0; r < custom->childCount(); ++r)
            names.append(custom->child(r)->data(0, DisplayNameRole).toString());
        QVERIFY(names.contains("Neighbour") && names.contains("New name") && !names.contains("Old name"));
        QCOMPARE(announced.count(), 1);
        // A manifest without a listable action keeps the rows and announces nothing.
        installUserPlugin("com.t.upd.ovPlugin", manifest({QJsonObject{{"UUID", "com.t.upd"}, {"Name", "Hidden"},
                                                                      {"VisibleInActionsList", false},
                                                                      {"States", QJsonArray{QJsonObject{}}}}}));
        // The count stays at the 1 from the first update, so this second request has announced
        // nothing.
        tree->requestUpdatePlugin("com.t.upd.ovPlugin", folder);
        QCOMPARE(announced.count(), 1);
    }

    void uninstallRemovesRowsFolderAndEmptiedCategory()
    {
        const QString folder = installUserPlugin("com.t.gone.ovPlugin", manifest({action("com.t.gone", "Gone")}, "Own"));
        installUserPlugin("com.t.stay1.ovPlugin", manifest({action("com.t.stay1", "Stay one")}));
        installUserPlugin("com.t.gone2.ovPlugin", manifest({action("com.t.gone2", "Gone two")}));
        rebuild();
        // Scripted prompts take the place of dialogs that would wait for a user. They are set
        // again here because the rebuild made a new tree.
        auto prompts = std::make_shared<ScriptedPrompts>();
        tree->setPrompts(prompts);
        QSignalSpy uninstalled(tree.get(), &OVActionTreeWidget::sigUninstallPlugin);
        QSignalSpy store(tree.get(), &OVActionTreeWidget::sigUpdateOrvaneStoreDownloadedData);
        QTreeWidgetItem *own = categoryOfPlugin(tree.get(), "com.t.gone.ovPlugin");
        QVERIFY(own);
        tree->requestUninstallPlugin("com.t.gone.ovPlugin", folder);
        // The plugin was alone in its category, so the top-level row goes with it. The old pointer
        // is used here just to compare it with the rows that are left.
        QCOMPARE(tree->indexOfTopLevelItem(own), -1);
        QVERIFY(!QFileInfo::exists(folder + "/com.t.gone.ovPlugin"));
        QCOMPARE(uninstalled.count(), 1);
        QCOMPARE(store.count(), 1);
        tree->requestUninstallPlugin("com.t.gone2.ovPlugin", folder);
        // This plugin shared the custom category, so its own rows go while the category stays for
        // the one still installed.
        QVERIFY(categoryOfPlugin(tree.get(), "com.t.stay1.ovPlugin"));
        QVERIFY(!categoryOfPlugin(tree.get(), "com.t.gone2.ovPlugin"));
        // Unknown plugins and non-plugin names change nothing.
        tree->requestUninstallPlugin("com.t.nobody.ovPlugin", folder);
        // The plugin exists under this name apart from the case of one letter in the suffix. The
        // request is ignored, so the count stays at the two real uninstalls.
        tree->requestUninstallPlugin("com.t.stay1.ovplugin", folder);
        QCOMPARE(uninstalled.count(), 2);
    }

    // Rows claiming a folder outside the user plugins folder lose their rows but delete nothing.
    void uninstallDeletesOnlyAChildOfThePluginsFolder()
    {
        // Stands for a folder that does not belong to the plugins folder. It has to outlive the
        // uninstall so that the directory inside can be looked for afterwards; QTemporaryDir
        // removes it at the end of the test.
        QTemporaryDir outside;
        QVERIFY(QDir().mkpath(outside.path() + "/com.t.victim.ovPlugin"));
        rebuild();
        const QJsonObject plugin = manifest({action("com.t.victim", "Victim")}, "Victims");
        // Loaded directly, not installed, so the row carries the outside folder. The uninstall
        // request then names this same folder, and matching rows alone must not be enough to
        // delete it.
        tree->loadThirdPartyPluginActions(plugin, outside.path(), "com.t.victim.ovPlugin");
        tree->requestUninstallPlugin("com.t.victim.ovPlugin", outside.path());
        QVERIFY(QFileInfo::exists(outside.path() + "/com.t.victim.ovPlugin"));
        QVERIFY(!categoryOfPlugin(tree.get(), "com.t.victim.ovPlugin"));
    }

    void confirmationRemovesTheMarksOnlyOnOk_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void confirmationRemovesTheMarksOnlyOnOk()
    {
        QFETCH(bool, answer);
        installUserPlugin("com.t.confirm.ovPlugin", manifest({action("com.t.confirm", "Confirm")}));
        rebuild();
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->answer = answer;
        tree->setPrompts(prompts);
        QSignalSpy clicked(tree.get(), &OVActionTreeWidget::sigClickUninstallPlugin);
        // The manifest is empty on purpose: the folder name set below identifies the plugin whose
        // marks are to go.
        PluginData plugin(manifest({}));
        plugin.pluginFolderName = "com.t.confirm.ovPlugin";
        tree->displayConfirmationUninstallPluginWindow(plugin);
        QCOMPARE(clicked.count(), answer ? 1 : 0);
        // The declined case runs second on the same plugin and expects the action to be new.
        // Confirming therefore has to delete the mark and not just set it to seen, because a seen
        // mark would survive the rebuild.
        QCOMPARE(tree->newMarks().isNew("com.t.confirm.ovPlugin", "com.t.confirm"), !answer);
    }

    void codeFileBecomesExecutableOnlyInsideItsFolder_data()
    {
        QTest::addColumn<QString>("codePath");
        QTest::addColumn<bool>("executable");
        QTest::newRow("native code inside") << "bin/tool" << true;
        QTest::newRow("script keeps its mode") << "bin/tool.js" << false;
        // From the plugin's own folder this climbs two levels, past the plugins folder, to the
        // file named victim beside it. That file is created below, so it is there to be changed if
        // the path were followed.
        QTest::newRow("path out of the folder") << "../../victim" << false;
    }
    void codeFileBecomesExecutableOnlyInsideItsFolder()
    {
        QFETCH(QString, codePath);
        QFETCH(bool, executable);
        const QString pluginsFolder = Utilities::getOrvanePluginsPath();
        const QString folder = pluginsFolder + "/com.t.code.ovPlugin";
        QDir().mkpath(folder + "/bin");
        const QStringList files = {folder + "/bin/tool", folder + "/bin/tool.js",
                                   QFileInfo(pluginsFolder).dir().absolutePath() + "/victim"};
        for (const QString &path : files) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // Each file starts readable and writable for its owner and nothing more, also when an
            // earlier data row has changed it. An execute bit found later was therefore set by
            // loading the plugin.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QJsonObject plugin = manifest({action("com.t.code", "Code")});
        plugin.insert("CodePath", codePath);
        rebuild();
        tree->loadThirdPartyPluginActions(plugin, pluginsFolder, "com.t.code.ovPlugin");
        const QString target = QFileInfo(folder + '/' + codePath).absoluteFilePath();
        // The execute bit for others is tested, which the starting permissions do not contain. The
        // cast turns the flags into a plain bool for the comparison.
        QCOMPARE(bool(QFile::permissions(target) & QFileDevice::ExeOther), executable);
        // Checked for all three paths: the file outside the folder must not become executable,
        // whichever code path the manifest names.
        QVERIFY(!(QFile::permissions(files.last()) & QFileDevice::ExeOwner));
    }
};

// The test class is defined in a source file and uses Q_OBJECT, so the generated moc code has to
// be included after it in this same file.
ORVANE_TEST_MAIN(TestActionTree)
#include "tst_actiontree.moc"
