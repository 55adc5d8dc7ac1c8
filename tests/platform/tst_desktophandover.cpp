/*
 * Puts a small script named xdg-open at the front of PATH and hands it a file or a web address
 * through DesktopHandOver. The script records its argument in handed.txt, then exits or sleeps as
 * the table row says. The test compares the reported outcome, checks that the call returned in
 * time, and reads back what the script was given.
 */
#include "desktophandover.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

// A file or a web address handed to the desktop through the xdg-open found on PATH: what its exit
// says, a handler it still runs, and no xdg-open at all.
class TestDesktopHandOver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bin;
    // PATH as it was before the tests. QtTest calls cleanup() after each table row, even a failed
    // one, so a changed PATH does not reach the next.
    QByteArray m_path;

    QString handedFile() const { return m_bin.filePath("handed.txt"); }

private slots:
    void initTestCase() { m_path = qgetenv("PATH"); }
    void cleanup() { qputenv("PATH", m_path); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("script"); // empty: no xdg-open on PATH
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("address"); // empty: a file
        // The Ü is there for the encoding: the script has to receive it as %C3%9C.
        const QString web = QStringLiteral("https://account.invalid/login?lang=de&page=Übersicht");
        QTest::newRow("a handler took it") << "exit 0" << true << "" << "";
        QTest::newRow("no method (xdg-utils' status 3)") << "exit 3" << false << "xdg-open ended with status 3" << "";
        // Three seconds outlast the limit of 1000 ms passed below; a handler still running by then
        // counts as having opened the file.
        QTest::newRow("the handler still runs") << "sleep 3" << true << "" << "";
        QTest::newRow("no xdg-open") << "" << false << "xdg-open could not be started" << "";
        QTest::newRow("a browser took the address") << "exit 0" << true << "" << web;
        QTest::newRow("no browser (a failed action)") << "exit 4" << false << "xdg-open ended with status 4" << web;
        QTest::newRow("the browser still runs") << "sleep 3" << true << "" << web;
    }

    void outcomes()
    {
        QFETCH(QString, script);
        QFETCH(bool, opened);
        QFETCH(QString, failure);
        QFETCH(QString, address);
        // A record left from the previous row would satisfy the wait below before the new script
        // has written anything.
        QFile::remove(handedFile());
        QFile::remove(m_bin.filePath("xdg-open"));
        if (!script.isEmpty())
            writeFile(m_bin.filePath("xdg-open"),
                      "#!/bin/sh\necho \"$1\" > \"" + handedFile().toUtf8() + "\"\n" + script.toUtf8() + "\n", true);
        // The program's own folder alone, and the system's for what the script calls.
        qputenv("PATH", m_bin.path().toUtf8() + ":/usr/bin:/bin");
        // The blank shows that the name travels as one argument, encoded as %20.
        const QString file = m_bin.filePath("orvane 3.11.deb");
        QElapsedTimer waited;
        waited.start();
        const QUrl url(address);
        const DesktopHandOver::Result result = address.isEmpty() ? DesktopHandOver::openFile(file, 1000)
                                                                 : DesktopHandOver::openUrl(url, address, 1000);
        QVERIFY2(result.opened == opened, qPrintable(result.failure));
        // A success must carry no failure text. For a failure the beginning is compared, so the
        // message may go on with details.
        QVERIFY2(failure.isEmpty() ? result.failure.isEmpty() : result.failure.startsWith(failure),
                 qPrintable(result.failure));
        // The wait is bounded even when the handler stays.
        QVERIFY2(waited.elapsed() < testTime(10000), qPrintable(QString::number(waited.elapsed())));
        if (!script.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(handedFile()); }, testTime(5000)));
            // The shell creates the file before echo fills it, so existence alone does not mean
            // the line is there.
            QTest::qWait(50);
            QFile handed(handedFile());
            QVERIFY(handed.open(QIODevice::ReadOnly));
            // A file arrives as an encoded file URL, not as a bare path; trimming removes the
            // newline added by echo.
            QCOMPARE(handed.readAll().trimmed(), address.isEmpty() ? QUrl::fromLocalFile(file).toEncoded() : url.toEncoded());
        }
    }
};

ORVANE_TEST_MAIN(TestDesktopHandOver)
#include "tst_desktophandover.moc"
