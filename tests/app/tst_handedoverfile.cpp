#include "archiveunpacker.h"
#include "handedoverfile.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "zipmanager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What became of a file handed over: the opening, or why it was refused.
struct Opening
{
    std::optional<HandedOverFile> file;
    QString refused;
    bool ended = false;
};

// What became of a copy: its bytes read while it was there, or why it was refused.
struct Taking
{
    QByteArray bytes;
    QString copy;
    QString refused;
    bool ended = false;
};
}

// Files handed over from outside, on real files: opened once and refused unless regular and small
// enough for an archive, named by what was opened, and copied from that opening, never more than the
// size it had then.
class TestHandedOverFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    QObject m_context;

    QString path(const QString &name) const { return m_files.filePath(name); }
    QString copies() const { return m_files.filePath("copies"); }

    Opening open(const QString &file, const HandedOverFile::Look &look = {})
    {
        Opening opening;
        HandedOverFile::open(
            file, &m_context, look,
            [&opening](const HandedOverFile &opened) {
                opening.file = opened;
                opening.ended = true;
            },
            [&opening](const QString &reason) {
                opening.refused = reason;
                opening.ended = true;
            });
        if (!QTest::qWaitFor([&] { return opening.ended; }, 10000))
            qWarning() << "the opening did not end";
        return opening;
    }

    Taking take(const HandedOverFile &file)
    {
        Taking taking;
        file.take(
            copies(), &m_context,
            [&taking](const HandedOverFile::Copy &copy) {
                taking.copy = copy.path();
                taking.bytes = readFile(copy.path());
                taking.ended = true;
            },
            [&taking](const QString &reason) {
                taking.refused = reason;
                taking.ended = true;
            });
        if (!QTest::qWaitFor([&] { return taking.ended; }, 30000))
            qWarning() << "the copy did not end";
        return taking;
    }

private slots:
    void cleanup() { QDir(copies()).removeRecursively(); }

    // A regular file is copied whole into a private folder that goes once the copy was handed on;
    // what was looked at and the copy are the file's bytes.
    void regularFileIsCopiedFromItsOpening()
    {
        const QByteArray content = QByteArray(300 * 1024, 'a') + "end";
        writeFile(path("scene.orvaneProfile"), content);
        QByteArray looked;
        const Opening opening = open(path("scene.orvaneProfile"), [&looked](const QString &opened) { looked = readFile(opened); });
        QVERIFY2(opening.file, qPrintable(opening.refused));
        QCOMPARE(looked, content);
        QCOMPARE(opening.file->openedPath(), path("scene.orvaneProfile"));
        QVERIFY(!opening.file->cameByLink());
        const Taking taking = take(*opening.file);
        QVERIFY2(taking.refused.isEmpty(), qPrintable(taking.refused));
        QCOMPARE(QFileInfo(taking.copy).fileName(), QString("scene.orvaneProfile"));
        QCOMPARE(taking.bytes, content);
        QVERIFY(!QFileInfo::exists(taking.copy));
        QCOMPARE(QDir(copies()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // What the path names after the opening changes nothing: bytes written on afterwards are not
    // copied, another file put in its place is not read, and a file cut short is refused.
    void copyIsTheOpeningAsItWas_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("copied");
        QTest::newRow("grows after the opening") << "grow" << true;
        QTest::newRow("replaced by another file") << "replace" << true;
        QTest::newRow("cut short after the opening") << "shrink" << false;
    }
    void copyIsTheOpeningAsItWas()
    {
        QFETCH(QString, change);
        QFETCH(bool, copied);
        const QString file = path("changing.ovPlugin");
        const QByteArray content(2 * 1024 * 1024 + 5, 'o');
        writeFile(file, content);
        const Opening opening = open(file);
        QVERIFY2(opening.file, qPrintable(opening.refused));
        if (change == "grow") {
            QFile grown(file);
            QVERIFY(grown.open(QIODevice::Append));
            grown.write(QByteArray(8 * 1024 * 1024, 'g'));
        } else if (change == "replace") {
            QVERIFY(QFile::remove(file));
            writeFile(file, "another file");
        } else {
            QVERIFY(QFile::resize(file, 1000));
        }
        const Taking taking = take(*opening.file);
        if (!copied) {
            QCOMPARE(taking.refused, QString("it could not be read whole"));
            return;
        }
        QVERIFY2(taking.refused.isEmpty(), qPrintable(taking.refused));
        QCOMPARE(taking.bytes.size(), content.size());
        QCOMPARE(taking.bytes, content);
    }

    // Refused at the opening, at once and with nothing written: what is no regular file, and a file
    // larger than any archive may be (sparse ones of 3 GB and of one byte past the bound).
    void refusedAtTheOpening_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo" << "it is not a regular file";
        QTest::newRow("folder") << "folder" << "it is not a regular file";
        QTest::newRow("sparse 3 GB") << "sparse 3221225472" << "it holds 3221225472 bytes, more than the 576 MiB an archive may take";
        QTest::newRow("one byte past the bound") << "sparse " + QString::number(ArchiveUnpacker::maxArchiveBytes + 1)
                                                 << ArchiveUnpacker::fileRefusal(ArchiveUnpacker::maxArchiveBytes + 1);
        QTest::newRow("missing") << "missing" << "No such file or directory";
    }
    void refusedAtTheOpening()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString file = path(kind.section(' ', 0, 0) + ".ovPlugin");
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind.startsWith("sparse")) {
            QFile sparse(file);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(kind.section(' ', 1).toLongLong()));
        }
        bool looked = false;
        QElapsedTimer clock;
        clock.start();
        const Opening opening = open(file, [&looked](const QString &) { looked = true; });
        QVERIFY(!opening.file);
        QCOMPARE(opening.refused, reason);
        QVERIFY(!looked);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QFileInfo::exists(copies()));
        QFile::remove(file);
        QDir(file).removeRecursively();
    }

    // The program's own export of the largest content an archive may unpack to (a stored picture)
    // comes out larger than that content, and is opened when it is handed back, as the archive
    // checks read it.
    void largestExportIsOpened()
    {
        const QString scene = path("largest");
        writeFile(scene + "/manifest.json", "{}");
        QVERIFY(writeSparsePicture(scene + "/Images/key.png", ArchiveUnpacker::maxUnpackedBytes - 2));
        const QString archive = path("Largest.orvaneProfile");
        ZipManager packer(ZipManager::Package);
        QSignalSpy finished(&packer, &ZipManager::packageFinish);
        QSignalSpy failed(&packer, &ZipManager::packageError);
        packer.package(archive, scene, true, QString(), 137);
        QVERIFY(QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, 120000));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.isEmpty() ? QString() : failed.first().at(0).toString()));
        QDir(scene).removeRecursively();
        const qint64 size = QFileInfo(archive).size();
        QVERIFY2(size > ArchiveUnpacker::maxUnpackedBytes && size <= ArchiveUnpacker::maxArchiveBytes,
                 qPrintable(QString::number(size)));

        QString measured = QStringLiteral("not looked at");
        const Opening opening = open(archive, [&measured](const QString &opened) {
            const std::atomic<bool> cancel{false};
            qint64 unpacked = 0;
            measured = ArchiveUnpacker::measure(opened, "utf-8", ArchiveUnpacker::maxUnpackedBytes, &unpacked, cancel);
        });
        QVERIFY2(opening.file, qPrintable(opening.refused));
        QCOMPARE(measured, QString());
        QFile::remove(archive);
    }

    // A link is named by the file it leads to; the path it came by is kept.
    void linkIsNamedByItsFile()
    {
        QVERIFY(QDir().mkpath(path("real")));
        writeFile(path("real/Actual.orvaneProfile"), "archive");
        QVERIFY(QFile::link(path("real/Actual.orvaneProfile"), path("Nice.orvaneProfile")));
        const Opening opening = open(path("Nice.orvaneProfile"));
        QVERIFY2(opening.file, qPrintable(opening.refused));
        QCOMPARE(opening.file->openedPath(), path("real/Actual.orvaneProfile"));
        QCOMPARE(opening.file->handedPath(), path("Nice.orvaneProfile"));
        QVERIFY(opening.file->cameByLink());
        // The copy keeps the name it was handed over by, which tells its kind.
        QCOMPARE(QFileInfo(take(*opening.file).copy).fileName(), QString("Nice.orvaneProfile"));
    }
};

ORVANE_TEST_MAIN(TestHandedOverFile)
#include "tst_handedoverfile.moc"
