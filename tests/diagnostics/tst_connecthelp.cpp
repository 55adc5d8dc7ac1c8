/*
 * Drives the one shared wizard object by clicking its buttons, found by object name, and reads
 * back its page text, visible buttons, files and opened addresses. Since every case works on the
 * same instance, cleanup closes it and empties the URL recorder, and each case sets the edition it
 * needs before it relies on one. File and mail addresses go to the recorder from initTestCase on,
 * so they can be compared as text. The report's run stamp is fixed there too, which makes the
 * report's file name predictable.
 */
#include "inspectionreport.h"
#include "ovconnecthelptipswidget.h"
#include "testenvironment.h"
#include "testtime.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

// The troubleshooting wizard: its pages by edition, the report Detect Device writes, the folder and
// the support address it opens, and its check box.
class TestConnectHelp : public QObject
{
    Q_OBJECT

private:
    UrlRecorder m_opened;

    static OVConnectHelpTipsWidget *wizard() { return OVConnectHelpTipsWidget::instance(); }

    static QPushButton *button(const char *name) { return wizard()->findChild<QPushButton *>(QLatin1String(name)); }

    // Lists the visible buttons in the fixed order of this array, not in layout order, so expected
    // lists must follow it too. Visibility is asked relative to the wizard, so the answer does not
    // depend on the wizard itself being on screen. The four letters "help" are cut off:
    // "helpOpenFolder" becomes "OpenFolder".
    static QStringList shownButtons()
    {
        QStringList names;
        for (const char *name : {"helpCancel", "helpEnter", "helpProblemResolved", "helpProblemUnresolved",
                                 "helpCancelDetection", "helpDetectDevice", "helpFinish", "helpOpenFolder",
                                 "helpTechnicalSupport"}) {
            if (button(name)->isVisibleTo(wizard()))
                names << QString::fromLatin1(name).mid(4);
        }
        return names;
    }

    static QString pageText() { return wizard()->findChild<QLabel *>("helpPageText")->text(); }

    // Keeps the event loop running until the recorder holds enough addresses, so one that arrives
    // after the call returns is still seen. False means the time ran out.
    static bool waitForUrls(UrlRecorder &recorder, int count)
    {
        return QTest::qWaitFor([&] { return recorder.urls().size() >= count; }, testTime(5000));
    }

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler("file", &m_opened, "open");
        QDesktopServices::setUrlHandler("mailto", &m_opened, "open");
        InspectionReport::setRunStamp("2026-02-03-04-05-06");
    }

    void cleanup()
    {
        wizard()->closeWidget();
        // Without this, first() in the next case could return an address opened by an earlier one.
        m_opened.clear();
    }

    void pagesOfEachEdition_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QStringList>("texts");  // a piece of each page's text after page 0
        QTest::addColumn<bool>("support");       // Technical Support offered
        QTest::newRow("Verrow: download page, community contact")
            << "Verrow" << QStringList{"（1）", "前往下载", "（3）", "检测报告", "右下角的社区"} << false;
        QTest::newRow("PlaskirWistel: official site")
            << "PlaskirWistel" << QStringList{"（1）", "前往官网", "（3）", "检测报告", "点击技术支持"} << true;
        // Without the update step, the steps are still counted (1), (2).
        QTest::newRow("HEMBRAST: no update step") << "HEMBRAST" << QStringList{"（1）", "（2）", "检测报告", "点击技术支持"}
                                                  << true;
    }

    void pagesOfEachEdition()
    {
        QFETCH(QString, edition);
        QFETCH(QStringList, texts);
        QFETCH(bool, support);
        wizard()->setEdition(edition);
        wizard()->showWidget();
        QVERIFY(wizard()->isVisible());
        QCOMPARE(wizard()->windowTitle(), "Tips");
        QCOMPARE(wizard()->size(), QSize(405, 236));
        QVERIFY(pageText().contains("您似乎遇到了问题"));
        QCOMPARE(shownButtons(), (QStringList{"Cancel", "Enter"}));
        // An old report has the same name because the stamp is fixed. Removing the folder makes
        // the file check at the end prove that this row's Detect Device click wrote it.
        QDir(InspectionReport::folder()).removeRecursively();

        button("helpEnter")->click();
        for (int page = 0; page < texts.size(); ++page) {
            wizard()->grab().save(QStringLiteral(HELP_SCREENSHOT_DIR "/wizard-%1-%2.png").arg(edition).arg(page));
            QVERIFY2(pageText().contains(texts.at(page)), qPrintable(pageText()));
            if (texts.at(page).startsWith("前往"))
                QVERIFY(pageText().contains("href=\"https://"));
            // The page kinds are counted from the end, so editions with different numbers of steps
            // share the loop. HEMBRAST has four texts: pages 0 and 1 ask whether the problem is
            // solved, page 2 is detection and page 3 the last. The five texts of Verrow move
            // detection to page 3.
            const bool last = page == texts.size() - 1;
            const bool detection = page == texts.size() - 2;
            QStringList expected = last        ? QStringList{"Finish", "OpenFolder"}
                                   : detection ? QStringList{"CancelDetection", "DetectDevice"}
                                               : QStringList{"ProblemResolved", "ProblemUnresolved"};
            // Technical Support comes last in the array of shownButtons, so it is appended after
            // the page's own buttons.
            if (support)
                expected << "TechnicalSupport";
            QCOMPARE(shownButtons(), expected);
            // The click leads to the page of the next round. On the last page nothing is clicked,
            // as Finish is tested after the loop.
            if (detection)
                button("helpDetectDevice")->click();
            else if (!last)
                button("helpProblemUnresolved")->click();
        }
        QVERIFY(pageText().contains("感谢您的配合"));
        QVERIFY(QFile::exists(QDir(InspectionReport::folder()).filePath("InspectionReport-2026-02-03-04-05-06.txt")));
        button("helpFinish")->click();
        QVERIFY(!wizard()->isVisible());
        QCOMPARE(wizard()->pageIndex(), 0);
    }

    // The wizard is two clicks past its opening page and still open when showWidget is called
    // again; it must return to the opening text instead of staying on the current step.
    void showWidgetStartsAgain()
    {
        wizard()->setEdition("HEMBRAST");
        wizard()->showWidget();
        button("helpEnter")->click();
        button("helpProblemUnresolved")->click();
        wizard()->showWidget();
        QVERIFY(pageText().contains("您似乎遇到了问题"));
        button("helpCancel")->click();
        QVERIFY(!wizard()->isVisible());
    }

    void openFolderMakesTheFolder()
    {
        // With the folder gone beforehand, its existence afterwards shows that openFolder created
        // it.
        QDir(InspectionReport::folder()).removeRecursively();
        wizard()->openFolder();
        QVERIFY(QDir(InspectionReport::folder()).exists());
        QVERIFY(waitForUrls(m_opened, 1));
        // Both paths are cleaned so that a trailing or doubled slash does not make equal folders
        // differ.
        QCOMPARE(QDir::cleanPath(m_opened.urls().first().toLocalFile()), QDir::cleanPath(InspectionReport::folder()));
    }

    void supportAddressByEdition_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("address");
        QTest::newRow("an edition's own mailbox") << "Vasklin" << "mailto:support@vasklin.invalid";
        QTest::newRow("the maker's mailbox") << "HEMBRAST" << "mailto:service@orvane.invalid";
    }

    void supportAddressByEdition()
    {
        QFETCH(QString, edition);
        QFETCH(QString, address);
        wizard()->setEdition(edition);
        wizard()->openSupportUrl();
        QVERIFY(waitForUrls(m_opened, 1));
        QCOMPARE(m_opened.urls().first().toString(), address);
    }

    void checkBoxStoresTheChoice()
    {
        auto *box = wizard()->findChild<QCheckBox *>("helpAutomaticallyDetect");
        QCOMPARE(box->isChecked(), Utilities::isAutomaticallyDetect());
        QSignalSpy changed(wizard(), &OVConnectHelpTipsWidget::sigAutomaticallyDetectChanged);
        box->click();
        QCOMPARE(Utilities::isAutomaticallyDetect(), box->isChecked());
        QCOMPARE(changed.count(), 1);
        // The second click puts the stored choice back to what it was before the case, and checks
        // storing in the other direction.
        box->click();
        QCOMPARE(Utilities::isAutomaticallyDetect(), box->isChecked());
    }
};

ORVANE_TEST_MAIN(TestConnectHelp)
#include "tst_connecthelp.moc"
