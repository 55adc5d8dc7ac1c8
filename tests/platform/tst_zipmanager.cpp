#include "archiveunpacker.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "zipmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {
// Runs a shell command in the folder with a UTF-8 locale; its output when it fails.
QString run(const QString &folder, const QString &command)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("bash", {"-c", command});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return command + ": " + QString::fromUtf8(process.readAll());
    return {};
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every path below the folder, relative, links included; folders end in "/".
QStringList tree(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(folder).relativeFilePath(it.filePath());
        paths.append(it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? relative + "/" : relative);
    }
    paths.sort();
    return paths;
}

// A python3 program that writes a.zip with zipfile.
QString python(const QString &body)
{
    return "python3 - <<'PYEOF'\nimport zipfile, os\nz = zipfile.ZipFile('a.zip', 'w', zipfile.ZIP_DEFLATED)\n" + body
           + "\nz.close()\nPYEOF";
}

// The same, then every placeholder name's bytes replaced by the bytes given (as Python bytes
// literals) in both of the archive's headers.
QString pythonPatched(const QString &body, const QString &replacements)
{
    return python(body) + "\npython3 - <<'PYEOF'\nb = open('a.zip', 'rb').read()\nfor old, new in [" + replacements
           + "]:\n    b = b.replace(old, new)\nopen('a.zip', 'wb').write(b)\nPYEOF";
}

const QString zipFolder = QStringLiteral("python3 -c \"\nimport zipfile, os, sys\nz = zipfile.ZipFile('a.zip', 'w')\n"
                                         "for root, dirs, files in os.walk(sys.argv[1]):\n"
                                         "    for f in files:\n"
                                         "        p = os.path.join(root, f)\n"
                                         "        z.write(p, os.path.relpath(p, sys.argv[1]))\nz.close()\"");
const QStringList profileFiles = {"Images/", "Images/key.png", "manifest.json", "profiles/",
                                  "profiles/P.ovProfile/", "profiles/P.ovProfile/manifest.json"};
const QStringList unicodeFiles = {"Images/", QString::fromUtf8("Images/图标 Консоль.png"), "manifest.json"};
}

// The archive tool on archives made by zip, bsdtar and Python's zipfile: good ones unpack with the
// finish texts callers rely on, hostile ones are refused and leave nothing inside or outside the target.
class TestZipManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_sources;

    QString work() const { return m_sources.path() + "/work"; }

private slots:
    void initTestCase()
    {
        const QString root = m_sources.path();
        write(root + "/profile/manifest.json", R"({"Name":"Fixture","Actions":{}})");
        write(root + "/profile/Images/key.png", QByteArray(300, 'k'));
        write(root + "/profile/profiles/P.ovProfile/manifest.json", R"({"Actions":{}})");
        write(root + "/unicode/Images/" + QString::fromUtf8("图标 Консоль.png"), "u");
        write(root + "/unicode/manifest.json", "{}");
        write(root + "/wrapped/top/manifest.json", "{}");
        write(root + "/hardlinks/a", "same");
        QCOMPARE(run(root + "/hardlinks", "ln a b"), QString());
    }

    void init()
    {
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work() + "/out"));
    }

    void unpack_data()
    {
        const QString root = m_sources.path();
        QTest::addColumn<QString>("make");
        QTest::addColumn<QStringList>("files"); // empty: refused
        QTest::addColumn<bool>("oneTopFolder");

        QTest::newRow("zip: profile") << "cd " + root + "/profile && zip -qr " + work() + "/a.zip ." << profileFiles
                                      << false;
        QTest::newRow("bsdtar: profile") << "bsdtar --format zip -cf a.zip -C " + root + "/profile ." << profileFiles
                                         << false;
        QTest::newRow("python: profile") << zipFolder + " " + root + "/profile" << profileFiles << false;
        QTest::newRow("zip: non-ASCII name") << "cd " + root + "/unicode && zip -qr " + work() + "/a.zip ."
                                             << unicodeFiles << false;
        QTest::newRow("bsdtar: non-ASCII name") << "bsdtar --format zip -cf a.zip -C " + root + "/unicode ."
                                                << unicodeFiles << false;
        QTest::newRow("python: non-ASCII name") << zipFolder + " " + root + "/unicode" << unicodeFiles << false;
        QTest::newRow("zip: one top folder") << "cd " + root + "/wrapped && zip -qr " + work() + "/a.zip top"
                                             << QStringList{"top/", "top/manifest.json"} << true;
        QTest::newRow("bsdtar: hard link stored as a copy")
            << "bsdtar --format zip -cf a.zip -C " + root + "/hardlinks a b" << QStringList{"a", "b"} << false;

        // A name that is not UTF-8 and not so marked follows the rules like any other.
        QTest::newRow("python: name not UTF-8")
            << pythonPatched("z.writestr('manifest.json', '{}')\nz.writestr('Images/cafX.png', 'p')",
                             "(b'cafX.png', b'caf\\xe9.png')")
            << QStringList{"Images/", QString::fromUtf8("Images/caf\uFFFD.png"), "manifest.json"} << false;
        QTest::newRow("python: ../x") << python("z.writestr('manifest.json', '{}')\nz.writestr('../x', 'out')")
                                      << QStringList() << false;
        QTest::newRow("python: Images/../../x")
            << python("z.writestr('Images/../../x', 'out')") << QStringList() << false;
        QTest::newRow("python: /abs") << python("z.writestr(zipfile.ZipInfo('/tmp/orvane-abs-entry'), 'out')")
                                      << QStringList() << false;
        QTest::newRow("bsdtar: link out")
            << "ln -s /etc/passwd lnk && bsdtar --format zip -cf a.zip lnk && rm lnk" << QStringList() << false;
        QTest::newRow("python: link out")
            << python("i = zipfile.ZipInfo('Images/lnk')\ni.external_attr = 0o120777 << 16\n"
                      "z.writestr('manifest.json', '{}')\nz.writestr(i, '/etc')")
            << QStringList() << false;
        QTest::newRow("tar: hard link") << "bsdtar -cf a.zip -C " + root + "/hardlinks a b" << QStringList()
                                        << false;
        QTest::newRow("python: zero bomb past the cap")
            << python("w = z.open('zeros', 'w', force_zip64=True)\nblock = bytes(1 << 20)\n"
                      "for _ in range(" + QString::number(ArchiveUnpacker::maxUnpackedBytes / (1 << 20) + 16)
                      + "):\n    w.write(block)\nw.close()")
            << QStringList() << false;
        QTest::newRow("python: one entry past the cap")
            << python("for i in range(" + QString::number(ArchiveUnpacker::maxEntries + 1)
                      + "):\n    z.writestr('Images/%d' % i, '')")
            << QStringList() << false;
    }

    void unpack()
    {
        QFETCH(QString, make);
        QFETCH(QStringList, files);
        QFETCH(bool, oneTopFolder);
        const QString made = run(work(), make);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const QString target = work() + "/out/target";

        ZipManager unpacker(ZipManager::UnPackage);
        QSignalSpy finished(&unpacker, &ZipManager::unPackageFinish);
        QSignalSpy failed(&unpacker, &ZipManager::unPackageError);
        unpacker.unPackage(work() + "/a.zip", target, "utf-8", QString(), true);
        QVERIFY(QTest::qWaitFor([&] { return finished.size() + failed.size() > 0; }, 60000));
        QTest::qWait(20);
        QCOMPARE(finished.size() + failed.size(), 1);

        if (files.isEmpty()) {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.first().at(0).toString(), work() + "/a.zip");
            QVERIFY(tree(target).isEmpty());
            QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            QVERIFY(!QFileInfo::exists(work() + "/x"));
            QVERIFY(!QFileInfo::exists("/tmp/orvane-abs-entry"));
            return;
        }
        QCOMPARE(failed.size(), 0);
        QCOMPARE(tree(target), files);
        const QList<QVariant> texts = finished.first();
        if (oneTopFolder) {
            QCOMPARE(texts.at(0).toString(), target);
            QCOMPARE(texts.at(1).toString(), QStringLiteral("top"));
        } else {
            QCOMPARE(texts.at(0).toString() + "/" + texts.at(1).toString(), target);
        }
        // Nothing but the target beside it: the staging folder is gone.
        QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"target"});
        for (const QString &file : files) {
            struct stat status;
            QCOMPARE(lstat(QFile::encodeName(target + "/" + file).constData(), &status), 0);
            QVERIFY(!S_ISLNK(status.st_mode));
            if (S_ISREG(status.st_mode))
                QCOMPARE(int(status.st_nlink), 1);
        }
    }

    // A refusal names the entry, bytes that are not UTF-8 shown as \\xNN.
    void refusalNamesTheEntry_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("reason");
        QTest::newRow("outside, name not UTF-8")
            << pythonPatched("z.writestr('manifest.json', '{}')\nz.writestr('../caY', 'out')", "(b'../caY', b'../ca\\xff')")
            << "entry outside the folder: ../ca\\xff";
        QTest::newRow("a link, name not UTF-8")
            << pythonPatched("i = zipfile.ZipInfo('Images/lnkX')\ni.external_attr = 0o120777 << 16\nz.writestr(i, '/etc')",
                             "(b'lnkX', b'lnk\\x80')")
            << "entry is not a plain file or folder: Images/lnk\\x80";
        QTest::newRow("marked UTF-8 but not") << pythonPatched("z.writestr('caf\\u00e9', 'x')", "(b'caf\\xc3\\xa9', b'caf\\xff\\xfe')")
                                              << "entry 1 has no readable name";
        QTest::newRow("UTF-8 name") << python("z.writestr('../\\u56fe', 'out')")
                                    << QString::fromUtf8("entry outside the folder: ../\u56fe");
    }
    void refusalNamesTheEntry()
    {
        QFETCH(QString, make);
        QFETCH(QString, reason);
        const QString made = run(work(), make);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const std::atomic<bool> cancel{false};
        QCOMPARE(ArchiveUnpacker::extract(work() + "/a.zip", work() + "/out", "utf-8", cancel), reason);
        qint64 counted = 0;
        QCOMPARE(ArchiveUnpacker::measure(work() + "/a.zip", "utf-8", ArchiveUnpacker::maxUnpackedBytes, &counted, cancel),
                 reason);
    }

    // Measuring writes nothing and counts what extracting would write; past the budget it stops
    // with more than the budget counted.
    void measureCountsWithoutWriting()
    {
        QCOMPARE(run(work(), python("z.writestr('a', b'x' * 3000)\nz.writestr('sub/b', b'y' * 5000)")), QString());
        const std::atomic<bool> cancel{false};
        qint64 counted = 0;
        QCOMPARE(ArchiveUnpacker::measure(work() + "/a.zip", "utf-8", 8000, &counted, cancel), QString());
        QCOMPARE(counted, 8000);
        QCOMPARE(ArchiveUnpacker::measure(work() + "/a.zip", "utf-8", 7999, &counted, cancel),
                 "unpacked size over 7999 bytes");
        QVERIFY(counted > 7999);
        QCOMPARE(tree(work()), QStringList({"a.zip", "out/"}));
    }

    // What is in the target before stays; an entry that would replace it is refused.
    void unpackKeepsWhatTheTargetHolds()
    {
        const QString target = work() + "/out/target";
        write(target + "/manifest.json", "old");
        QCOMPARE(run(work(), "cd " + m_sources.path() + "/profile && zip -qr " + work() + "/a.zip ."), QString());
        ZipManager unpacker(ZipManager::UnPackage);
        QSignalSpy failed(&unpacker, &ZipManager::unPackageError);
        unpacker.unPackage(work() + "/a.zip", target, "utf-8", QString(), true);
        QVERIFY(failed.wait(20000));
        QCOMPARE(tree(target), QStringList{"manifest.json"});
        QFile old(target + "/manifest.json");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A caller waiting in an event loop started after the call still hears an immediate failure.
    void immediateFailureArrivesQueued_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("unpack a missing archive") << int(ZipManager::UnPackage);
        QTest::newRow("pack a missing folder") << int(ZipManager::Package);
    }
    void immediateFailureArrivesQueued()
    {
        QFETCH(int, type);
        ZipManager tool{ZipManager::ZipLibraryType(type)};
        QSignalSpy unpackFailed(&tool, &ZipManager::unPackageError);
        QSignalSpy packFailed(&tool, &ZipManager::packageError);
        if (type == ZipManager::UnPackage)
            tool.unPackage(work() + "/missing.zip", work() + "/out/target", "utf-8", QString(), false);
        else
            tool.package(work() + "/a.zip", work() + "/missing", true, QString(), 137);
        QCOMPARE(unpackFailed.size() + packFailed.size(), 0);
        QVERIFY(QTest::qWaitFor([&] { return unpackFailed.size() + packFailed.size() == 1; }, 5000));
        QVERIFY(!QFileInfo::exists(work() + "/out/target"));
        QVERIFY(!QFileInfo::exists(work() + "/a.zip"));
    }

    // Released before its report was handled, the tool waits for the worker and leaves nothing.
    void releaseBeforeTheReportLeavesNothing()
    {
        QCOMPARE(run(work(), "cd " + m_sources.path() + "/profile && zip -qr " + work() + "/a.zip ."), QString());
        {
            ZipManager unpacker(ZipManager::UnPackage);
            unpacker.unPackage(work() + "/a.zip", work() + "/out/target", "utf-8", QString(), false);
            ZipManager packer(ZipManager::Package);
            packer.package(work() + "/out/b.zip", m_sources.path() + "/profile", true, QString(), 137);
        }
        QCoreApplication::processEvents();
        QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A packed folder has its content at the top level; a link in it is left out, and zip and bsdtar
    // read the archive.
    void packWritesTheContentAtTopLevel()
    {
        const QString source = work() + "/source";
        QVERIFY(copyTree(m_sources.path() + "/profile", source));
        QVERIFY(QFile::link("/etc", source + "/Images/linked"));
        const QString archive = work() + "/out/a.orvaneProfile";
        write(archive, "an older archive");
        ZipManager packer(ZipManager::Package);
        QSignalSpy finished(&packer, &ZipManager::packageFinish);
        packer.package(archive, source, true, QString(), 137);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toString(), archive);
        QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a.orvaneProfile"});

        QProcess unzip;
        unzip.start("unzip", {"-Z1", archive});
        QVERIFY(unzip.waitForFinished());
        QStringList listed = QString::fromUtf8(unzip.readAll()).split('\n', Qt::SkipEmptyParts);
        listed.sort();
        QCOMPARE(listed, profileFiles);
        QProcess bsdtar;
        bsdtar.start("bsdtar", {"-tf", archive});
        QVERIFY(bsdtar.waitForFinished());
        QStringList read = QString::fromUtf8(bsdtar.readAll()).split('\n', Qt::SkipEmptyParts);
        read.sort();
        QCOMPARE(read, profileFiles);
    }

    // A folder whose archive the unpacker would refuse is not packed: the packer says why and writes
    // nothing, before reading a byte of it.
    void packRefusesWhatWouldNotUnpack()
    {
        const QString source = work() + "/large";
        write(source + "/manifest.json", "{}");
        QFile large(source + "/Images/video.mp4");
        QVERIFY(QDir().mkpath(source + "/Images") && large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(ArchiveUnpacker::maxUnpackedBytes)); // sparse: takes no room
        large.close();
        const QString archive = work() + "/out/large.orvaneProfile";
        ZipManager packer(ZipManager::Package);
        QSignalSpy failed(&packer, &ZipManager::packageError);
        packer.package(archive, source, true, QString(), 137);
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.first().at(0).toString(), ArchiveUnpacker::tooLarge(ArchiveUnpacker::maxUnpackedBytes));
        QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // One bound on the archive file, measured as its size, for what the packer writes and what the
    // unpacker reads: a folder within the content caps whose headers would take its archive past the
    // bound (the largest content and 10,000 names of 3,500 bytes) is refused with the size the file
    // came to, and nothing stays; a file one byte past the bound is refused unread, one at the bound
    // is read.
    void oneBoundOnTheArchiveFile()
    {
        const QString source = work() + "/long";
        write(source + "/manifest.json", "{}");
        QVERIFY(writeSparsePicture(source + "/Images/key.png", ArchiveUnpacker::maxUnpackedBytes - 2));
        QString deep = source;
        for (int level = 0; level < 13; ++level)
            deep += '/' + QString(250, QChar('a' + level));
        QVERIFY(QDir().mkpath(deep));
        for (int i = 0; i < 10000; ++i)
            write(deep + '/' + QStringLiteral("%1").arg(i, 200, 10, QLatin1Char('0')), QByteArray());

        const QString archive = work() + "/out/long.orvaneProfile";
        ZipManager packer(ZipManager::Package);
        QSignalSpy failed(&packer, &ZipManager::packageError);
        QSignalSpy finished(&packer, &ZipManager::packageFinish);
        packer.package(archive, source, true, QString(), 137);
        QVERIFY(QTest::qWaitFor([&] { return failed.size() + finished.size() > 0; }, 120000));
        QCOMPARE(finished.size(), 0);
        const QRegularExpressionMatch refusal =
            QRegularExpression("^it holds (\\d+) bytes, more than the (\\d+) MiB an archive may take$")
                .match(failed.first().at(0).toString());
        QVERIFY2(refusal.hasMatch(), qPrintable(failed.first().at(0).toString()));
        QVERIFY(refusal.captured(1).toLongLong() > ArchiveUnpacker::maxArchiveBytes);
        QCOMPARE(refusal.captured(2).toLongLong(), ArchiveUnpacker::maxArchiveBytes >> 20);
        QCOMPARE(QDir(work() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        const std::atomic<bool> cancel{false};
        qint64 counted = 0;
        for (const qint64 size : {ArchiveUnpacker::maxArchiveBytes + 1, ArchiveUnpacker::maxArchiveBytes}) {
            QFile large(work() + "/large.zip");
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(size)); // sparse
            large.close();
            const QString reason =
                ArchiveUnpacker::measure(large.fileName(), "utf-8", ArchiveUnpacker::maxUnpackedBytes, &counted, cancel);
            QCOMPARE(reason == ArchiveUnpacker::fileRefusal(size), size > ArchiveUnpacker::maxArchiveBytes);
            QVERIFY(!reason.isEmpty()); // zeros are no archive
            QCOMPARE(ArchiveUnpacker::extract(large.fileName(), work() + "/out", "utf-8", cancel), reason);
        }
        QCOMPARE(ArchiveUnpacker::fileRefusal(ArchiveUnpacker::maxArchiveBytes), QString());
    }

    // Pictures that are compressed already are stored, other files deflated, by what they hold and
    // not by their names; every entry reads back byte for byte with Python's zipfile and the unpacker.
    void packStoresCompressedPictures()
    {
        const QString source = work() + "/pictures";
        QImage noise(64, 64, QImage::Format_RGB32);
        quint32 seed = 11;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
        QVERIFY(QDir().mkpath(source + "/Images"));
        QVERIFY(noise.save(source + "/Images/key.png", "PNG"));
        QVERIFY(noise.save(source + "/Images/photo.jpg", "JPG"));
        QVERIFY(noise.save(source + "/Images/named.dat", "PNG"));
        write(source + "/Images/fake.png", QByteArray(3000, 'k'));
        write(source + "/manifest.json", QByteArray(R"({"Name":"Pictures","Actions":{}})").repeated(50));
        const QString archive = work() + "/out/pictures.orvaneProfile";
        ZipManager packer(ZipManager::Package);
        QSignalSpy finished(&packer, &ZipManager::packageFinish);
        packer.package(archive, source, true, QString(), 0);
        QVERIFY(finished.wait(20000));

        QProcess zipfile;
        zipfile.start("python3", {"-c", "import sys, zipfile\n"
                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                         "assert z.testzip() is None\n"
                                         "for i in sorted(z.infolist(), key=lambda i: i.filename):\n"
                                         "    if not i.is_dir(): print(i.filename, i.compress_type)",
                                  archive});
        QVERIFY(zipfile.waitForFinished(60000));
        QCOMPARE(zipfile.exitCode(), 0);
        const QStringList methods = QString::fromUtf8(zipfile.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(methods, (QStringList{"Images/fake.png 8", "Images/key.png 0", "Images/named.dat 0",
                                       "Images/photo.jpg 0", "manifest.json 8"}));

        const std::atomic<bool> cancel{false};
        QVERIFY(QDir().mkpath(work() + "/back"));
        QCOMPARE(ArchiveUnpacker::extract(archive, work() + "/back", QByteArray(), cancel), QString());
        for (const char *name : {"Images/key.png", "Images/photo.jpg", "Images/named.dat", "Images/fake.png",
                                 "manifest.json"}) {
            QFile original(source + "/" + name);
            QFile unpacked(work() + "/back/" + name);
            QVERIFY(original.open(QIODevice::ReadOnly) && unpacked.open(QIODevice::ReadOnly));
            QVERIFY2(original.readAll() == unpacked.readAll(), name);
        }
    }

private:
    static bool copyTree(const QString &from, const QString &to)
    {
        return run(QDir::tempPath(), "cp -r '" + from + "' '" + to + "'").isEmpty();
    }
};

ORVANE_TEST_MAIN(TestZipManager)
#include "tst_zipmanager.moc"
