/*
 * Drives the download widgets directly, without a network, and checks their percentages,
 * visibility, signals and geometry. Downloads are identified by a key: the button combines the
 * amounts of its keys into one percentage, while the popup holds a DownloadItemList with a row for
 * each. The arithmetic of DownloadProgress is checked by itself as well as through the row texts.
 * Cancel and Clear both take a row away, but only Cancel emits sigCancelDownload. Two tests also
 * save pictures, on which no check depends.
 */
#include "downloaditemlist.h"
#include "downloadprogress.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "testenvironment.h"

#include <QPushButton>
#include <QSignalSpy>

using DownloadProgress::Amount;

// Makes the list type known to Qt's meta-type system, which the data column in ring_data needs.
Q_DECLARE_METATYPE(QList<Amount>)

namespace {
QString shotPath(const QString &name)
{
    return QStringLiteral(DOWNLOAD_SCREENSHOT_DIR "/") + name;
}
}

// The download rows, the ring of the download button and the download list popup.
class TestDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        LanguageUtilities::instance()->setLanguageString("en");
    }

    // The percentage stays within 0 to 100 and is 0 when the total is 0 or less. 2048 of 1024
    // would be 200 and shows as 100; -5 of 1024 would be negative and shows as 0.
    void rowPercent_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("512 of 1024") << 512 << 1024 << "50 %";
        QTest::newRow("nothing yet") << 0 << 1024 << "0 %";
        QTest::newRow("total 0") << 300 << 0 << "0 %";
        QTest::newRow("negative total") << 300 << -1 << "0 %";
        QTest::newRow("more than the total") << 2048 << 1024 << "100 %";
        QTest::newRow("negative received") << -5 << 1024 << "0 %";
    }
    void rowPercent()
    {
        QFETCH(int, received);
        QFETCH(int, total);
        QFETCH(QString, shown);
        DownloadItemList list;
        list.addDownloadItem("k", "Title", "plugin");
        list.updateDownloadProgress("k", received, total);
        QCOMPARE(list.percentText("k"), shown);
        // section takes the part before the space, so "50 %" becomes 50 and one expected text
        // serves both the row and the bare calculation.
        QCOMPARE(DownloadProgress::percent({received, total}), shown.section(' ', 0, 0).toInt());
    }

    // The ring divides the summed received bytes by the summed totals, leaving out entries whose
    // total is 0 or less. {100, 100} and {0, 300} make 100 of 400, so 25, where an average over
    // the items would be 50. In the row with unknown totals only 512 of 1024 counts.
    void ring_data()
    {
        QTest::addColumn<QList<Amount>>("amounts");
        QTest::addColumn<int>("percent");
        QTest::newRow("none") << QList<Amount>{} << 0;
        QTest::newRow("25 % and 75 %") << QList<Amount>{{256, 1024}, {768, 1024}} << 50;
        QTest::newRow("by bytes, not by item") << QList<Amount>{{100, 100}, {0, 300}} << 25;
        QTest::newRow("unknown total adds nothing") << QList<Amount>{{512, 1024}, {700, 0}, {5, -1}} << 50;
        QTest::newRow("only unknown totals") << QList<Amount>{{10, 0}} << 0;
        // The totals add up to 4000000000, above the 2147483647 that a 32-bit int can hold, so the
        // sums need a wider type.
        QTest::newRow("beyond int") << QList<Amount>{{2000000000, 2000000000}, {0, 2000000000}} << 50;
    }
    void ring()
    {
        QFETCH(QList<Amount>, amounts);
        QFETCH(int, percent);
        QCOMPARE(DownloadProgress::overallPercent(amounts), percent);
    }

    // The button sits in a window: shown while something downloads, hidden again when nothing does.
    void buttonShowsWhileSomethingDownloads()
    {
        QWidget toolbar;
        auto *button = new OVDownloadButton(&toolbar);
        QCOMPARE(OVDownloadButton::interfaceDownloadButton.data(), button);
        toolbar.show();
        // Showing a parent also shows children that were not hidden explicitly, so this passes
        // only if the button hid itself beforehand.
        QVERIFY(!button->isVisible());
        // With this policy a layout keeps the place of a hidden widget, so its neighbours do not
        // shift when the button comes and goes.
        QVERIFY(button->sizePolicy().retainSizeWhenHidden());
        button->updateDownloadProgress("a", 25, 100);
        button->updateDownloadProgress("b", 75, 100);
        // 25 + 75 of 100 + 100 is 50 %; once "a" is removed, 75 of 100 remains.
        QCOMPARE(button->progress(), 50);
        QVERIFY(button->isVisible());
        button->grab().scaled(112, 112).save(shotPath("download-ring.png"));
        button->removeDownloadItem("a");
        QCOMPARE(button->progress(), 75);
        button->removeDownloadItem("b");
        QVERIFY(!button->isVisible());
        QCOMPARE(button->downloadCount(), 0);
    }

    void sharedButtonIsMadeOnceAndClearedWhenItGoes()
    {
        // A button left from earlier has to go first, or sharedButton could hand it back instead
        // of making one. Deleting a null pointer does nothing.
        delete OVDownloadButton::interfaceDownloadButton.data();
        OVDownloadButton *shared = OVDownloadButton::sharedButton();
        QVERIFY(shared && !shared->parentWidget());
        QCOMPARE(OVDownloadButton::sharedButton(), shared);
        // Without a place in a toolbar it never becomes a window of its own.
        shared->updateDownloadProgress("a", 1, 2);
        QVERIFY(!shared->isVisible());
        QWidget toolbar;
        toolbar.show();
        shared->setParent(&toolbar);
        // QWidget::setParent leaves a widget hidden, so the button has to show itself when it gets
        // a parent while "a" is still downloading.
        QVERIFY(shared->isVisible());
        delete shared;
        QVERIFY(OVDownloadButton::interfaceDownloadButton.isNull());
    }

    void setSizeFixesTheButton()
    {
        OVDownloadButton button;
        button.setSize(28, 28);
        // Equal minimum and maximum sizes leave a layout no room to stretch or shrink the button.
        QCOMPARE(button.minimumSize(), QSize(28, 28));
        QCOMPARE(button.maximumSize(), QSize(28, 28));
    }

    void cancelSendsTheItemsTexts()
    {
        QWidget window;
        auto *list = new OVDownloadProgressWidget(&window);
        list->addDownloadItem("key-1", "Neon icons", "icons");
        list->addDownloadItem("key-2", "Road plugin", "plugins");
        list->updateDownloadProgress("key-2", 40, 100);
        QSignalSpy cancelled(list, &OVDownloadProgressWidget::sigCancelDownload);
        const QList<QPushButton *> buttons = list->findChildren<QPushButton *>("cancelDownload");
        QCOMPARE(buttons.size(), 2);
        // The last button belongs to the row added last, key-2. Its click sends the key and the
        // title, but not the third text, and removes the row at once.
        buttons.last()->click();
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first(), (QVariantList{"key-2", "Road plugin"}));
        QCOMPARE(list->downloadList()->keys(), QStringList{"key-1"});
    }

    // An ended download says how, and its Clear takes the row away without cancelling anything.
    void endedRowSaysHowAndClears()
    {
        DownloadItemList list;
        list.addDownloadItem("done", "Neon icons", "content.example");
        list.addDownloadItem("broken", "Road plugin", "content.example");
        list.updateDownloadProgress("done", 10, 10);
        QSignalSpy cancelled(&list, &DownloadItemList::sigCancelDownload);
        list.endDownloadItem("done", "Installed", false);
        list.endDownloadItem("broken", "Not installed: the download failed: 404", true);
        // Ending an unknown key adds no row, unlike updateDownloadProgress, which creates one in
        // finishedRowCannotBeCancelled.
        list.endDownloadItem("unknown", "Installed", false);
        QCOMPARE(list.keys(), (QStringList{"done", "broken"}));
        QCOMPARE(list.detailText("broken"), QString("Not installed: the download failed: 404"));
        const QList<QPushButton *> clears = list.findChildren<QPushButton *>("clearDownload");
        QCOMPARE(clears.size(), 2);
        // isHidden asks about the button's own state; isVisible would be false in any case,
        // because the list is never shown.
        for (const QPushButton *button : list.findChildren<QPushButton *>("cancelDownload"))
            QVERIFY(button->isHidden());
        clears.first()->click();
        QCOMPARE(list.keys(), QStringList{"broken"});
        QCOMPARE(cancelled.size(), 0);
    }

    void finishedRowCannotBeCancelled()
    {
        DownloadItemList list;
        // No addDownloadItem comes before this: the update alone makes the row, and received equal
        // to total already counts as finished.
        list.updateDownloadProgress("k", 10, 10);
        QCOMPARE(list.keys(), QStringList{"k"});
        QVERIFY(list.findChild<QPushButton *>("cancelDownload")->isHidden());
    }

    // x asks for the centre of the list and y for its top edge: 914 - 420 / 2 = 704. For 1200 the
    // list would reach from 990 to 1410, beyond the window's width of 1280, so it is pulled back
    // to 1280 - 420 = 860. A -1 in either coordinate leaves the list where move(5, 6) put it.
    void listOpensCentredUnderThePoint_data()
    {
        QTest::addColumn<QPoint>("asked");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("under the button") << QPoint(914, 39) << QRect(704, 39, 420, 220);
        QTest::newRow("x not given") << QPoint(-1, 39) << QRect(5, 6, 420, 220);
        QTest::newRow("y not given") << QPoint(914, -1) << QRect(5, 6, 420, 220);
        QTest::newRow("near the right edge") << QPoint(1200, 39) << QRect(860, 39, 420, 220);
    }
    void listOpensCentredUnderThePoint()
    {
        QFETCH(QPoint, asked);
        QFETCH(QRect, shown);
        QWidget window;
        window.resize(1280, 800);
        auto *list = new OVDownloadProgressWidget(&window);
        list->move(5, 6);
        window.show();
        // The rows cover three states for the picture: half done, total unknown, and ended with an
        // error.
        list->addDownloadItem("key-1", "Neon icons", "icons");
        list->updateDownloadProgress("key-1", 512, 1024);
        list->addDownloadItem("key-2", "Road plugin", "plugins");
        list->updateDownloadProgress("key-2", 0, 0);
        list->addDownloadItem("key-3", "Broken pack", "content.example");
        list->endDownloadItem("key-3", "Not installed: the download failed: 404", true);
        list->showDownloadProgressWidget(asked.x(), asked.y());
        QVERIFY(list->isVisible());
        QCOMPARE(list->geometry(), shown);
        if (asked == QPoint(914, 39)) {
            QCOMPARE(list->x() + list->width() / 2, 914);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            list->grab().save(shotPath("download-list.png"));
        }
    }

    // A press elsewhere in the window puts the list away, as a menu goes.
    void pressOutsideHidesTheList()
    {
        QWidget window;
        window.resize(1000, 600);
        auto *list = new OVDownloadProgressWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->showDownloadProgressWidget(500, 40);
        // The press inside comes first and must leave the list open; otherwise the check after the
        // next press would not show that only outside presses hide it.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(list->isVisible());
        // This press goes to the window and not to the list, so the list has to notice events that
        // are not its own.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 500));
        QVERIFY(!list->isVisible());
    }
};

ORVANE_TEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
