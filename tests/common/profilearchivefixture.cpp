/*
 * Makes zip archives with the zip and python3 programs, and finds profiles in a data folder
 * through their manifests. write() lays out a temporary folder and hands it to zip(). The two
 * lookups walk the same *.ovProfile folders and take a profile's name from its manifest, not from
 * its folder.
 */
#include "profilearchivefixture.h"

#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

bool ProfileArchiveFixture::zip(const QString &folder, const QString &archive, const QStringList &entries)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    // Entries are stored relative to the working folder; a relative archive path would be resolved
    // there too. zip adds to an archive that already exists.
    zip.start("zip", QStringList{"-qr", archive} + entries);
    return zip.waitForFinished() && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

bool ProfileArchiveFixture::write(const QString &archive, const QString &name, const QString &model)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/profiles");
    writeFile(folder.path() + "/manifest.json",
              QJsonDocument(QJsonObject{{"Name", name}, {"DeviceUUID", model}, {"Version", "1.0"}}).toJson());
    // zip does not create the folder its archive goes into.
    QDir().mkpath(QFileInfo(archive).absolutePath());
    return zip(folder.path(), archive, {"."});
}

bool ProfileArchiveFixture::addZeros(const QString &archive, const QString &entry, qint64 bytes)
{
    QProcess python;
    // The zeros go out in blocks of 1 MB, so 3145728 bytes make three. zipfile does not know the
    // entry's size when it opens it, so force_zip64 is needed for one that grows past 2 GB.
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED, compresslevel=1) as z:\n"
                             "    with z.open(sys.argv[2], 'w', force_zip64=True) as w:\n"
                             "        block = bytes(1 << 20)\n"
                             "        for _ in range(int(sys.argv[3]) >> 20):\n"
                             "            w.write(block)\n",
                             archive, entry, QString::number(bytes)});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

QStringList ProfileArchiveFixture::profileNames(const QString &appData)
{
    QStringList names;
    const QDir profiles(appData + "/profiles");
    for (const QFileInfo &folder : profiles.entryInfoList({"*.ovProfile"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A manifest that is absent or does not parse gives an empty object, and so an empty name
        // in the list.
        const QJsonObject manifest = QJsonDocument::fromJson(readFile(folder.filePath() + "/manifest.json")).object();
        names.append(manifest.value("Name").toString());
    }
    return names;
}

QString ProfileArchiveFixture::profileFolder(const QString &appData, const QString &name)
{
    const QDir profiles(appData + "/profiles");
    for (const QFileInfo &folder : profiles.entryInfoList({"*.ovProfile"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QJsonObject manifest = QJsonDocument::fromJson(readFile(folder.filePath() + "/manifest.json")).object();
        if (manifest.value("Name").toString() == name)
            return folder.filePath();
    }
    return QString();
}
