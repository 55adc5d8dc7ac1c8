/*
 * Checks the log handler on real files: lines go in through outputMessage, and the bytes are read
 * back from the log folder. Each test that logs calls startRun first, which resets the handler to
 * a new stamp, and with it a new log file name. Where a bound on file size matters, fillTo puts a
 * file of that size in place instead of logging megabytes. The handler is reached through static
 * calls, so settings such as the folder limit are not tied to one test and are set back by the
 * test that changed them.
 */
#include "logfilehandler.h"
#include "openfailures.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestLogFileHandler : public QObject
{
    Q_OBJECT

private:
    // QTest runs the test functions and their data rows on one object, so this count goes on
    // through them and no stamp comes twice.
    int m_run = 0;

    QString startRun()
    {
        // Padded to two digits: the first run gets 2026-01-02-03-04-00, the second
        // 2026-01-02-03-04-01.
        const QString stamp = QStringLiteral("2026-01-02-03-04-%1").arg(m_run++, 2, 10, QChar('0'));
        LogFileHandler::resetForTest(stamp);
        return stamp;
    }

    static QString read(const QString &name)
    {
        QFile file(LogFileHandler::logFolder() + name);
        // A file that cannot be opened reads as empty, just like one without lines. It is opened
        // without the Text flag, so the \r\n line ends stay visible to the checks.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Calls the handler directly, so Qt's own category filtering has no say in which lines arrive.
    // The source file and category passed here are what linesHaveTimePrefixAndText looks for in
    // the text and must not find.
    static void log(QtMsgType type, const QString &text, const char *category = "orvane.app")
    {
        outputMessage(type, QMessageLogContext("file.cpp", 12, "function", category), text);
    }

    // Makes a file of exactly this size, dropping what it held. A failing QVERIFY marks the test
    // as failed but returns from this helper only, so the calling test goes on.
    static void fillTo(const QString &name, qint64 size)
    {
        QDir().mkpath(LogFileHandler::logFolder());
        QFile file(LogFileHandler::logFolder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size));
    }

private slots:
    void initTestCase()
    {
        // The program creates the data folder (with the dumps folder) before its first line.
        QVERIFY(QDir().mkpath(TestEnvironment::instance().appData()));
    }

    void linesHaveTimePrefixAndText()
    {
        const QString stamp = startRun();
        // The place markers must come out unchanged: the text is data and not a pattern to fill
        // in.
        log(QtInfoMsg, "hello %1 %2");
        log(QtWarningMsg, "w");
        log(QtCriticalMsg, "c");
        // A debug line of ours reaches the handler only where the user turned its area up; Qt's
        // own and the bare qDebug() ones never reach the file.
        log(QtDebugMsg, "asked for");
        log(QtDebugMsg, "qt's own", "qt.widgets.gestures");
        log(QtDebugMsg, "bare", "default");
        log(QtDebugMsg, "no category", nullptr);

        const QString text = read("log-" + stamp + ".txt");
        const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
        // Seven lines were logged; the last three, debug lines of other categories or of none, are
        // left out.
        QCOMPARE(lines.size(), 4);
        const QRegularExpression shape(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] (Info|Warning|Critical|Debug): .+$)");
        for (const QString &line : lines)
            QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        QVERIFY(lines[0].endsWith("] Info: hello %1 %2"));
        QVERIFY(lines[1].endsWith("] Warning: w"));
        QVERIFY(lines[2].endsWith("] Critical: c"));
        QVERIFY(lines[3].endsWith("] Debug: asked for"));
        QVERIFY(!text.contains("file.cpp"));
        QVERIFY(!text.contains("orvane.app"));
        QVERIFY(text.endsWith("\r\n"));
    }

    void droppedTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        QTest::newRow("iCCP") << "libpng warning: iCCP: known incorrect sRGB profile" << false;
        QTest::newRow("matches") << "libpng warning: profile matches sRGB but writing iCCP instead" << false;
        QTest::newRow("known") << "libpng warning: known incorrect sRGB profile" << false;
        QTest::newRow("websocket") << "Critical: WebSocket is already in CLOSING or CLOSED state." << false;
        // One character in front is enough for the line to be written: holding a dropped text is
        // not the same as being one.
        QTest::newRow("longer") << "x libpng warning: known incorrect sRGB profile" << true;
        QTest::newRow("other case") << "LIBPNG warning: known incorrect sRGB profile" << true;
    }

    void droppedTexts()
    {
        QFETCH(QString, message);
        QFETCH(bool, written);
        const QString stamp = startRun();
        log(QtWarningMsg, message);
        // For a dropped text this also holds when no file was created, as read then gives an empty
        // string.
        QCOMPARE(read("log-" + stamp + ".txt").contains(message), written);
    }

    // A sign-in link that no browser opens: neither the notice's address nor a line of the file (the
    // program's or Qt's own) holds its token; the rest of the address stays readable.
    void linksAreWrittenWithoutTheirTokens()
    {
        const QString stamp = startRun();
        // Installed for real here, so that warnings raised by Qt or the program during the call
        // reach the log file too, not just lines sent through log.
        const QtMessageHandler previous = qInstallMessageHandler(outputMessage);
        QTemporaryDir noPrograms;
        const QByteArray path = qgetenv("PATH");
        // With an empty folder as the whole PATH, no program that could open the link is found by
        // name.
        qputenv("PATH", noPrograms.path().toUtf8());
        QSignalSpy notOpened(OpenFailures::instance(), &OpenFailures::sigWebPageNotOpened);
        Utilities::openWebUrl("https://account.invalid/login?software=Orvane&page=userInfo&token=S3CR3T&lang=en");
        const bool told = QTest::qWaitFor([&] { return notOpened.count() == 1; }, testTime(10000));
        // PATH and the message handler are put back before the first check, because a failing
        // QVERIFY returns at once and would leave both changed for the tests that follow.
        qputenv("PATH", path);
        qInstallMessageHandler(previous);
        QVERIFY(told);
        const QString shown = notOpened.first().first().toString();
        QCOMPARE(shown, "https://account.invalid/login?software=Orvane&page=userInfo&token=***&lang=en");
        const QString text = read("log-" + stamp + ".txt");
        QVERIFY2(text.contains("page=userInfo&token=***&lang=en"), qPrintable(text));
        QVERIFY2(!text.contains("S3CR3T"), qPrintable(text));
    }

    void rollOver_data()
    {
        QTest::addColumn<qint64>("baseSize");
        QTest::addColumn<bool>("rolls");
        // The size is looked at before a line is written: at 10485759 bytes the line still goes
        // into the base file and carries it past 10 MiB, at 10485760 it opens the -1 file.
        QTest::newRow("one byte below") << qint64(10485759) << false;
        QTest::newRow("exactly 10 MiB") << qint64(10485760) << true;
    }

    void rollOver()
    {
        QFETCH(qint64, baseSize);
        QFETCH(bool, rolls);
        const QString stamp = startRun();
        fillTo("log-" + stamp + ".txt", baseSize);

        log(QtInfoMsg, "first");
        QCOMPARE(QFile::exists(LogFileHandler::logFolder() + "log-" + stamp + "-1.txt"), rolls);
        // The index counts files, not suffixes: 1 is the base file, 2 the one ending in -1.
        QCOMPARE(LogFileHandler::logFileIndex(), rolls ? 2 : 1);
        QCOMPARE(read("log-" + stamp + (rolls ? "-1.txt" : ".txt")).endsWith(" Info: first\r\n"), true);

        // The next line always finds a full file: it goes to a continuation file.
        log(QtInfoMsg, "second");
        QVERIFY(read("log-" + stamp + "-1.txt").endsWith(" Info: second\r\n"));
        QCOMPARE(LogFileHandler::logFileIndex(), 2);
    }

    void continuationRollsAgain()
    {
        const QString stamp = startRun();
        fillTo("log-" + stamp + ".txt", 10485760);
        log(QtInfoMsg, "to one");
        // Fills the continuation file behind the handler's back; the next line must notice its new
        // size and move on to -2.
        fillTo("log-" + stamp + "-1.txt", 10485760);
        log(QtInfoMsg, "to two");
        QVERIFY(read("log-" + stamp + "-2.txt").contains("to two"));
        QCOMPARE(LogFileHandler::logFileIndex(), 3);
    }

    // The file stays open between lines; one removed meanwhile (with its folder) is started again.
    void aRemovedFileStartsAgain_data()
    {
        QTest::addColumn<bool>("folderToo");
        QTest::newRow("file removed") << false;
        QTest::newRow("folder removed") << true;
    }

    void aRemovedFileStartsAgain()
    {
        QFETCH(bool, folderToo);
        const QString stamp = startRun();
        log(QtInfoMsg, "before");
        const QString name = "log-" + stamp + ".txt";
        // On Unix a removed file that is still open goes on taking writes nobody can read, so the
        // handler has to notice that the name is gone.
        QVERIFY(folderToo ? QDir(LogFileHandler::logFolder()).removeRecursively()
                          : QFile::remove(LogFileHandler::logFolder() + name));
        log(QtInfoMsg, "after");
        const QString text = read(name);
        QVERIFY2(text.endsWith(" Info: after\r\n") && !text.contains("before"), qPrintable(text));
    }

    void threadsNeverInterleaveWithinALine()
    {
        const QString stamp = startRun();
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i)
                    log(QtInfoMsg, QStringLiteral("thread-%1-line-%2").arg(t).arg(i));
            });
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // A QThread must have finished before it is deleted, and the file is complete only
            // after all four have ended.
            thread->wait();
            delete thread;
        }
        const QStringList lines = read("log-" + stamp + ".txt").split("\r\n", Qt::SkipEmptyParts);
        // Four threads of 200 lines each; a lost or merged line changes the count or breaks the
        // shape below.
        QCOMPARE(lines.size(), 800);
        const QRegularExpression shape(R"(^\[[^\]]+\] Info: thread-\d-line-\d+$)");
        for (const QString &line : lines)
            QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
    }

    // The folder's log files stay within the folder limit: the oldest files go first, the file
    // being written never.
    void folderStaysWithinItsLimit()
    {
        const qint64 limit = 1024 * 1024;
        const QDateTime now = QDateTime::currentDateTime();
        const QStringList old{"log-2020-01-01-00-00-00.txt", "log-2020-01-02-00-00-00.txt",
                              "log-2020-01-03-00-00-00.txt"};
        for (int i = 0; i < old.size(); ++i) {
            fillTo(old.at(i), 300 * 1024);
            QFile file(LogFileHandler::logFolder() + old.at(i));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Dates the files 10, 9 and 8 days back, so old.at(0) is the first to go.
            QVERIFY(file.setFileTime(now.addDays(-10 + i), QFileDevice::FileModificationTime));
        }
        const QString stamp = startRun();
        LogFileHandler::setFolderLimit(limit);
        const QString line(1000, QChar('x'));
        // Each line takes 1034 bytes with its prefix and line end, so 3000 make about 3.1 MB, some
        // three times the limit.
        for (int i = 0; i < 3000; ++i)
            log(QtInfoMsg, line);

        qint64 total = 0;
        const QFileInfoList files =
            QDir(LogFileHandler::logFolder()).entryInfoList({"log-*.txt"}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo &file : files)
            total += file.size();
        // Stands ahead of the checks, since a failing one would return and skip it.
        LogFileHandler::setFolderLimit(0);
        // The slack of 2048 bytes leaves room for one line of 1034 bytes beyond the limit, not for
        // two.
        QVERIFY2(total <= limit + 2 * 1024, qPrintable(QString::number(total)));
        QVERIFY(!QFile::exists(LogFileHandler::logFolder() + old.at(0)));
        // The newest lines are all there.
        QVERIFY(read(files.last().fileName()).endsWith(line + "\r\n"));
        QVERIFY(files.last().fileName().startsWith("log-" + stamp));
    }

    // A run that rolls its files many times over keeps its first one, which tells how it began,
    // and still stays within the limit.
    void firstFileOfTheRunIsKept()
    {
        const qint64 limit = 1024 * 1024;
        const QString stamp = startRun();
        LogFileHandler::setFolderLimit(limit);
        log(QtWarningMsg, "how the run began");
        const QString line(1000, QChar('y'));
        for (int i = 0; i < 6000; ++i)
            log(QtInfoMsg, line);
        const int rolls = LogFileHandler::logFileIndex() - 1;
        qint64 total = 0;
        for (const QFileInfo &file : QDir(LogFileHandler::logFolder()).entryInfoList({"log-*.txt"}, QDir::Files))
            total += file.size();
        LogFileHandler::setFolderLimit(0);
        // The run writes about 6.2 MB, less than one file of 10485760 bytes. More than 8 rolls
        // therefore need files that are kept smaller while the folder limit is low.
        QVERIFY2(rolls > 8, qPrintable(QString::number(rolls)));
        QVERIFY(read("log-" + stamp + ".txt").contains(" Warning: how the run began\r\n"));
        // The oldest continuation is gone although the base file is older still: removal by age
        // passes over the run's first file.
        QVERIFY(!QFile::exists(LogFileHandler::logFolder() + "log-" + stamp + "-1.txt"));
        QVERIFY2(total <= limit + 2 * 1024, qPrintable(QString::number(total)));
    }
};

ORVANE_TEST_MAIN(TestLogFileHandler)
#include "tst_logfilehandler.moc"
