/*
 * Replaces xdg-open with small shell scripts and opens web addresses through QDesktopServices to
 * see what gets reported. Each row writes its script, opens a page, waits for the script's trace
 * in handed.txt and for the report signal, then compares both addresses. Log output is collected
 * meanwhile by a message handler, to check that the token does not appear in it.
 */
#include "browserhandover.h"
#include "openfailures.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// Guards lines, since Qt may call a message handler from whichever thread logs.
QMutex linesLock;
QStringList lines;

void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker locker(&linesLock);
    lines.append(message);
}
}

// Web pages handed to the xdg-open on PATH through QDesktopServices: the caller never waits, and a
// page no browser took is reported with its address, tokens taken out there and in the log.
class TestBrowserHandOver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bin;
    QByteArray m_path;

    QStringList handed() const
    {
        return QString::fromUtf8(readFile(m_bin.filePath("handed.txt"))).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        // The temporary folder comes first, so a script placed there is found before a program of
        // the same name in the system folders, which still supply sh.
        qputenv("PATH", m_bin.path().toUtf8() + ":/usr/bin:/bin");
        BrowserHandOver::install();
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        qputenv("PATH", m_path);
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("script"); // empty: no xdg-open on PATH
        QTest::addColumn<bool>("reported");
        QTest::newRow("a browser took it") << "exit 0" << false;
        QTest::newRow("no browser (xdg-utils' status 3)") << "exit 3" << true;
        QTest::newRow("no xdg-open") << "" << true;
    }
    void outcomes()
    {
        QFETCH(QString, script);
        QFETCH(bool, reported);
        // Traces of the previous row must go first, or its address would be counted as this row's.
        QFile::remove(m_bin.filePath("handed.txt"));
        QFile::remove(m_bin.filePath("xdg-open"));
        // The script notes its argument before it exits with the row's status, so a refused page
        // is recorded as well.
        if (!script.isEmpty())
            writeFile(m_bin.filePath("xdg-open"),
                      "#!/bin/sh\necho \"$1\" >> '" + m_bin.filePath("handed.txt").toUtf8() + "'\n" + script.toUtf8() + "\n",
                      true);
        QSignalSpy notOpened(OpenFailures::instance(), &OpenFailures::sigWebPageNotOpened);
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(QDesktopServices::openUrl(QUrl("https://account.invalid/login?page=userInfo&token=S3CR3T&lang=en")));
        // Taken before any waiting, so it measures openUrl() alone.
        const qint64 returnedAfter = waited.elapsed();
        if (!script.isEmpty())
            QVERIFY(QTest::qWaitFor([&] { return handed().size() == 1; }, testTime(5000)));
        // A browser that took the page is not reported: the next page, refused, is the only report.
        if (!reported) {
            // Replaced only after the first address has appeared in handed.txt; earlier, the first
            // page could meet the refusing script. This version writes nothing to handed.txt, so
            // the first page stays its only entry.
            writeFile(m_bin.filePath("xdg-open"), "#!/bin/sh\nexit 3\n", true);
            QVERIFY(QDesktopServices::openUrl(QUrl("https://second.invalid/")));
        }
        const bool told = QTest::qWaitFor([&] { return notOpened.size() == 1; }, testTime(15000));
        // Leaves time for a surplus second report, which the count below would then catch.
        QTest::qWait(100);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // keepLine installed.
        qInstallMessageHandler(previous);
        QVERIFY(told);
        QCOMPARE(notOpened.size(), 1);
        QCOMPARE(notOpened.first().first().toString(),
                 reported ? QString("https://account.invalid/login?page=userInfo&token=***&lang=en")
                          : QString("https://second.invalid/"));
        QVERIFY2(returnedAfter < testTime(1000), qPrintable(QString::number(returnedAfter)));
        // The browser needs the real token: masking applies to the report and the log, not to the
        // address handed over.
        if (!script.isEmpty())
            QCOMPARE(handed().first(), QString("https://account.invalid/login?page=userInfo&token=S3CR3T&lang=en"));
        const QMutexLocker locker(&linesLock);
        QVERIFY2(!lines.join('\n').contains("S3CR3T"), qPrintable(lines.join('\n')));
        lines.clear();
    }
};

ORVANE_TEST_MAIN(TestBrowserHandOver)
#include "tst_browserhandover.moc"
