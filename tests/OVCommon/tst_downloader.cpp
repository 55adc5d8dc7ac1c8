/*
 * Runs Downloader against local servers that answer properly, lie, stall or break off, and checks
 * what it returns, signals, asks for and leaves on disk. readyToDownload returns only when the
 * download has ended, so handlers, signal spies and timers must be in place before the call. It
 * probes with HEAD and then fetches with GET, in one stream or in ranged parts whose files are
 * merged into the target. Merging and the progress arithmetic are also called directly, without a
 * server. The tests share one temporary directory, so each uses its own target names.
 */
#include "configfile.h"
#include "downloader.h"
#include "endlessanswers.h"
#include "httptestserver.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <climits>

class TestDownloader : public QObject
{
    Q_OBJECT

private:
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. Random bytes
    // also show a part written at the wrong offset, which a constant filling would hide.
    static QByteArray randomContent(qint64 size)
    {
        // The array starts uninitialised because the loop below sets each byte.
        QByteArray content(size, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (qint64 i = 0; i < size; ++i)
            content[i] = static_cast<char>(generator.bounded(256));
        return content;
    }

    // Finds the part files lying beside the target, such as big.bin_Part_1 for big.bin. An empty
    // result after a download means that the clean-up worked.
    static QStringList partFiles(const QString &target)
    {
        const QFileInfo info(target);
        return QDir(info.absolutePath()).entryList({info.fileName() + "_Part_*"}, QDir::Files);
    }

    // Lists the Range header of each GET, retries included, so the size of the list is also the
    // number of GET requests. A GET without the header adds an empty string, which is how one
    // stream is told from parts. HEAD probes are left out.
    static QStringList rangesAsked(const HttpTestServer &server)
    {
        QStringList ranges;
        for (const auto &request : server.requests()) {
            if (request.method == "GET")
                ranges << QString::fromLatin1(request.headers.value("range"));
        }
        // Parts may reach the server in any order. Sorting makes the list comparable, but it sorts
        // as text, so expected lists need starts for which text order and number order agree.
        ranges.sort();
        return ranges;
    }

    // A downloader with short time-outs, so a fault ends the test quickly.
    static void makeQuick(Downloader &downloader)
    {
        downloader.setTransferTimeout(400);
        downloader.setRetryPolicy(2, 50);
    }

    // Lives as long as the test object, so files stay from one test and data row to the next. A
    // test that expects no target needs a name that no earlier successful download has used.
    QTemporaryDir m_dir;

private slots:
    void twentyMegabytesInFourParts()
    {
        // The three extra bytes make the size indivisible by four: 20971523 / 4 is 5242880 with 3
        // left over, so the last part has to carry the remainder.
        const QByteArray content = randomContent(20 * 1024 * 1024 + 3);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) { return HttpTestServer::fileResponse(r, content); });

        const QString target = m_dir.filePath("big.bin");
        Downloader downloader;
        QSignalSpy progress(&downloader, &Downloader::sigUpdateDownloadProgressWithTotalSize);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy length(&downloader, &Downloader::sigGetContentLength);

        QCOMPARE(downloader.readyToDownload(server.url("/big.bin"), target, 4, true), quint64(content.size()));
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.first().first().toString(), target);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(length.first().first().toLongLong(), qint64(content.size()));
        // Comparing digests covers the order of the merged parts as well as their content.
        QCOMPARE(QCryptographicHash::hash(readFile(target), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(content, QCryptographicHash::Sha256));
        // Four GET requests for four parts also mean that no part was asked for twice.
        QCOMPARE(rangesAsked(server).size(), 4);
        QVERIFY(!progress.isEmpty());
        // The last progress signal must carry the full size as both received and total, so a
        // progress bar ends at its full length.
        QCOMPARE(progress.last().at(0).toInt(), content.size());
        QCOMPARE(progress.last().at(1).toInt(), content.size());
        QVERIFY(partFiles(target).isEmpty());
        QVERIFY(!downloader.isDownloading());
    }

    void rangesSplitTheLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QStringList>("ranges");
        // Each part gets length / parts bytes in whole numbers and the last one takes the rest as
        // well. For 10 in 4 that is 2 bytes each, with starts 0, 2, 4 and 6, and the last range
        // runs from 6 to 9.
        QTest::newRow("10 in 4") << 10 << 4 << QStringList{"bytes=0-1", "bytes=2-3", "bytes=4-5", "bytes=6-9"};
        QTest::newRow("7 in 3") << 7 << 3 << QStringList{"bytes=0-1", "bytes=2-3", "bytes=4-6"};
        // The smallest length that can still be split: one byte per part, where the first and last
        // position of a range are equal because HTTP ranges include both ends.
        QTest::newRow("length equals parts") << 3 << 3 << QStringList{"bytes=0-0", "bytes=1-1", "bytes=2-2"};
    }

    void rangesSplitTheLength()
    {
        QFETCH(int, length);
        QFETCH(int, parts);
        QFETCH(QStringList, ranges);
        const QByteArray content = randomContent(length);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) { return HttpTestServer::fileResponse(r, content); });

        const QString target = m_dir.filePath("split.bin");
        Downloader downloader;
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, parts), quint64(length));
        QCOMPARE(rangesAsked(server), ranges);
        QCOMPARE(readFile(target), content);
    }

    void oneStreamWhenRangesDoNotFit_data()
    {
        QTest::addColumn<bool>("announceRanges");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("length");
        QTest::newRow("no Accept-Ranges") << false << 4 << 1000;
        QTest::newRow("one part wanted") << true << 1 << 1000;
        // 3 / 4 is 0 in whole numbers, so the parts would have no bytes to ask for.
        QTest::newRow("fewer bytes than parts") << true << 4 << 3;
        QTest::newRow("empty file") << true << 4 << 0;
    }

    void oneStreamWhenRangesDoNotFit()
    {
        QFETCH(bool, announceRanges);
        QFETCH(int, parts);
        QFETCH(int, length);
        const QByteArray content = randomContent(length);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            return HttpTestServer::fileResponse(r, content, announceRanges);
        });

        const QString target = m_dir.filePath("single.bin");
        Downloader downloader;
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        // For the empty file a success returns 0, the same value as a failure. Only the signals
        // and the existing target tell the two apart.
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, parts), quint64(length));
        QCOMPARE(errors.count(), 0);
        // One empty entry stands for exactly one GET, sent without a Range header.
        QCOMPARE(rangesAsked(server), QStringList{QString()});
        QCOMPARE(readFile(target), content);
        // For the empty file the content alone proves little, so the target's existence is checked
        // separately.
        QVERIFY(QFileInfo::exists(target));
        // A caller waiting for the completion learns of it in this mode too.
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.first().first().toString(), target);
    }

    // The probe's length, or the size cap when nothing is announced, bounds what one stream writes.
    void oneStreamStopsPastWhatWasAnnounced_data()
    {
        QTest::addColumn<QByteArray>("probeLength"); // empty: the probe announces nothing
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("1,000 announced, 5 MB sent") << QByteArray("1000") << 5 * 1024 * 1024 << false;
        QTest::newRow("nothing announced, past the cap") << QByteArray() << 3 * 1024 * 1024 << false;
        QTest::newRow("nothing announced, within the cap") << QByteArray() << 1000 << true;
        QTest::newRow("as announced") << QByteArray("1000") << 1000 << true;
    }

    void oneStreamStopsPastWhatWasAnnounced()
    {
        QFETCH(QByteArray, probeLength);
        QFETCH(int, sent);
        QFETCH(bool, succeeds);
        const QByteArray content = randomContent(sent);
        HttpTestServer server;
        QVERIFY(server.listen());
        // Only the probe can announce a length here, and Accept-Ranges is never sent, so the four
        // parts asked for below fall back to one stream. The GET answer adds no length of its own,
        // so the downloader must hold the stream to the probe's number or to the cap.
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response;
            response.untilClose = true;
            if (r.method == "HEAD") {
                if (!probeLength.isEmpty())
                    response.headers.append({"Content-Length", probeLength});
                return response;
            }
            response.body = content;
            return response;
        });
        const QString target = m_dir.filePath("lying.bin");
        Downloader downloader;
        // The cap is 1 MiB. With no announced length, 3 MiB runs past it and 1000 bytes stay
        // within it; with 1000 announced, that smaller number is the limit.
        downloader.setSizeCap(1024 * 1024);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        const quint64 result = downloader.readyToDownload(server.url("/f"), target, 4);
        QCOMPARE(completed.count(), succeeds ? 1 : 0);
        QCOMPARE(errors.count(), succeeds ? 0 : 1);
        if (succeeds) {
            QCOMPARE(readFile(target), content);
        } else {
            // The bytes written before the limit was reached must not remain as a target that
            // looks finished.
            QCOMPARE(result, quint64(0));
            QVERIFY(!QFileInfo::exists(target));
        }
    }

    // One cap, the "Download/MaxSize" setting, for one stream and several: a larger announced file
    // is refused before any byte is asked for, and a part that sends more than its range fails.
    void pastTheCapNothingIsWritten_data()
    {
        QTest::addColumn<QByteArray>("announced");
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<int>("gets"); // GET requests at most: the first failing part stops the others
        // The announced 53687091200 bytes are far above the 1 MiB cap, so the probe alone decides
        // and no GET may follow, with ranges or without.
        QTest::newRow("50 GB in ranged parts") << QByteArray("53687091200") << true << 0;
        QTest::newRow("50 GB in one stream") << QByteArray("53687091200") << false << 0;
        // 4000 bytes are within the cap and split into four ranges of 1000, so the GETs are sent
        // and the fault shows only in the bodies.
        QTest::newRow("parts longer than their ranges") << QByteArray("4000") << true << 4;
    }

    void pastTheCapNothingIsWritten()
    {
        QFETCH(QByteArray, announced);
        QFETCH(bool, ranges);
        QFETCH(int, gets);
        ConfigFile::setValue("Download/MaxSize", 1024 * 1024);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response;
            if (r.method == "HEAD") {
                response.headers.append({"Content-Length", announced});
                if (ranges)
                    response.headers.append({QByteArray("Accept-Ranges"), QByteArray("bytes")});
                return response;
            }
            const qint64 first = HttpTestServer::rangeStart(r);
            response.status = 206;
            // The header matches what a part of 1000 bytes asked for, for instance bytes
            // 1000-1999/4000 for the second one. Only the body of 512 KiB is wrong, so the
            // downloader has to count the bytes and cannot rely on the header.
            const QByteArray range = "bytes " + QByteArray::number(first) + "-" + QByteArray::number(first + 999) + "/"
                                     + announced;
            response.headers.append({QByteArray("Content-Range"), range});
            response.body = randomContent(512 * 1024);
            return response;
        });
        const QString target = m_dir.filePath("huge.bin");
        Downloader downloader;
        makeQuick(downloader);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QCOMPARE(downloader.readyToDownload(server.url("/huge"), target, 4), quint64(0));
        // A failed check leaves the function at once, and the setting would then reach later
        // tests. It is therefore set to an empty value before the checks that follow.
        ConfigFile::setValue("Download/MaxSize", QVariant());
        QCOMPARE(completed.count(), 0);
        QVERIFY(errors.count() >= 1);
        const int asked = int(rangesAsked(server).size());
        // With gets at 0 no request is allowed. With gets at 4 there must be at least one, or the
        // case was never exercised, and at most four, so there is no room for a full round of
        // retries.
        QVERIFY2(asked <= gets && (gets == 0 || asked >= 1), qPrintable(QString::number(asked)));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY2(partFiles(target).isEmpty(), qPrintable(partFiles(target).join(' ')));
    }

    void oneStreamFailureIsNoCompletion()
    {
        HttpTestServer server;
        QVERIFY(server.listen());
        // The probe succeeds and offers no ranges, so the failure falls on the single stream. The
        // body of the 500 answer must not be taken for the file.
        server.setHandler([](const HttpTestServer::Request &r) {
            if (r.method == "HEAD")
                return HttpTestServer::fileResponse(r, "abc", false);
            return HttpTestServer::Response{500, {}, "broken", -1, 0, false};
        });
        Downloader downloader;
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QCOMPARE(downloader.readyToDownload(server.url("/f"), m_dir.filePath("broken.bin"), 4), quint64(0));
        // One failure gives exactly one error signal, where several parts may each report their
        // own.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(completed.count(), 0);
    }

    void droppedConnectionResumesWhereItStopped()
    {
        const QByteArray content = randomContent(400000);
        // With 400000 bytes in four parts the second part starts at 100000, and the handler
        // recognises it by that start.
        const qint64 secondPart = content.size() / 4;
        bool dropped = false;
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response = HttpTestServer::fileResponse(r, content);
            // The flag limits the break to one answer, so the retry can succeed even if it asks
            // for the same start again.
            if (!dropped && HttpTestServer::rangeStart(r) == secondPart) {
                dropped = true;
                response.closeAfterBytes = 1000;
            }
            return response;
        });

        const QString target = m_dir.filePath("resumed.bin");
        Downloader downloader;
        makeQuick(downloader);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy progress(&downloader, &Downloader::sigUpdateDownloadProgress);
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(content.size()));
        // Without this check the test could pass although no connection was ever cut.
        QVERIFY(dropped);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(readFile(target), content);
        // The 1000 bytes received before the break count once. Counting them again after the
        // resume would end the progress above the file size.
        QCOMPARE(progress.last().first().toInt(), content.size());
        // The part had 1000 bytes when it broke off, so the retry must ask for
        // bytes=101000-199999: the old end with a start moved forward by what is already on disk.
        const QString resumed = QStringLiteral("bytes=%1-%2").arg(secondPart + 1000).arg(2 * secondPart - 1);
        QVERIFY2(rangesAsked(server).contains(resumed), qPrintable(rangesAsked(server).join(' ')));
        QVERIFY(partFiles(target).isEmpty());
    }

    // Every fault ends with an error, no completion, no part files and no hang.
    void faultsEndInAnError_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server ignores Range") << "ignore-range";
        QTest::newRow("parts answer 404") << "part-404";
        QTest::newRow("silent on GET") << "silent-get";
        QTest::newRow("every attempt breaks") << "always-drop";
    }

    void faultsEndInAnError()
    {
        QFETCH(QString, fault);
        const QByteArray content = randomContent(100000);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            // For ignore-range the probe still offers ranges while the GET answers do not honour
            // them, so the downloader starts its parts and learns the truth only from the answers.
            HttpTestServer::Response response = HttpTestServer::fileResponse(r, content, true, fault != "ignore-range");
            // The probe stays intact for every fault, so the downloader gets as far as its parts.
            if (r.method != "GET")
                return response;
            if (fault == "part-404")
                return HttpTestServer::Response{404, {}, "missing", -1, 0, false};
            if (fault == "silent-get")
                response.silent = true;
            // Closing before the first byte gives no progress on any attempt, so the retries have
            // to run out.
            if (fault == "always-drop")
                response.closeAfterBytes = 0;
            return response;
        });

        const QString target = m_dir.filePath("fault-" + fault + ".bin");
        Downloader downloader;
        makeQuick(downloader);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy quit(&downloader, &Downloader::sigQuit);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(0));
        // The limit is far above the short time-outs and retries set by makeQuick, so only a wait
        // without an end reaches it.
        QVERIFY(timer.elapsed() < 10000);
        QCOMPARE(completed.count(), 0);
        // Several parts may fail and report before the download stops, so the number of errors is
        // open, while sigQuit must come exactly once.
        QVERIFY(errors.count() >= 1);
        QCOMPARE(quit.count(), 1);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(partFiles(target), QStringList());
        QVERIFY(!downloader.isDownloading());
    }

    // A 206 that is not the range the part asked for would put wrong bytes into the file.
    void foreignRangesAreRefused_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("always the start of the file") << "from-zero";
        QTest::newRow("another file's length") << "other-total";
        QTest::newRow("more than asked") << "past-the-part";
        QTest::newRow("no Content-Range") << "no-range";
    }

    void foreignRangesAreRefused()
    {
        QFETCH(QString, answer);
        const QByteArray content = randomContent(100000);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response = HttpTestServer::fileResponse(r, content);
            // The answer to the probe is not a 206 and goes out unchanged; only the part answers
            // are falsified.
            if (response.status != 206)
                return response;
            // Returns a reference, so an assignment to rangeAt(i) changes the header inside the
            // response.
            const auto rangeAt = [&](int i) -> QByteArray & { return response.headers[i].second; };
            for (int i = 0; i < response.headers.size(); ++i) {
                if (response.headers[i].first != "Content-Range")
                    continue;
                const qint64 first = HttpTestServer::rangeStart(r);
                const qint64 size = response.body.size();
                // Each part has 25000 bytes. The second one asks for 25000-49999 and gets bytes
                // 0-24999/100000 with matching content, so the answer is consistent in itself and
                // only a comparison with the request shows the fault. For the first part the
                // answer happens to be right.
                if (answer == "from-zero") {
                    rangeAt(i) = QStringLiteral("bytes 0-%1/%2").arg(size - 1).arg(content.size()).toLatin1();
                    response.body = content.left(size);
                } else if (answer == "other-total") {
                    // Position and bytes are right and only the total is doubled to 200000, as if
                    // the file had changed since the probe.
                    rangeAt(i) = QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + size - 1).arg(2 * content.size()).toLatin1();
                } else if (answer == "past-the-part") {
                    // The second part is offered 25000-99999, which is 75000 bytes instead of
                    // 25000. Writing them all would run into the ranges of the following parts.
                    rangeAt(i) = QStringLiteral("bytes %1-%2/%3").arg(first).arg(content.size() - 1).arg(content.size()).toLatin1();
                    response.body = content.mid(first);
                } else {
                    // Status and body stay correct. Without the header nothing says which bytes
                    // these are, so the part must be refused.
                    response.headers.removeAt(i);
                }
                // The loop ends after the one header, which also keeps the index from being used
                // once an entry has been removed.
                break;
            }
            return response;
        });

        const QString target = m_dir.filePath("foreign-" + answer + ".bin");
        Downloader downloader;
        makeQuick(downloader);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(0));
        QCOMPARE(completed.count(), 0);
        QVERIFY(errors.count() >= 1);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(partFiles(target), QStringList());
    }

    // A server that announces a huge file and answers every range with a few bytes makes progress on
    // each attempt; the parts' attempts and the download's time are bounded all the same.
    void endlessShortAnswersEnd_data()
    {
        QTest::addColumn<bool>("timeLimited");
        QTest::newRow("attempts per part") << false;
        QTest::newRow("time of the whole download") << true;
    }

    void endlessShortAnswersEnd()
    {
        QFETCH(bool, timeLimited);
        // Each of the four parts covers 1000000000 bytes and gets 10 per answer, so finishing
        // would take 100 million requests per part. The number does not fit into a 32-bit int,
        // hence the 64-bit type.
        const qint64 announced = 4'000'000'000;
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response;
            response.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
            if (r.method == "HEAD") {
                response.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(announced)));
                return response;
            }
            const qint64 first = HttpTestServer::rangeStart(r);
            response.status = 206;
            // Every answer is valid for its start, for instance 0-9 and then 10-19. A retry limit
            // that starts afresh whenever bytes arrive would never be reached.
            response.headers.append(qMakePair(
                QByteArray("Content-Range"),
                QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + 9).arg(announced).toLatin1()));
            response.body = QByteArray(10, 'x');
            return response;
        });

        const QString target = m_dir.filePath(timeLimited ? "endless-timed.bin" : "endless.bin");
        Downloader downloader;
        makeQuick(downloader);
        if (timeLimited) {
            // The large third value moves the limit on attempts out of reach, so that the time
            // limit is what ends this row. The other row keeps the default for it and has to end
            // by its attempts.
            downloader.setRetryPolicy(2, 50, 1000000);
            downloader.setDownloadTimeLimit(1500);
        }
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy quit(&downloader, &Downloader::sigQuit);
        // Should the bounds not hold, the test ends it rather than waiting for hours.
        QTimer::singleShot(20000, &downloader, &Downloader::cancelDownload);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(0));
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
        // Shows that the download ended by its own limits and not through the emergency cancel
        // above.
        QVERIFY(!downloader.isCancel());
        QCOMPARE(completed.count(), 0);
        QVERIFY(errors.count() >= 1);
        QCOMPARE(quit.count(), 1);
        QCOMPARE(partFiles(target), QStringList());
    }

    void probeFailureReturnsZeroWithoutSignals_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("404") << false;
        QTest::newRow("silent server") << true;
    }

    // A failed probe is reported by the return value 0 alone. A caller that waits only for
    // sigDownloadError or sigDownloadCompleted would not learn of it.
    void probeFailureReturnsZeroWithoutSignals()
    {
        QFETCH(bool, silent);
        HttpTestServer server;
        QVERIFY(server.listen());
        // The method is not looked at, so a GET sent in spite of the failed probe would get no
        // file either.
        server.setHandler([&](const HttpTestServer::Request &) {
            HttpTestServer::Response response{404, {}, "no", -1, 0, silent};
            return response;
        });
        Downloader downloader;
        makeQuick(downloader);
        QSignalSpy length(&downloader, &Downloader::sigGetContentLength);
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(downloader.readyToDownload(server.url("/f"), m_dir.filePath("probe.bin"), 4), quint64(0));
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(length.count(), 0);
        QCOMPARE(errors.count(), 0);
        QVERIFY(!QFileInfo::exists(m_dir.filePath("probe.bin")));
    }

    void cancelRemovesEveryPartFile()
    {
        const QByteArray content = randomContent(100000);
        HttpTestServer server;
        QVERIFY(server.listen());
        const QString target = m_dir.filePath("cancelled.bin");
        Downloader downloader;
        // makeQuick is not used here, as its short time-outs could end the silent parts before the
        // cancel does.
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        QSignalSpy quit(&downloader, &Downloader::sigQuit);
        // The parts start and then wait for an answer that does not come; the user cancels once all
        // four have asked.
        int partsAsked = 0;
        // The start value of -1 cannot be a number of files, so it shows if the cancel never ran.
        qsizetype partFilesAtCancel = -1;
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response = HttpTestServer::fileResponse(r, content);
            if (r.method == "GET") {
                response.silent = true;
                if (++partsAsked == 4) {
                    // The cancel is posted to the event loop and runs after the handler has
                    // returned, not in the middle of a request being answered.
                    QTimer::singleShot(0, &downloader, [&] {
                        partFilesAtCancel = partFiles(target).size();
                        downloader.cancelDownload();
                    });
                }
            }
            return response;
        });

        // A cancelled download still returns the announced length, here 100000, because the probe
        // had succeeded. The return value therefore does not prove that a file exists; isCancel
        // and the missing completion signal do.
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(content.size()));
        // The part files exist before any byte has arrived, so the check for none further down
        // proves that they were removed.
        QCOMPARE(partFilesAtCancel, qsizetype(4));
        QVERIFY(downloader.isCancel());
        QCOMPARE(completed.count(), 0);
        QCOMPARE(quit.count(), 1);
        QCOMPARE(partFiles(target), QStringList());
        QVERIFY(!QFileInfo::exists(target));
    }

    void busyDownloaderRefusesASecondDownload()
    {
        const QByteArray content = randomContent(1000);
        HttpTestServer server;
        QVERIFY(server.listen());
        Downloader downloader;
        // Starts at 1 so that the 0 expected below can only come from the refused call.
        quint64 second = 1;
        // The second call comes while the first one waits for its probe.
        server.setHandler([&](const HttpTestServer::Request &r) {
            HttpTestServer::Response response = HttpTestServer::fileResponse(r, content);
            // Only the first request, the probe, starts the second download. Later requests would
            // otherwise start further ones.
            if (server.requests().size() == 1) {
                QTimer::singleShot(0, &downloader, [&] {
                    second = downloader.readyToDownload(server.url("/f"), m_dir.filePath("second.bin"), 4);
                });
            }
            // The delay holds the probe's answer back long enough for the posted second call to
            // run while the first is still waiting.
            response.delayMs = 200;
            return response;
        });
        // The refused call must leave the running one alone: the first download still delivers its
        // 1000 bytes.
        QCOMPARE(downloader.readyToDownload(server.url("/f"), m_dir.filePath("first.bin"), 4), quint64(1000));
        QCOMPARE(second, quint64(0));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("second.bin")));
    }

    void targetThatCannotBeOpenedIsAnError()
    {
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpTestServer::Request &r) { return HttpTestServer::fileResponse(r, "abc", false); });
        Downloader downloader;
        QSignalSpy errors(&downloader, &Downloader::sigDownloadError);
        QSignalSpy completed(&downloader, &Downloader::sigDownloadCompleted);
        // The folders of this path do not exist and the downloader does not create them, so the
        // server answers well and the failure is purely local.
        const QString target = m_dir.filePath("no/such/folder/file.bin");
        QCOMPARE(downloader.readyToDownload(server.url("/f"), target, 4), quint64(0));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(completed.count(), 0);
    }

    // Merging needs the complete list of parts. If one is missing, it returns false and removes
    // the unfinished target as well as the parts that were there, so a failed merge cannot be
    // repeated with the same files.
    void mergeFailsOnAMissingPart()
    {
        const QString target = m_dir.filePath("merged.bin");
        const QString first = target + "_Part_1";
        QFile part(first);
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("abc");
        part.close();
        Downloader downloader;
        QVERIFY(!downloader.mergeFileData(target, {first, target + "_Part_2"}));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(first));
        // An empty target name and an empty list of parts are failures too, not merges with
        // nothing to do.
        QVERIFY(!downloader.mergeFileData(QString(), {first}));
        QVERIFY(!downloader.mergeFileData(target, {}));
    }

    // Past 2 GiB the sum goes on in 64 bits: the byte count signalled stops at the largest int, and
    // the pair keeps the share of the total that arrived.
    void progressPastTwoGibibytes()
    {
        Downloader downloader;
        QSignalSpy bytes(&downloader, &Downloader::sigUpdateDownloadProgress);
        // Each call adds its argument to the sum. After the first the sum is 1073741824; the
        // second makes it 2147483648, one more than an int can hold, so from there on the signal
        // stays at INT_MAX.
        for (int i = 0; i < 5; ++i)
            downloader.updateDownloadProgress(1 << 30);
        QList<int> values;
        for (const QList<QVariant> &signal : bytes)
            values << signal.at(0).toInt();
        QCOMPARE(values, (QList<int>{1 << 30, INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    }

    void progressPair_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("percent");
        // The cast comes before the shift, and the products below are then computed in 64 bits; 4
        // GiB would overflow an int.
        const qint64 gib = qint64(1) << 30;
        QTest::newRow("small file") << qint64(512) << qint64(1024) << 50;
        // The largest total that fits into an int as it is. The rows with 4 GiB need both numbers
        // scaled down together.
        QTest::newRow("2 GiB less a byte, whole") << qint64(INT_MAX) << qint64(INT_MAX) << 100;
        QTest::newRow("1 of 4 GiB") << gib << 4 * gib << 25;
        QTest::newRow("3 of 4 GiB") << 3 * gib << 4 * gib << 75;
        QTest::newRow("4 GiB of 4 GiB") << 4 * gib << 4 * gib << 100;
        // A percent of -1 marks the row without a total, where the pair must have 0 as its second
        // number.
        QTest::newRow("no total yet, 3 GiB in") << 3 * gib << qint64(0) << -1;
    }

    void progressPair()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, percent);
        const QPair<int, int> pair = Downloader::progressPair(received, total);
        QVERIFY(pair.first >= 0 && pair.second >= 0);
        // Compares the share and not the numbers, because scaling may change both. For 3 of 4 GiB
        // any pair in the ratio 3 to 4 passes, while cutting both off at INT_MAX would give 100.
        if (percent >= 0)
            QCOMPARE(qRound(100.0 * pair.first / pair.second), percent);
        else
            QCOMPARE(pair.second, 0);
    }

    // An information file, release notes or a signature that never ends stops at its kind's limit:
    // nothing is returned, and neither memory nor the bytes taken grow past it.
    void smallDocumentsStopAtTheirLimit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        const QList<QPair<BoundedReply::Kind, QString>> kinds{{BoundedReply::Kind::Information, "info.json"},
                                                            {BoundedReply::Kind::Notes, "notes.html"},
                                                            {BoundedReply::Kind::Signature, "setup.deb.sig"}};
        for (const auto &[kind, name] : kinds) {
            // One document name stands for several addresses, and each becomes a row of its own.
            // The column called name therefore holds a path, not the bare file name.
            for (const QString &path : EndlessAnswers::paths(name))
                QTest::newRow(qPrintable(path)) << int(kind) << path;
        }
    }

    void smallDocumentsStopAtTheirLimit()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        TlsTestPeer peer;
        QVERIFY2(peer.start("endlesspeer.py", false), qPrintable(peer.error()));
        Downloader downloader;
        // Has to be registered before the call. Qt Test fails the test if the message does not
        // come, so this also checks that the limit was the reason for stopping.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than the \\d+ bytes it may hold"));
        QCOMPARE(downloader.downloadAppInformation(peer.baseUrl().toString() + name, true, BoundedReply::Kind(kind)),
                 QByteArray());
        QVERIFY(!downloader.isDownloading());
        // The peer's side is checked as well, since an empty result alone would not show how many
        // bytes were taken before the stop.
        const QString overrun = EndlessAnswers::overrun(peer, name);
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
    }

    // An owner that deletes the downloader while it waits (the store does on a cancel) gets the call
    // back at once, and nothing of the deleted downloader is touched.
    void deletedWhileWaitingReturnsAtOnce_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("probeAnswered");
        QTest::newRow("during the probe") << 1 << false;
        QTest::newRow("during one stream") << 1 << true;
        QTest::newRow("during four parts") << 4 << true;
    }

    void deletedWhileWaitingReturnsAtOnce()
    {
        QFETCH(int, parts);
        QFETCH(bool, probeAnswered);
        const QByteArray content = randomContent(1024 * 1024);
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([&](const HttpTestServer::Request &request) {
            HttpTestServer::Response response = HttpTestServer::fileResponse(request, content);
            // Silence on the probe keeps the downloader in its first wait. If the probe is
            // answered, the GET answers stall after 1000 bytes and hold it in the transfer
            // instead.
            response.silent = request.method == "HEAD" && !probeAnswered;
            if (request.method == "GET")
                response.stallAfterBytes = 1000;
            return response;
        });
        // The object is created with new because it is deleted through deleteLater while its own
        // method is still running. QPointer becomes null at that moment, which makes the deletion
        // visible below.
        QPointer<Downloader> downloader = new Downloader;
        // The timer fires in the event loop that readyToDownload runs while it waits, so the
        // deletion happens inside the call.
        QTimer::singleShot(300, downloader, &QObject::deleteLater);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(downloader->readyToDownload(server.url("/file.bin"), m_dir.filePath("deleted.bin"), parts), quint64(0));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!downloader);
        // The partly written files must be gone although the downloader no longer exists when the
        // call returns.
        QVERIFY(!QFileInfo::exists(m_dir.filePath("deleted.bin")));
        QVERIFY(partFiles(m_dir.filePath("deleted.bin")).isEmpty());
    }

    void appInformation()
    {
        HttpTestServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpTestServer::Request &r) {
            if (r.path == "/info.json")
                return HttpTestServer::Response{200, {}, R"({"CurrentVersion":"3.10.205"})", -1, 0, false};
            return HttpTestServer::Response{404, {}, "gone", -1, 0, false};
        });
        Downloader downloader;
        QCOMPARE(downloader.downloadAppInformation(server.url("/info.json")), QByteArray(R"({"CurrentVersion":"3.10.205"})"));
        // The 404 answer has a body, but its text must not be handed on as information. The caller
        // sees an empty array.
        QCOMPARE(downloader.downloadAppInformation(server.url("/other.json")), QByteArray());
        QVERIFY(!downloader.isDownloading());
    }

    // Only the web is asked: a local file or another scheme given as the address is not read.
    void appInformationOnlyOverHttp_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("local file") << "file";
        // URL schemes are case-insensitive, so a plain text comparison with the lower-case name
        // would let this spelling through.
        QTest::newRow("capital local file") << "FILE";
    }

    void appInformationOnlyOverHttp()
    {
        QFETCH(QString, scheme);
        const QString local = m_dir.filePath("private.json");
        // The file really exists and has content, so an empty result means that the address was
        // refused and not that nothing was found.
        writeFile(local, R"({"secret":"local"})");
        Downloader downloader;
        const QString address = scheme + "://" + QUrl::fromLocalFile(local).path();
        // The expected warning ties the empty result to the check of the scheme; without the
        // message the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only http and https"));
        QCOMPARE(downloader.downloadAppInformation(address), QByteArray());
        QVERIFY(!downloader.isDownloading());
    }
};

// The test class is defined in a source file, so the moc output for its Q_OBJECT macro is included
// below, after the class it refers to.
ORVANE_TEST_MAIN(TestDownloader)
#include "tst_downloader.moc"
