#include "openfailures.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "urlhandover.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {
QMutex linesLock;
QStringList lines;

void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker locker(&linesLock);
    lines.append(message);
}
}

// Addresses handed to the desktop through QDesktopServices: web pages and files to the xdg-open on
// PATH, mail addresses to the desktop's mail program. The caller never waits; what nothing took is
// reported with its address, a page's tokens taken out there and in the log.
class TestUrlHandOver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bin;
    QTemporaryDir m_applications;
    QByteArray m_path;

    QStringList handed() const
    {
        return QString::fromUtf8(readFile(m_bin.filePath("handed.txt"))).split('\n', Qt::SkipEmptyParts);
    }
    // xdg-open records what it is handed and then runs the script; no xdg-open at all for none.
    void useXdgOpen(const QString &script)
    {
        QFile::remove(m_bin.filePath("handed.txt"));
        QFile::remove(m_bin.filePath("xdg-open"));
        if (!script.isEmpty())
            writeFile(m_bin.filePath("xdg-open"),
                      "#!/bin/sh\necho \"$1\" >> '" + m_bin.filePath("handed.txt").toUtf8() + "'\n" + script.toUtf8() + "\n",
                      true);
    }

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", m_bin.path().toUtf8() + ":/usr/bin:/bin");
        // Only the applications of this test: none of the machine's handles mail.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_applications.path()));
        UrlHandOver::install();
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        qputenv("PATH", m_path);
    }

    void webPages_data()
    {
        QTest::addColumn<QString>("script"); // empty: no xdg-open on PATH
        QTest::addColumn<bool>("reported");
        QTest::newRow("a browser took it") << "exit 0" << false;
        QTest::newRow("no browser (xdg-utils' status 3)") << "exit 3" << true;
        QTest::newRow("no xdg-open") << "" << true;
    }
    void webPages()
    {
        QFETCH(QString, script);
        QFETCH(bool, reported);
        useXdgOpen(script);
        QSignalSpy notOpened(OpenFailures::instance(), &OpenFailures::sigWebPageNotOpened);
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(QDesktopServices::openUrl(QUrl("https://account.invalid/login?page=userInfo&token=S3CR3T&lang=en")));
        const qint64 returnedAfter = waited.elapsed();
        if (!script.isEmpty())
            QVERIFY(QTest::qWaitFor([&] { return handed().size() == 1; }, testTime(5000)));
        // A browser that took the page is not reported: the next page, refused, is the only report.
        if (!reported) {
            writeFile(m_bin.filePath("xdg-open"), "#!/bin/sh\nexit 3\n", true);
            QVERIFY(QDesktopServices::openUrl(QUrl("https://second.invalid/")));
        }
        const bool told = QTest::qWaitFor([&] { return notOpened.size() == 1; }, testTime(15000));
        QTest::qWait(100);
        qInstallMessageHandler(previous);
        QVERIFY(told);
        QCOMPARE(notOpened.size(), 1);
        QCOMPARE(notOpened.first().first().toString(),
                 reported ? QString("https://account.invalid/login?page=userInfo&token=***&lang=en")
                          : QString("https://second.invalid/"));
        QVERIFY2(returnedAfter < testTime(1000), qPrintable(QString::number(returnedAfter)));
        if (!script.isEmpty())
            QCOMPARE(handed().first(), QString("https://account.invalid/login?page=userInfo&token=S3CR3T&lang=en"));
        const QMutexLocker locker(&linesLock);
        QVERIFY2(!lines.join('\n').contains("S3CR3T"), qPrintable(lines.join('\n')));
        lines.clear();
    }

    // A folder no file manager took is reported with its path; one that was taken is not.
    void folders_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("reported");
        QTest::newRow("a file manager took it") << "exit 0" << false;
        QTest::newRow("no file manager (status 3)") << "exit 3" << true;
        QTest::newRow("no xdg-open") << "" << true;
    }
    void folders()
    {
        QFETCH(QString, script);
        QFETCH(bool, reported);
        useXdgOpen(script);
        const QString folder = TestEnvironment::instance().home() + "/a folder #1";
        QVERIFY(QDir().mkpath(folder));
        QSignalSpy notOpened(OpenFailures::instance(), &OpenFailures::sigFileNotOpened);
        QVERIFY(QDesktopServices::openUrl(QUrl::fromLocalFile(folder)));
        if (!script.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return handed().size() == 1; }, testTime(5000)));
            QCOMPARE(QUrl(handed().first()).toLocalFile(), folder);
        }
        if (reported) {
            QVERIFY(QTest::qWaitFor([&] { return notOpened.size() == 1; }, testTime(15000)));
            QCOMPARE(notOpened.first().first().toString(), folder);
        } else {
            QTest::qWait(300);
            QCOMPARE(notOpened.size(), 0);
        }
    }

    // A mail address goes to the mail program the desktop names, never to xdg-open and so never to a
    // browser; with none, the address is reported without its scheme.
    void mailAddresses()
    {
        useXdgOpen("exit 0");
        QSignalSpy notOpened(OpenFailures::instance(), &OpenFailures::sigMailNotOpened);
        QVERIFY(QDesktopServices::openUrl(QUrl("mailto:service@orvane.invalid")));
        QVERIFY(QTest::qWaitFor([&] { return notOpened.size() == 1; }, testTime(15000)));
        QCOMPARE(notOpened.first().first().toString(), QString("service@orvane.invalid"));
        QVERIFY(handed().isEmpty());

        // A mail program that declares mail addresses takes it.
        const QString mailer = m_bin.filePath("mailer");
        writeFile(mailer, "#!/bin/sh\necho \"$1\" >> '" + m_bin.filePath("mailed.txt").toUtf8() + "'\n", true);
        writeFile(m_applications.filePath("applications/mailer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + mailer.toUtf8()
                      + " %u\nMimeType=x-scheme-handler/mailto;\n");
        QVERIFY(QDesktopServices::openUrl(QUrl("mailto:service@orvane.invalid")));
        QVERIFY(QTest::qWaitFor([&] { return !readFile(m_bin.filePath("mailed.txt")).isEmpty(); }, testTime(5000)));
        QCOMPARE(readFile(m_bin.filePath("mailed.txt")).trimmed(), QByteArray("mailto:service@orvane.invalid"));
        QTest::qWait(300);
        QCOMPARE(notOpened.size(), 1);
        QVERIFY(handed().isEmpty());
        QFile::remove(m_applications.filePath("applications/mailer.desktop"));
    }
};

ORVANE_TEST_MAIN(TestUrlHandOver)
#include "tst_urlhandover.moc"
