/*
 * Runs the file, image and naming helpers of Utilities, along with FileReplace and
 * BackgroundRecordFile, against real files in a temporary folder. Before a test function or data
 * row, init empties the folder in m_root, and make fills it with small files whose contents tell
 * afterwards which copy survived. The file tests then check both the returned result and the state
 * on disk, since a refused operation must also leave the old files alone. The image tests compare
 * pixels or encoded bytes of a generated picture whose pixels depend on their position.
 */
#include "backgroundrecordfile.h"
#include "filereplace.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QColorSpace>
#include <QLabel>
#include <QTemporaryDir>

class TestUtilitiesFiles : public QObject
{
    Q_OBJECT

private:
    // Set by init for the running test function. make joins paths onto it, so with an empty value
    // they would start at the root of the file system.
    QString m_root;
    // Deletes itself with its contents when the test object is destroyed, so the tests need no
    // cleanup slot.
    QTemporaryDir m_dir;

    // Returns the absolute path of the written file. The default content serves tests that care
    // just about existence. A relative path such as "destination.png/blocker" is also the way to
    // put a non-empty folder where a file is expected.
    QString make(const QString &relative, const QByteArray &content = "x")
    {
        const QString path = m_root + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    // Red follows the column and green the row, so a shifted, mirrored or turned picture differs
    // from the original; pixel (5, 5) is (35, 65, 10). The alpha of 255 keeps the picture opaque,
    // which the JPEG comparison relies on.
    static QImage testImage(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, 255));
        return image;
    }

private slots:
    // Qt Test calls this before each data row too. Rows of one function share its name and so its
    // folder, which is why the folder is emptied first: a manifest.json of the previous row would
    // otherwise remain.
    void init()
    {
        m_root = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
        QDir(m_root).removeRecursively();
        QDir().mkpath(m_root);
    }

    void copyFile()
    {
        // Source and target are the same path, which counts as success although nothing exists
        // there. The last check of this function shows that a missing source with a different
        // target fails.
        QVERIFY(Utilities::copyFileToPath(m_root + "/none", m_root + "/none", false));
        const QString source = make("a.txt", "new");
        const QString target = make("b.txt", "old");
        // Without overwrite an existing target makes the copy report failure, unlike
        // copyDirectoryFiles, which keeps the file and still succeeds.
        QVERIFY(!Utilities::copyFileToPath(source, target, false));
        QCOMPARE(readFile(target), QByteArray("old"));
        QVERIFY(Utilities::copyFileToPath(source, target, true));
        QCOMPARE(readFile(target), QByteArray("new"));
        QVERIFY(!Utilities::copyFileToPath(m_root + "/missing", m_root + "/c.txt", true));
    }

    // A copy over an existing file that fails leaves the old file; a background replaced from a
    // source that cannot take its place keeps the recorded file.
    void failedReplaceKeepsTheOldFile()
    {
        const QString target = make("b.txt", "old");
        QDir().mkpath(m_root + "/folder-source");
        // Overwriting is allowed here, so a helper that removed the target before trying to copy
        // would lose "old".
        QVERIFY(!Utilities::copyFileToPath(m_root + "/folder-source", target, true));
        QCOMPARE(readFile(target), QByteArray("old"));
        // Hidden files are listed as well, so a temporary file left beside the target by the
        // failed copy would show. The folder-source folder is not listed because the filter takes
        // files.
        QCOMPARE(QDir(m_root).entryList(QDir::Files | QDir::Hidden), QStringList{"b.txt"});

        const QString recorded = make("recorded.png", "recorded");
        const QString source = make("source.png", "source");
        // A non-empty folder now occupies the destination path, so the picture cannot be put
        // there.
        make("destination.png/blocker");
        QVERIFY(!BackgroundRecordFile::replaceWith(recorded, source, m_root + "/destination.png"));
        QCOMPARE(readFile(recorded), QByteArray("recorded"));
        QVERIFY(BackgroundRecordFile::replaceWith(recorded, source, m_root + "/placed.png"));
        QCOMPARE(readFile(m_root + "/placed.png"), QByteArray("source"));
        // After a successful replacement the previously recorded file is gone, because the new
        // picture lies under another path.
        QVERIFY(!QFile::exists(recorded));
        // The source may be the recorded file itself.
        QVERIFY(BackgroundRecordFile::replaceWith(m_root + "/placed.png", m_root + "/placed.png", m_root + "/again.png"));
        // The content has to reach again.png before placed.png is removed, as both roles belong to
        // one file here.
        QCOMPARE(readFile(m_root + "/again.png"), QByteArray("source"));
        QVERIFY(!QFile::exists(m_root + "/placed.png"));
    }

    // An installed folder and its replacement trade places in one step; with one of them missing
    // nothing moves.
    void exchangeTradesTwoFoldersOrNothing()
    {
        make("installed/manifest.json", "old");
        make("incoming/manifest.json", "new");
        QVERIFY(FileReplace::exchange(m_root + "/incoming", m_root + "/installed"));
        QCOMPARE(readFile(m_root + "/installed/manifest.json"), QByteArray("new"));
        // The old version ends up under the incoming path instead of being deleted, so a caller
        // can still put it back.
        QCOMPARE(readFile(m_root + "/incoming/manifest.json"), QByteArray("old"));
        QVERIFY(!FileReplace::exchange(m_root + "/missing", m_root + "/installed"));
        // A one-way move of the installed folder would make this path appear.
        QVERIFY(!QFileInfo::exists(m_root + "/missing"));
        QCOMPARE(readFile(m_root + "/installed/manifest.json"), QByteArray("new"));
    }

    void copyTree()
    {
        make("from/a.txt", "a");
        make("from/.hidden", "h");
        make("from/.hiddenfolder/x", "x");
        make("from/sub/deep/b.txt", "b");
        make("outside/kept.txt", "k");
        // The link leads out of the copied tree. The copy must contain a link again, not a folder
        // with the contents of outside.
        QVERIFY(QFile::link(m_root + "/outside", m_root + "/from/link"));
        make("to/a.txt", "old");

        QVERIFY(Utilities::copyDirectoryFiles(m_root + "/from", m_root + "/to", false));
        QCOMPARE(readFile(m_root + "/to/a.txt"), QByteArray("old")); // kept without overwrite, not a failure
        QCOMPARE(readFile(m_root + "/to/sub/deep/b.txt"), QByteArray("b"));
        // Hidden files and folders are left out of the copy, and leaving them out does not turn
        // the result false.
        QVERIFY(!QFileInfo::exists(m_root + "/to/.hidden"));
        QVERIFY(!QFileInfo::exists(m_root + "/to/.hiddenfolder"));
        QVERIFY(QFileInfo(m_root + "/to/link").isSymLink());

        // Neither new nor deeper exists yet, so the helper has to create the whole chain of
        // parents.
        QVERIFY(Utilities::copyDirectoryFiles(m_root + "/from", m_root + "/new/deeper/to", true));
        QCOMPARE(readFile(m_root + "/new/deeper/to/a.txt"), QByteArray("a"));
        QVERIFY(!Utilities::copyDirectoryFiles(m_root + "/missing", m_root + "/made", true));
        // A missing source must be noticed before the target folder is created.
        QVERIFY(!QFileInfo::exists(m_root + "/made"));
    }

    void copyTreeReportsAFailedCopy()
    {
        make("from/a.txt", "a");
        make("from/b.txt", "b");
        // A folder in the way of a file cannot be replaced by it.
        make("to/b.txt/blocker");
        // One file that cannot be copied makes the whole result false, but a.txt, which could be
        // copied, stays in place.
        QVERIFY(!Utilities::copyDirectoryFiles(m_root + "/from", m_root + "/to", true));
        QCOMPARE(readFile(m_root + "/to/a.txt"), QByteArray("a"));
    }

    void deleteDirRemovesEmptiedParents()
    {
        make("x/keep.txt");
        make("x/y/z/file.txt");
        make("x/y/z/.hidden");
        const QString readOnly = make("x/y/z/readonly.txt");
        // On Unix the permissions of the containing folder decide whether a file can be removed,
        // so a read-only file must not stop the deletion.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        make("elsewhere/inside.txt", "stay");
        QVERIFY(QFile::link(m_root + "/elsewhere", m_root + "/x/y/z/link"));

        Utilities::deleteDir(m_root + "/x/y/z");
        // Once z is deleted, y is empty and goes too. The climb ends at x, which still holds
        // keep.txt.
        QVERIFY(!QFileInfo::exists(m_root + "/x/y"));
        QVERIFY(QFileInfo::exists(m_root + "/x/keep.txt"));
        QCOMPARE(readFile(m_root + "/elsewhere/inside.txt"), QByteArray("stay"));

        Utilities::deleteDir(m_root + "/x/missing/folder");
        QVERIFY(QFileInfo::exists(m_root + "/x"));
    }

    void deletesNeverFollowLinks()
    {
        make("target/inside.txt", "stay");
        QVERIFY(QFile::link(m_root + "/target", m_root + "/link"));
        QVERIFY(Utilities::deleteFolder(m_root + "/link"));
        // QFileInfo::exists follows links and would answer for the target, so isSymLink is asked
        // about the link itself.
        QVERIFY(!QFileInfo(m_root + "/link").isSymLink());
        QCOMPARE(readFile(m_root + "/target/inside.txt"), QByteArray("stay"));

        QVERIFY(QFile::link(m_root + "/target", m_root + "/link2"));
        QVERIFY(Utilities::deleteFileOrFolder(m_root + "/link2"));
        QCOMPARE(readFile(m_root + "/target/inside.txt"), QByteArray("stay"));

        QVERIFY(QFile::link(m_root + "/target", m_root + "/link3"));
        Utilities::deleteDir(m_root + "/link3");
        QCOMPARE(readFile(m_root + "/target/inside.txt"), QByteArray("stay"));
    }

    void deleteByKind()
    {
        const QString file = make("f.txt");
        make("folder/g.txt");
        // The kind has to match: deleteFile refuses a folder and deleteFolder refuses a file, and
        // both leave the content in place.
        QVERIFY(!Utilities::deleteFile(m_root + "/folder"));
        QVERIFY(QFileInfo::exists(m_root + "/folder/g.txt"));
        QVERIFY(!Utilities::deleteFolder(file));
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(Utilities::deleteFile(file));
        QVERIFY(Utilities::deleteFolder(m_root + "/folder"));
        // The folder went with the previous call, so this checks that a path with nothing behind
        // it reports false.
        QVERIFY(!Utilities::deleteFileOrFolder(m_root + "/folder"));
        QVERIFY(!Utilities::deleteFileOrFolder(QString()));
    }

    void deleteContentsExceptKeptFolders()
    {
        make("keep/inside.txt");
        // Differs from "keep" in case alone. The final listing lacks it, so kept names are
        // compared with case.
        make("Keep/inside.txt");
        make("other/inside.txt");
        make(".hidden");
        make("target/t.txt", "stay");
        QDir().mkpath(m_root + "/files");
        // Kept names protect real folders. A file called keep and a link to a folder called
        // keeplink are both deleted despite being in the list, and the link's target survives.
        make("files/keep", "a file named keep");
        QVERIFY(QFile::link(m_root + "/target", m_root + "/files/keeplink"));
        QVERIFY(Utilities::deleteFolderContentsExcept(m_root + "/files", {"keep", "keeplink"}));
        QCOMPARE(QDir(m_root + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
        QCOMPARE(readFile(m_root + "/target/t.txt"), QByteArray("stay"));

        // Of everything in the root, hidden entries included, just the two named folders remain.
        QVERIFY(Utilities::deleteFolderContentsExcept(m_root, {"keep", "target"}));
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"keep", "target"}));
        QVERIFY(!Utilities::deleteFolderContentsExcept(m_root + "/missing", {}));
    }

    void judgeDirAndMatchingAnimation()
    {
        make("hiddenonly/.h");
        QVERIFY(Utilities::judgeDir(QDir(m_root + "/hiddenonly")));
        QVERIFY(!Utilities::judgeDir(QDir(m_root + "/missing")));

        const QString picture = make("pics/bg.png");
        // With no animation beside the picture, the picture's own path comes back.
        QCOMPARE(Utilities::getMatchingFileName(picture), picture);
        make("pics/BG.MBG");
        // The companion is found although its base name and suffix are in capitals, and the path
        // returned keeps the spelling on disk.
        QCOMPARE(Utilities::getMatchingFileName(picture), m_root + "/pics/BG.MBG");
        make("pics/bg.gif");
        // Both animations exist now, and the gif wins over the MBG.
        QCOMPARE(Utilities::getMatchingFileName(picture), m_root + "/pics/bg.gif");
        QCOMPARE(Utilities::getMatchingFileName("/"), QString("/"));
    }

    void isKeyBoardField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("flag");
        QTest::newRow("true") << QByteArray(R"({"IsKeyBoard":true})") << true << true;
        // The key counts as found even when its value is no boolean; the flag then becomes false.
        QTest::newRow("text value") << QByteArray(R"({"IsKeyBoard":"yes"})") << true << false;
        QTest::newRow("missing") << QByteArray(R"({"Name":"x"})") << false << true;
        // Just a top-level object is searched, so the same key inside an array does not count and
        // the flag keeps its starting value of true.
        QTest::newRow("array") << QByteArray(R"([{"IsKeyBoard":true}])") << false << true;
    }

    void isKeyBoardField()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, found);
        QFETCH(bool, flag);
        const QString path = make("manifest.json", json);
        bool value = true; // untouched unless the key is there
        QCOMPARE(Utilities::hasIsKeyBoardField(path, &value), found);
        QCOMPARE(value, flag);
        // A null pointer is accepted for the flag when the file does not exist.
        QVERIFY(!Utilities::hasIsKeyBoardField(m_root + "/missing.json", nullptr));
    }

    void encodeWithRotation_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<qreal>("angle");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("halfTurn");
        QTest::newRow("180 mirrors") << false << qreal(180) << QSize(100, 50) << true;
        QTest::newRow("-180 mirrors") << false << qreal(-180) << QSize(100, 50) << true;
        // 540 less one full turn of 360 is 180, so whole turns must be taken off before the angle
        // is judged.
        QTest::newRow("540 mirrors") << false << qreal(540) << QSize(100, 50) << true;
        QTest::newRow("179.6 rounds to a half turn") << false << qreal(179.6) << QSize(100, 50) << true;
        QTest::newRow("second, 90 swaps sides") << true << qreal(90) << QSize(50, 100) << false;
        // -450 plus 360 is -90, a quarter turn, so 100 by 50 becomes 50 by 100.
        QTest::newRow("second, -450 swaps sides") << true << qreal(-450) << QSize(50, 100) << false;
        // The angle rounds to 0, and the picture must come back pixel for pixel, without
        // resampling.
        QTest::newRow("second, 0.3 untouched") << true << qreal(0.3) << QSize(100, 50) << false;
    }

    void encodeWithRotation()
    {
        QFETCH(bool, second);
        QFETCH(qreal, angle);
        QFETCH(QSize, size);
        QFETCH(bool, halfTurn);
        const QImage image = testImage(100, 50);
        const QByteArray bytes = second ? Utilities::QImageToQByteArray2(image, "PNG", -1, true, angle, false, false)
                                        : Utilities::QImageToQByteArray(image, "PNG", -1, true, angle, false, false);
        const QImage decoded = QImage::fromData(bytes, "PNG");
        QCOMPARE(decoded.size(), size);
        // A half turn equals mirroring along both axes: pixel (0, 0) lands at (99, 49). PNG is
        // lossless, so the pixels can be compared exactly.
        if (halfTurn)
            QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image.mirrored(true, true));
        if (second && angle == qreal(0.3))
            QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image);
    }

    // An opaque 32-bit picture is written as JPEG byte for byte as the same pixels in 24 bits are,
    // turned, mirrored and described as before.
    void opaqueJpegAsItsPackedPixels_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<qreal>("angle");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("profiled");
        // An angle is given although rotate is off, so this row also shows that the angle is then
        // ignored.
        QTest::newRow("not turned") << false << false << qreal(90) << false << false;
        QTest::newRow("a quarter") << false << true << qreal(90) << false << false;
        QTest::newRow("a half") << false << true << qreal(180) << false << false;
        QTest::newRow("three quarters (the Pestow's)") << false << true << qreal(270) << false << false;
        QTest::newRow("a quarter back") << false << true << qreal(-90) << false << false;
        QTest::newRow("no turn, resampled") << false << true << qreal(360) << false << false;
        QTest::newRow("second, five quarters") << true << true << qreal(450) << false << false;
        QTest::newRow("turned, then mirrored") << false << true << qreal(270) << true << false;
        QTest::newRow("a quarter, with a colour space") << false << true << qreal(90) << false << true;
    }
    void opaqueJpegAsItsPackedPixels()
    {
        QFETCH(bool, second);
        QFETCH(bool, rotate);
        QFETCH(qreal, angle);
        QFETCH(bool, mirror);
        QFETCH(bool, profiled);
        // The odd sizes bring row padding into play: 37 pixels of 3 bytes are 111, padded to 112
        // in a QImage, and after a quarter turn 23 pixels take 69, padded to 72.
        QImage image = testImage(37, 23).convertToFormat(QImage::Format_RGB32);
        // The two resolutions differ, so dropping or swapping them would change the encoded bytes.
        image.setDotsPerMeterX(2000);
        image.setDotsPerMeterY(5000);
        if (profiled)
            image.setColorSpace(QColorSpace::SRgb);
        const auto encode = [&](const QImage &picture) {
            return second ? Utilities::QImageToQByteArray2(picture, "JPG", 60, rotate, angle, mirror, false)
                          : Utilities::QImageToQByteArray(picture, "JPG", 60, rotate, angle, mirror, false);
        };
        // The 24-bit encoding is the reference. It is checked for content first, because two
        // failed encodings would both be empty and compare equal.
        const QByteArray packed = encode(image.convertToFormat(QImage::Format_RGB888));
        QVERIFY(!packed.isEmpty());
        // Twice: the second turn is written into the picture of the first.
        QCOMPARE(encode(image), packed);
        QCOMPARE(encode(image), packed);
    }

    void encoderEdgeCases()
    {
        QVERIFY(Utilities::QImageToQByteArray(QImage(), "PNG", -1, true, 90, true, true).isEmpty());
        QVERIFY(Utilities::QImageToQByteArray2(QImage(), "JPG", 60, false, 0, false, false).isEmpty());
        const QImage image = testImage(20, 10);
        // Without rotate the angle is ignored; mirroring still applies.
        const QImage mirrored = QImage::fromData(
            Utilities::QImageToQByteArray(image, "PNG", -1, false, 90, true, false), "PNG");
        // Mirrors left and right alone: column 0 of the 20 columns lands at column 19, and the
        // size stays 20 by 10.
        QCOMPARE(mirrored.convertToFormat(QImage::Format_ARGB32), image.mirrored(true, false));
        // Has to be registered before the call that logs it. Qt Test also fails the function if
        // the message does not arrive.
        QTest::ignoreMessage(QtCriticalMsg, "QImageToQByteArray Can't convert QImage to NOSUCHFORMAT");
        QVERIFY(Utilities::QImageToQByteArray(image, "NOSUCHFORMAT", -1, false, 0, false, false).isEmpty());
    }

    void centringAndTransparency()
    {
        QPixmap small(11, 11);
        small.fill(Qt::red);
        const QImage centred = Utilities::resizeAndCenterPixmap(small, QSize(20, 20)).toImage();
        // The margin is (20 - 11) / 2 = 4.5, rounded down to 4, so (4, 4) is the first red pixel
        // and (3, 3) is still transparent.
        QCOMPARE(centred.pixelColor(4, 4), QColor(Qt::red));
        QCOMPARE(centred.pixelColor(3, 3).alpha(), 0);

        QImage big = testImage(30, 30);
        const QImage cut = Utilities::resizeImage(big, 20, 20, Qt::black);
        QCOMPARE(cut.size(), QSize(20, 20));
        // A larger picture is cropped around its centre and not scaled: (30 - 20) / 2 = 5, so the
        // new corner is the old pixel (5, 5).
        QCOMPARE(cut.pixel(0, 0), big.pixel(5, 5));

        QImage transparent(200, 200, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        transparent.setPixel(150, 10, qRgba(1, 1, 1, 255));
        // One opaque pixel at (150, 10) leaves the answer true; adding one at (150, 150) turns it
        // false. A picture of 300 by 129 that is opaque throughout gives true again.
        QVERIFY(Utilities::pixmapIsOnly48Bit(QPixmap::fromImage(transparent)));
        transparent.setPixel(150, 150, qRgba(1, 1, 1, 255));
        QVERIFY(!Utilities::pixmapIsOnly48Bit(QPixmap::fromImage(transparent)));
        QVERIFY(Utilities::pixmapIsOnly48Bit(QPixmap::fromImage(testImage(300, 129))));

        QVERIFY(!Utilities::QLabelDisplaysTextAdaptively(nullptr));
        QLabel label;
        QVERIFY(Utilities::QLabelDisplaysTextAdaptively(&label));
        QVERIFY(label.wordWrap());
    }

    void applicationNames()
    {
        // The last suffix alone is dropped, and the file need not exist. For a desktop entry the
        // Name key takes the place of the file name.
        QCOMPARE(Utilities::getApplicationFileName("/a/b/report.tar.gz"), QString("report.tar"));
        const QString entry = make("app.desktop", "[Desktop Entry]\nType=Application\nName=Pretty Name\nExec=/bin/true\n");
        QCOMPARE(Utilities::getApplicationFileName(entry), QString("Pretty Name"));
        QVERIFY(Utilities::getApplicationIcon(m_root + "/missing").isNull());
        QVERIFY(!Utilities::getHostIpAddress().isEmpty());
    }
};

// The moc output included below needs the class defined above it, because a class with Q_OBJECT is
// declared in a source file here instead of a header.
ORVANE_TEST_MAIN(TestUtilitiesFiles)
#include "tst_utilitiesfiles.moc"
