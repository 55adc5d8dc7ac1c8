/*
 * Checks which address the library tree takes from a plugin's or action's JSON, the geometry of
 * the tutorial button, and what a click on it opens. The http and https handlers are turned to one
 * recorder for the whole run, so an opened page shows up as a recorded URL. That record is shared
 * by the tests and is cleared before each of them. The tests build their own search box and tree,
 * while the geometry check needs no widget at all.
 */
#include "actiontreeroles.h"
#include "libraryfixture.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovsearchwidget.h"
#include "testenvironment.h"
#include "urlrecorder.h"

#include <QDesktopServices>
#include <QTreeWidgetItem>

using namespace ActionTreeRoles;

// The tutorials of the action library: which addresses rows name, where a row's button is, what
// a click on it opens.
class TestLibraryTutorials : public QObject
{
    Q_OBJECT

    UrlRecorder m_browser;

private slots:
    void initTestCase()
    {
        LibraryFixture::prepare();
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
    }

    // The handlers are taken back while the recorder, a member of this object, still exists, so
    // none is left pointing at a destroyed one.
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Qt Test calls this before every test function and data row, so a URL recorded by one cannot
    // satisfy or spoil the next.
    void init() { m_browser.clear(); }

    void tutorialAddresses_data()
    {
        QTest::addColumn<QJsonObject>("description");
        QTest::addColumn<QString>("address");
        QTest::newRow("only TutorialUrl") << QJsonObject{{"Tutorial", ""}, {"TutorialURL", ""}, {"TutorialUrl", "c"}}
                                          << "c";
        QTest::newRow("Tutorial wins") << QJsonObject{{"Tutorial", "a"}, {"TutorialURL", "b"}, {"TutorialUrl", "c"}}
                                       << "a";
        // JSON keys are case-sensitive, so these are two separate entries; with "b" and "c" both
        // given, the address is "b".
        QTest::newRow("TutorialURL before TutorialUrl") << QJsonObject{{"TutorialURL", "b"}, {"TutorialUrl", "c"}}
                                                        << "b";
        QTest::newRow("none") << QJsonObject{{"SupportTutorial", true}} << "";
    }

    void tutorialAddresses()
    {
        QFETCH(QJsonObject, description);
        QFETCH(QString, address);
        OVSearchWidget search(nullptr, true);
        OVActionTreeWidget tree(nullptr, &search);
        QCOMPARE(tree.tutorialUrlForPlugin(description), address);
        QCOMPARE(tree.tutorialUrlForAction(description), address);
    }

    void buttonRect_data()
    {
        QTest::addColumn<bool>("dot");
        QTest::addColumn<QRect>("button");
        QTest::newRow("no new mark") << false << QRect(211, 7, 20, 20);
        QTest::newRow("beside the new mark") << true << QRect(191, 7, 20, 20);
    }

    void buttonRect()
    {
        QFETCH(bool, dot);
        QFETCH(QRect, button);
        // QRect built from two points includes both corners, so the row is 260 by 36 pixels. The
        // button covers x 211 to 230, and the new mark moves it 20 pixels left, to 191.
        QCOMPARE(OVActionTreeWidget::actionTutorialButtonRect(QRect(QPoint(0, 0), QPoint(259, 35)), dot), button);
    }

    // Rows that say nothing of a tutorial have none; in an edition without a page of its own the
    // fallback opens nothing.
    void rowsWithoutTutorialOpenNothing()
    {
        OVSearchWidget search(nullptr, true);
        OVActionTreeWidget tree(nullptr, &search);
        QVERIFY(!tree.treeItemSupportsTutorial(nullptr));
        QTreeWidgetItem plain;
        plain.setData(0, ActionJsonRole, QJsonObject{{"UUID", "com.test.plain"}});
        QVERIFY(!tree.treeItemSupportsTutorial(&plain));
        tree.openItemTutorial(&plain);
        QTreeWidgetItem described;
        described.setData(0, ActionJsonRole, QJsonObject{{"UUID", "com.test.described"}, {"SupportTutorial", true}});
        QVERIFY(tree.treeItemSupportsTutorial(&described));
        tree.openItemTutorial(&described);
        tree.openTutorialFallback("com.test.described");
        // That the fallback opens nothing is expected of the edition with this UUID, so the
        // edition is pinned before the record is checked.
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("HEMBRAST"));
        QVERIFY(m_browser.urls().isEmpty());
    }

    // A click on a category's tutorial button opens its page in the browser; the row stays closed.
    void buttonClickOpensTheTutorial()
    {
        OVSearchWidget search(nullptr, true);
        OVActionTreeWidget tree(nullptr, &search);
        tree.resize(260, 600);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem *category = tree.topLevelItem(0);
        QVERIFY(category && tree.treeItemSupportsTutorial(category));
        const QString address = category->data(0, TutorialRole).toJsonObject().value("Tutorial").toString();
        QVERIFY(address.startsWith("https://"));
        // Taken before the click, because a click on a category row could also toggle it; the
        // button must not.
        const bool expanded = category->isExpanded();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.tutorialButtonRect(category).center());
        // The whole list is compared, so a page opened twice fails as well as one never opened.
        QTRY_COMPARE(m_browser.urls(), QList<QUrl>{QUrl(address)});
        QCOMPARE(category->isExpanded(), expanded);
    }
};

ORVANE_TEST_MAIN(TestLibraryTutorials)
#include "tst_librarytutorials.moc"
