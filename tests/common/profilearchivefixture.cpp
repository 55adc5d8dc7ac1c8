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
    zip.start("zip", QStringList{"-qr", archive} + entries);
    return zip.waitForFinished() && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

bool ProfileArchiveFixture::write(const QString &archive, const QString &name, const QString &model)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/profiles");
    writeFile(folder.path() + "/manifest.json",
              QJsonDocument(QJsonObject{{"Name", name}, {"DeviceUUID", model}, {"Version", "1.0"}}).toJson());
    QDir().mkpath(QFileInfo(archive).absolutePath());
    return zip(folder.path(), archive, {"."});
}

QStringList ProfileArchiveFixture::profileNames(const QString &appData)
{
    QStringList names;
    const QDir profiles(appData + "/profiles");
    for (const QFileInfo &folder : profiles.entryInfoList({"*.ovProfile"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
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
