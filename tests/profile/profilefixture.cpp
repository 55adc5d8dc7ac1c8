/*
 * Builds and inspects the profile folders the store tests run on. A test calls reset before
 * install, since reset empties the root that install fills. Some helpers use Qt Test checks, which
 * on failure leave the helper and not the calling test, so the test goes on but is marked as
 * failed.
 */
#include "profilefixture.h"

#include "ovprofilemanager.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace ProfileFixture {

void reset()
{
    // Comes first, as a live store could still write manifests it holds back into the emptied
    // root.
    OVProfileManager::release();
    QDir(Utilities::getOrvaneProfilePath()).removeRecursively();
    QFile::remove(Utilities::getOrvaneConfigFilePath());
    QDir().mkpath(Utilities::getOrvaneProfilePath());
}

void install(const QString &tree)
{
    const QString source = QStringLiteral(ORVANE_TEST_SOURCE_DIR) + "/profile/fixtures/" + tree;
    QVERIFY2(Utilities::copyDirectoryFiles(source, Utilities::getOrvaneProfilePath(), true), qPrintable(source));
}

QString mainPath()
{
    return QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + mainName);
}

void zipArchiveProfile(const QString &archive, const QJsonObject &changes)
{
    QTemporaryDir copy;
    const QString folder = copy.path() + "/" + archiveProfileName;
    QCOMPARE(QProcess::execute("cp", {"-r", QStringLiteral(ORVANE_TEST_SOURCE_DIR) + "/profile/fixtures/archive/"
                                                + archiveProfileName, folder}),
             0);
    QFile file(folder + "/manifest.json");
    QVERIFY(file.open(QIODevice::ReadWrite));
    QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        manifest.insert(it.key(), it.value());
    // Reading left the position at the end; cutting the file to 0 moves it back, so the new
    // manifest starts at the first byte.
    file.resize(0);
    file.write(QJsonDocument(manifest).toJson());
    file.close();
    QDir().mkpath(QFileInfo(archive).absolutePath());
    // zip adds to an archive that exists, so entries of an earlier one would stay in it.
    QFile::remove(archive);
    QProcess zip;
    // Zipping "." from inside the folder puts manifest.json at the top of the archive, not below
    // the folder's name.
    zip.setWorkingDirectory(folder);
    zip.start("zip", {"-qr", archive, "."});
    QVERIFY(zip.waitForFinished());
    QCOMPARE(zip.exitCode(), 0);
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QJsonObject manifestOnDisk(const QString &folder)
{
    OVProfileManager::instance()->flushManifests();
    return QJsonDocument::fromJson(readFile(folder + "/manifest.json")).object();
}
}
