#include "collapsebutton.h"
#include "fetchermanager.h"
#include "imagelabel.h"
#include "linksservicefixture.h"
#include "middlemenu.h"
#include "middlemenugroup.h"
#include "middlemenuitem.h"
#include "middlemenulabel.h"
#include "plaskirnavigation.h"
#include "plaskirnavigationmenu.h"
#include "plaskirnavigationpagecontainer.h"
#include "plaskirtutorialpage.h"
#include "testenvironment.h"

#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedLayout>

#include <algorithm>

class TestNavigationWindow : public QObject
{
    Q_OBJECT

private:
    LinksServiceFixture m_service;

    // The page's tiles, row by row from the top, left to right within a row.
    static QList<QList<QRect>> tileRows(QWidget *page)
    {
        QList<QRect> rects;
        for (ImageLabel *tile : page->findChildren<ImageLabel *>()) {
            if (tile->isVisible())
                rects << QRect(tile->mapTo(page, QPoint(0, 0)), tile->size());
        }
        std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        QList<QList<QRect>> rows;
        for (const QRect &rect : rects) {
            if (rows.isEmpty() || rows.last().first().y() != rect.y())
                rows.append(QList<QRect>());
            rows.last().append(rect);
        }
        return rows;
    }

    static QStringList tileLinks(QWidget *page)
    {
        QList<ImageLabel *> tiles = page->findChildren<ImageLabel *>();
        std::sort(tiles.begin(), tiles.end(), [page](ImageLabel *a, ImageLabel *b) {
            const QPoint pa = a->mapTo(page, QPoint(0, 0));
            const QPoint pb = b->mapTo(page, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList links;
        for (ImageLabel *tile : tiles)
            links << tile->link();
        return links;
    }

    static void screenshot(QWidget *window, const QString &name)
    {
        QTest::qWait(100);
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        QVERIFY(shot.save(QStringLiteral(NAVIGATION_SCREENSHOT_DIR "/") + name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs an X server (run under xvfb-run)");
        QVERIFY(m_service.listen());
        m_service.setDiscoveryAnswer(LinksServiceFixture::fixture("discovery.json"));
        m_service.setTutorialAnswer(LinksServiceFixture::fixture("manual.json"));
    }

    void showsDiscoveryAndTutorialPages()
    {
        QSignalSpy tutorialReady(FetcherManager::instance().get(), &FetcherManager::tutorialReady);
        QPointer<PlaskirNavigation> window = new PlaskirNavigation(100, 100, 1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString("Discover"));
        QCOMPARE(window->geometry(), QRect(100, 100, 1200, 800));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(tutorialReady.wait(20000));
        QTest::qWait(200);

        // Discovery: 2 cards side by side, then 3 columns; the last row keeps the column width.
        QStackedLayout *pages = window->pageContainer()->pageStack();
        QCOMPARE(pages->currentIndex(), 0);
        const QList<QList<QRect>> rows = tileRows(pages->widget(0));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].size(), 2);
        QCOMPARE(rows[1].size(), 3);
        QCOMPARE(rows[2].size(), 2);
        QCOMPARE(rows[0][0].width(), rows[0][1].width());
        QVERIFY(rows[1][0].width() < rows[0][0].width());
        for (int column = 0; column < 2; ++column)
            QCOMPARE(rows[2][column], rows[1][column].translated(0, rows[2][0].y() - rows[1][0].y()));
        for (const QList<QRect> &row : rows) {
            for (const QRect &tile : row)
                QCOMPARE(tile.height(), 9 * tile.width() / 16);
        }
        screenshot(window, "discover.png");

        // Tutorial: categories and topics in key order, one content page per entry after the overview.
        QTest::mouseClick(window->menu()->tutorialBtn(), Qt::LeftButton);
        QCOMPARE(pages->currentIndex(), 1);
        auto *tutorialPage = dynamic_cast<PlaskirTutorialPage *>(pages->widget(1));
        QVERIFY(tutorialPage);
        MiddleMenuGroup *group = tutorialPage->middleMenu()->menuGroup();
        QStringList titles;
        for (MiddleMenuItem *item : group->middleMenuItems())
            titles << item->realLabel()->text();
        QCOMPARE(titles, (QStringList{"A", "a1", "a2", "B", "b1"}));
        QStackedLayout *contentPages = tutorialPage->pageStack();
        QCOMPARE(contentPages->count(), 6);
        QCOMPARE(tileLinks(contentPages->widget(0)).size(), 4);
        QTest::qWait(100);
        screenshot(window, "tutorial.png");

        QTest::mouseClick(group->middleMenuItems().at(0)->realLabel(), Qt::LeftButton);
        QCOMPARE(contentPages->currentIndex(), 1);
        // Pictures downloaded in this run come in the order they completed.
        QStringList categoryLinks = tileLinks(contentPages->widget(1));
        categoryLinks.sort();
        QCOMPARE(categoryLinks,
                 (QStringList{"https://example.invalid/a1/1", "https://example.invalid/a1/2",
                              "https://example.invalid/a2/1"}));
        QTest::mouseClick(group->middleMenuItems().at(4)->realLabel(), Qt::LeftButton);
        QCOMPARE(contentPages->currentIndex(), 5);

        // Folding leaves the button and the spacing on either side; unfolding opens up to 240.
        MiddleMenu *menu = tutorialPage->middleMenu();
        QTest::mouseClick(menu->toggleBtn(), Qt::LeftButton);
        QVERIFY(group->isHidden());
        QTRY_COMPARE(menu->width(), menu->toggleBtn()->width() + 2 * menu->menuSpacing());
        screenshot(window, "tutorial-folded.png");
        QTest::mouseClick(menu->toggleBtn(), Qt::LeftButton);
        QVERIFY(!group->isHidden());
        QTRY_COMPARE(menu->maximumWidth(), 240);

        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void closingDuringAFetchEndsCleanly()
    {
        QDir(TestEnvironment::instance().appData() + "/PlaskirPage").removeRecursively();
        m_service.setSilent(true);
        m_service.clearRequests();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NAVIGATION_DEMO), {"1500"});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestTargets().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 15000);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!errors.contains("QThread"), qPrintable(errors));
        QVERIFY2(!errors.contains("QObject"), qPrintable(errors));
        m_service.setSilent(false);
    }
};

ORVANE_TEST_MAIN(TestNavigationWindow)
#include "tst_navigationwindow.moc"
