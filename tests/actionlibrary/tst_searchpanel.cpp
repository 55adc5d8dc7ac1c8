/*
 * Drives the search panel and the action tree directly and reads back their state and signals. A
 * function ending in _data fills a table, and the test of the same name runs once per row, taking
 * its values with QFETCH. Tests build their own widgets, so tabs and signal counts start fresh,
 * while the current device, installed plugins and language outlive them and are set by the tests
 * that need them. The tree tests hand the panel to the tree, fill the tree's state map, then flip
 * the visibility switch or force a paint to have the states applied.
 */
#include "actiontreeroles.h"
#include "imagebtnbox.h"
#include "languageutilities.h"
#include "libraryfixture.h"
#include "ovactiontreewidget.h"
#include "ovcontrollerbutton.h"
#include "ovcontrollerselectioninterface.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovsearchbox.h"
#include "ovsearchwidget.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QLabel>
#include <QSignalSpy>

using namespace ActionTreeRoles;
using Tab = OVControllerSelectionInterface::Tab;

// The search panel: controller tabs per model, the search box's signals and the visibility switch
// with the tick boxes the row painter applies.
class TestSearchPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LibraryFixture::prepare();
    }

    // The shown column lists the tabs expected to be visible; a tab left out must be hidden.
    // Orvane[Drunel] is the one row without the keypad tab, so its current tab is SecondaryScreen.
    // Hulmet, which no list holds, falls back to the keypad alone.
    void tabsForAModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("current");
        QTest::newRow("keypad-only model") << "TavrikV3" << QList<int>{Tab::Keypad} << "Keypad";
        QTest::newRow("information model") << "SturvelKN" << QList<int>{Tab::Keypad, Tab::Information} << "Keypad";
        QTest::newRow("knob model") << "Qeltra-Luntra" << QList<int>{Tab::Keypad, Tab::Knob} << "Keypad";
        QTest::newRow("secondary screen") << "Orvane[Drunel]" << QList<int>{Tab::SecondaryScreen} << "SecondaryScreen";
        QTest::newRow("card strip") << "Tovrin75" << QList<int>{Tab::Keypad, Tab::Card} << "Keypad";
        QTest::newRow("model in no list") << "Hulmet" << QList<int>{Tab::Keypad} << "Keypad";
    }
    void tabsForAModel()
    {
        QFETCH(QString, model);
        QFETCH(QList<int>, shown);
        QFETCH(QString, current);
        OVSearchWidget panel(nullptr, true);
        // Attached before the device is set, so anything emitted during construction stays out of
        // the count.
        QSignalSpy changed(&panel, &OVSearchWidget::sigControllerChanged);
        panel.onCurrentDeviceChanged(model);
        // Checks both directions: SturvelKN fails if Information is missing and also if Knob shows
        // up.
        for (int tab = 0; tab < Tab::TabCount; ++tab)
            QCOMPARE(!panel.controllerTabs()->isTabHidden(Tab(tab)), shown.contains(tab));
        QCOMPARE(panel.getCurrentController(), current);
        QCOMPARE(changed.count(), 1);
        // The same model again announces the current tab once more.
        panel.onCurrentDeviceChanged(model);
        QCOMPARE(changed.count(), 2);
    }

    // A model in no list shows the same tabs whatever device was shown before it, with the keypad
    // tab current.
    void tabsDoNotFollowTheDeviceBefore_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("keypad-only model") << "TavrikV3";
        QTest::newRow("information model") << "SturvelKN";
        QTest::newRow("knob model") << "Qeltra-Luntra";
        QTest::newRow("secondary screen") << "Orvane[Drunel]";
        QTest::newRow("card strip") << "Tovrin75";
    }
    void tabsDoNotFollowTheDeviceBefore()
    {
        QFETCH(QString, before);
        OVSearchWidget panel(nullptr, true);
        OVControllerSelectionInterface *tabs = panel.controllerTabs();
        panel.onCurrentDeviceChanged(before);
        // Leaves the last visible tab current, the state the change to Hulmet must not keep. For
        // Orvane[Drunel] that is SecondaryScreen; for TavrikV3, which shows one tab, it is the
        // keypad itself.
        for (int tab = Tab::TabCount - 1; tab >= 0; --tab) {
            if (!tabs->isTabHidden(Tab(tab))) {
                tabs->tab(Tab(tab))->click();
                break;
            }
        }
        panel.onCurrentDeviceChanged("Hulmet");
        for (int tab = 0; tab < Tab::TabCount; ++tab)
            QCOMPARE(tabs->isTabHidden(Tab(tab)), tab != Tab::Keypad);
        // The look and the current tab's name are separate states, so both are checked.
        QVERIFY(tabs->tab(Tab::Keypad)->isOnClickStyles());
        QCOMPARE(panel.getCurrentController(), QString("Keypad"));
    }

    void clickingTheCurrentTabAnnouncesNothing()
    {
        OVControllerSelectionInterface tabs(nullptr);
        QSignalSpy changed(&tabs, &OVControllerSelectionInterface::sigControllerChanged);
        QCOMPARE(tabs.getCurrentController(), QString("Keypad"));
        // The first click moves the current tab from Keypad to Knob and emits; the second finds
        // Knob already current, so the count stays at 1.
        tabs.tab(Tab::Knob)->click();
        tabs.tab(Tab::Knob)->click();
        QCOMPARE(changed.count(), 1);
        QVERIFY(tabs.tab(Tab::Knob)->isOnClickStyles());
        tabs.onclickController("Theme");
        tabs.tab(Tab::Card)->click();
        // After the click on Card the getter is expected to answer Keypad, while the signal
        // carries Card. takeLast() reads the newest signal, so whatever the Theme call emitted
        // does not matter.
        QCOMPARE(tabs.getCurrentController(), QString("Keypad"));
        QCOMPARE(changed.takeLast().first().toString(), QString("Card"));
    }

    // The tabs by name: hidden one at a time or as a row; the look cleared without a new current
    // tab, so a click on that tab announces nothing; a picture shown only when it loads.
    void tabsByName()
    {
        OVSearchWidget panel(nullptr, true);
        OVControllerSelectionInterface *tabs = panel.controllerTabs();
        tabs->setKnobControllerHidden(true);
        QVERIFY(tabs->isKnobControllerHidden());
        panel.setControllerHidden("Knob", false);
        QVERIFY(!tabs->isKnobControllerHidden());
        // Card differs from Knob: after the request to hide it by name, its hidden state is still
        // expected to read false.
        panel.setControllerHidden("Card", true);
        QVERIFY(!tabs->isCardControllerHidden());
        panel.setControllerInterfaceHidden(true);
        // isHidden() reads the row's own flag; isVisible() would be false anyway, because the
        // panel is never shown in this test.
        QVERIFY(tabs->isHidden());

        QSignalSpy changed(tabs, &OVControllerSelectionInterface::sigControllerChanged);
        tabs->onClickInformationController();
        QCOMPARE(changed.count(), 1);
        tabs->hideAllController();
        QVERIFY(!tabs->tab(Tab::Information)->isOnClickStyles());
        tabs->tab(Tab::Information)->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tabs->getCurrentController(), QString("Information"));

        OVControllerButton *knob = tabs->tab(Tab::Knob);
        knob->setDisplayIcon(":/images/CategoryIcon/orvane.png");
        QVERIFY(!knob->displayIcon().isNull());
        // A path that does not load clears the picture set before it rather than leaving the old
        // one.
        knob->setDisplayIcon("/no/such/picture.png");
        QVERIFY(knob->displayIcon().isNull());
    }

    // Four tabs side by side in the panel's width: every tab shows its whole text, wrapped or smaller
    // where it must be, in English and in Chinese.
    void tabTextsFitTheirTabs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "zh_CN";
    }
    void tabTextsFitTheirTabs()
    {
        QFETCH(QString, language);
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString(language);
        OVSearchWidget panel(nullptr, true);
        for (int tab = 0; tab < Tab::TabCount; ++tab)
            panel.controllerTabs()->setTabHidden(Tab(tab), tab == Tab::Theme || tab == Tab::Card);
        panel.setFixedWidth(260);
        panel.show();
        // The measurements below need the sizes the layout gives once the window is shown at its
        // fixed width.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        OVControllerSelectionInterface *tabs = panel.controllerTabs();
        int shown = 0;
        for (int which = 0; which < Tab::TabCount; ++which) {
            OVControllerButton *tab = tabs->tab(Tab(which));
            if (tabs->isTabHidden(Tab(which)))
                continue;
            ++shown;
            // The label is found by its text. If none matches, the pointer stays null and QVERIFY
            // ends the test before it is used.
            QLabel *text = nullptr;
            for (QLabel *label : tab->findChildren<QLabel *>())
                if (label->text() == tab->displayText())
                    text = label;
            QVERIFY(text);
            const QString name = tab->displayText();
            // heightForWidth() gives the height the wrapped text needs at the label's width.
            // bottom() is top + height - 1, so a label filling a 40-pixel tab from 0 ends at 39
            // and passes.
            QVERIFY2(text->heightForWidth(text->width()) <= text->height() && text->geometry().bottom() < tab->height(),
                     qPrintable(QString("%1: %2 high in %3").arg(name).arg(text->heightForWidth(text->width())).arg(text->height())));
            // Wrapping at spaces cannot help a single word that is too wide, so the words are
            // measured one by one; a name without spaces is measured whole.
            for (const QString &word : name.split(' '))
                QVERIFY2(QFontMetrics(text->font()).horizontalAdvance(word) <= text->width(),
                         qPrintable(QString("%1 in %2").arg(word).arg(text->width())));
        }
        // Theme and Card were hidden above; the count proves that the four other tabs were really
        // measured and not skipped.
        QCOMPARE(shown, 4);
        LanguageUtilities::instance()->setLanguageString("en");
    }

    void searchBoxAnnouncesTextAndItsEnd()
    {
        OVSearchWidget panel(nullptr, true);
        QSignalSpy content(&panel, &OVSearchWidget::sigSearchContentChanged);
        QSignalSpy cancel(&panel, &OVSearchWidget::sigCancelSearch);
        QTest::keyClicks(panel.searchBox(), "H");
        QCOMPARE(content.count(), 1);
        panel.clearSearchInput();
        QCOMPARE(cancel.count(), 1);
        // Clearing a box that is already empty still announces the end of the search.
        panel.clearSearchInput();
        QCOMPARE(cancel.count(), 2);
    }

    // Unticking one action and switching the mode off hides it and stores it for the model.
    void visibilitySwitchHidesUntickedActionsAndStoresThem()
    {
        // The states are stored under the current model, so this name must match the one read back
        // at the end.
        Utilities::saveCurrentDevice("TavrikV3");
        LibraryFixture::installUserPlugin("com.t.vis.ovPlugin",
                                          LibraryFixture::manifest({LibraryFixture::action("com.t.vis.a", "Keep"),
                                                                    LibraryFixture::action("com.t.vis.b", "Drop")},
                                                                   "Visibility"));
        OVSearchWidget panel(nullptr, true);
        OVActionTreeWidget tree(nullptr, &panel);
        tree.setCurrentController("Keypad");
        tree.actionStateMap = tree.traverseAllItemsNonRecursive();
        QTreeWidgetItem *category = LibraryFixture::categoryOfPlugin(&tree, "com.t.vis.ovPlugin");
        const QString group = "com.t.vis.ovPlugin";
        // The switch goes on first so that turning it off is a real change, which is what hides
        // and stores.
        panel.visibilitySwitch()->setChecked(true);
        QCOMPARE(panel.visibilitySwitch()->isChecked(), true);
        // The map goes from plugin folder to action name to state, and 1 means unticked. Keep is
        // left as the traversal found it and must stay visible. The rows follow the manifest:
        // child 0 is Keep, child 1 is Drop.
        tree.actionStateMap[group]["Drop"] = 1;
        panel.visibilitySwitch()->setChecked(false);
        QVERIFY(category->child(1)->isHidden());
        QVERIFY(!category->child(0)->isHidden());
        QCOMPARE(Utilities::loadCurrentActionState("TavrikV3").value(group).value("Drop"), 1);
    }

    // dx and dy are pixel offsets from the point the test takes as the box's centre. Columns -6 to
    // 8 count as inside, while -7 and 9 do not. The action starts at 0, so an expected 1 means the
    // click was applied.
    void tickBoxClicksAreAppliedInsideTheBoxOnly_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("state");
        QTest::newRow("left edge is outside") << -7 << 0 << 0;
        QTest::newRow("one pixel in from the left") << -6 << 0 << 1;
        QTest::newRow("right edge is outside") << 9 << 0 << 0;
        QTest::newRow("one pixel in from the right") << 8 << 0 << 1;
        QTest::newRow("bottom edge is outside") << 0 << 9 << 0;
    }
    void tickBoxClicksAreAppliedInsideTheBoxOnly()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, state);
        Utilities::saveCurrentDevice("TavrikV3");
        LibraryFixture::installUserPlugin("com.t.tick.ovPlugin",
                                          LibraryFixture::manifest({LibraryFixture::action("com.t.tick", "Tick")}, "Ticks"));
        OVSearchWidget panel(nullptr, true);
        OVActionTreeWidget tree(nullptr, &panel);
        // Tall enough to give the row room in the viewport; the click is applied while its row is
        // painted, so a row out of view would never take it.
        tree.resize(260, 2000);
        tree.setCurrentController("Keypad");
        tree.actionStateMap = tree.traverseAllItemsNonRecursive();
        tree.actionStateMap["com.t.tick.ovPlugin"]["Tick"] = 0;
        panel.visibilitySwitch()->setChecked(true);
        QTreeWidgetItem *category = LibraryFixture::categoryOfPlugin(&tree, "com.t.tick.ovPlugin");
        // A row under a collapsed category has no valid rectangle to measure.
        category->setExpanded(true);
        tree.show();
        QTreeWidgetItem *row = category->child(0);
        // visualItemRect() answers in viewport coordinates, so scrolling has to come before
        // measuring.
        tree.scrollToItem(row);
        const QRect rect = tree.visualItemRect(row);
        // The centre lies 26 pixels right of the row's left edge and halfway down. A row with left
        // 20, top 100 and bottom 139 gives (46, 119); dx -6 then clicks at x 40 and toggles, dx -7
        // at x 39 does not.
        const int cx = rect.left() + 26;
        const int cy = (rect.top() + rect.bottom()) / 2;
        // Stands in for a mouse click: the painter finds the action by name and tests the position
        // against its box. grab() forces the paint that does this.
        tree.lastClickedName = "Tick";
        tree.lastClickPosition = QPoint(cx + dx, cy + dy);
        tree.viewport()->grab();
        QCOMPARE(tree.actionStateMap.value("com.t.tick.ovPlugin").value("Tick"), state);
        // Applied once: painting again does not toggle back.
        tree.viewport()->grab();
        QCOMPARE(tree.actionStateMap.value("com.t.tick.ovPlugin").value("Tick"), state);
    }
};

ORVANE_TEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
