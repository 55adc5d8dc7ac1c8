/*
 * Builds the right toolbar on its own and checks it against a cache file on disk, plain
 * coordinates and simulated clicks. The notification marker is taken from the file while the
 * toolbar is constructed, so a test that needs a cache writes it first. The download button
 * belongs to the process rather than to a toolbar: each toolbar built takes it over as a child.
 * That is why the later tests look at its parent, its progress and its visibility.
 */
#include "languageutilities.h"
#include "notificationcache.h"
#include "ovcoreconfiguration.h"
#include "ovdownloadbutton.h"
#include "ovnotificationbutton.h"
#include "ovtoolbarrightwidget.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>

#include <unistd.h>

// The right toolbar's download and notification buttons: the unread marker read from the cache at
// construction, where the download list is asked for, and the one download button of the process.
class TestToolbarPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
    }

    void init()
    {
        // Qt Test calls this before each data row as well, so a file written by one row can't
        // reach the next. Removing a missing file just returns false, which is ignored.
        QFile::remove(NotificationCache::defaultPath());
    }

    void unreadMarkerFromTheCache_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file
        QTest::addColumn<bool>("marker");
        // Only the presence of an element decides: one or two give the same marker, and every way
        // of having none gives no marker.
        QTest::newRow("no file") << QByteArray("-") << false;
        QTest::newRow("empty array") << QByteArray(R"({"notifications": []})") << false;
        QTest::newRow("one element") << QByteArray(R"({"notifications": [{"id": "a"}]})") << true;
        QTest::newRow("two elements") << QByteArray(R"({"notifications": [{"id": "a"}, {"id": "b"}]})") << true;
        // This array does hold an element, so the row would fail if the key's name were not looked
        // at.
        QTest::newRow("no key") << QByteArray(R"({"other": [1]})") << false;
        // The closing bracket and brace are left out. The id is there in the text, but the JSON
        // doesn't parse, so the marker stays off.
        QTest::newRow("unparsable") << QByteArray(R"({"notifications": [{"id": "a"})") << false;
    }
    void unreadMarkerFromTheCache()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, marker);
        if (content != "-")
            writeFile(NotificationCache::defaultPath(), content);
        OVToolbarRightWidget toolbar;
        QCOMPARE(toolbar.notificationButton()->hasUnreadMarker(), marker);
        // Reading never changes the file, an unparsable one included.
        if (content != "-")
            QCOMPARE(readFile(NotificationCache::defaultPath()), content);
        // Flips whatever the cache gave, so the rows between them cover both directions: "no file"
        // goes from off to on, "one element" from on to off.
        toolbar.updateNotificationButtonState(!marker);
        QCOMPARE(toolbar.notificationButton()->hasUnreadMarker(), !marker);
    }

    void unreadableCacheLeavesTheButtonAsMade()
    {
        // Root passes over permission bits, so the file would be read after all and the marker
        // would show.
        if (geteuid() == 0)
            QSKIP("root opens every file");
        // One element would switch the marker on if it could be read, so a missing marker proves
        // that the read failed.
        writeFile(NotificationCache::defaultPath(), R"({"notifications": [{"id": "a"}]})");
        QFile::setPermissions(NotificationCache::defaultPath(), QFile::WriteOwner);
        OVToolbarRightWidget toolbar;
        // Restored before the check, because a failing QVERIFY returns at once and would leave the
        // file unreadable.
        QFile::setPermissions(NotificationCache::defaultPath(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!toolbar.notificationButton()->hasUnreadMarker());
    }

    void downloadListPosition_data()
    {
        QTest::addColumn<QPoint>("toolbar");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QPoint>("asked");
        // The point is the middle of the button's bottom edge, moved by the toolbar's position: x
        // is 800 + 100 + 28 / 2 = 914, y is 0 + 11 + 28 = 39.
        QTest::newRow("toolbar at (800, 0), button at (100, 11)") << QPoint(800, 0) << QRect(100, 11, 28, 28) << QPoint(914, 39);
        QTest::newRow("width 29 gives half 14") << QPoint(800, 0) << QRect(100, 11, 29, 28) << QPoint(914, 39);
        // Both toolbar offsets count here: 10 + 4 + 15 = 29 and 20 + 5 + 10 = 35.
        QTest::newRow("toolbar lower down") << QPoint(10, 20) << QRect(4, 5, 30, 10) << QPoint(29, 35);
    }
    void downloadListPosition()
    {
        QFETCH(QPoint, toolbar);
        QFETCH(QRect, button);
        QFETCH(QPoint, asked);
        QCOMPARE(OVToolbarRightWidget::downloadListPosition(toolbar, button), asked);
    }

    // A click on the shown download button asks for the list under it; a click on the bell for the panel.
    void buttonsAskForTheirPanels()
    {
        QWidget window;
        window.resize(1200, 100);
        auto *toolbar = new OVToolbarRightWidget(&window);
        toolbar->setGeometry(800, 0, 300, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The button is hidden while there is no download, so one is reported before the click.
        toolbar->downloadButton()->updateDownloadProgress("a", 1, 4);
        QSignalSpy listAsked(toolbar, &OVToolbarRightWidget::sigShowdownloadprogressWidget);
        QSignalSpy panelAsked(toolbar, &OVToolbarRightWidget::sigShowNotificationWidget);
        QTest::mouseClick(toolbar->downloadButton(), Qt::LeftButton);
        QCOMPARE(listAsked.size(), 1);
        const QRect button = toolbar->downloadButton()->geometry();
        // The 800 is the toolbar's left edge set above. Its top is 0, so y needs no such term.
        QCOMPARE(listAsked.first(), (QVariantList{800 + button.x() + button.width() / 2, button.y() + button.height()}));
        QVERIFY(toolbar->downloadButton()->hasFocus());
        QTest::mouseClick(toolbar->notificationButton(), Qt::LeftButton);
        QCOMPARE(panelAsked.size(), 1);
        QVERIFY(toolbar->notificationButton()->hasFocus());
    }

    void toolbarBuiltAfterTheButtonReusesIt()
    {
        // Asked for while no toolbar exists, so the button starts without a parent.
        OVDownloadButton *shared = OVDownloadButton::sharedButton();
        QVERIFY(!shared->parentWidget());
        OVToolbarRightWidget toolbar;
        QCOMPARE(toolbar.downloadButton(), shared);
        QCOMPARE(shared->parentWidget(), &toolbar);
        QCOMPARE(shared->size(), QSize(28, 28));
        OVToolbarRightWidget second;
        QCOMPARE(second.downloadButton(), shared);
        // A widget has one parent at a time, so the sum is 1 whichever toolbar holds the button; a
        // second instance would make it 2.
        QCOMPARE(toolbar.findChildren<OVDownloadButton *>().size() + second.findChildren<OVDownloadButton *>().size(), 1);
    }

    // The ring sums both downloads; the hidden button keeps its place, so the portal button stays.
    void hiddenDownloadButtonKeepsItsPlace()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *toolbar = new OVToolbarRightWidget(&window);
        layout->addWidget(toolbar);
        window.resize(400, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OVDownloadButton *button = toolbar->downloadButton();
        // Taken while the download button is still hidden, as the position to compare with after
        // showing and after hiding it.
        const int portal = toolbar->portalButton()->x();
        QVERIFY(!button->isVisible());
        button->updateDownloadProgress("a", 256, 1024);
        button->updateDownloadProgress("b", 768, 1024);
        // 256 + 768 of 1024 + 1024 is 1024 of 2048, hence 50.
        QCOMPARE(button->progress(), 50);
        QVERIFY(button->isVisible());
        // Layout changes are carried out by posted events. Without this, x() would still be the
        // old value and the comparison would pass even if the portal button were about to move.
        QCoreApplication::processEvents();
        QCOMPARE(toolbar->portalButton()->x(), portal);
        button->removeDownloadItem("a");
        button->removeDownloadItem("b");
        QVERIFY(!button->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(toolbar->portalButton()->x(), portal);
    }
};

ORVANE_TEST_MAIN(TestToolbarPanels)
#include "tst_toolbarpanels.moc"
