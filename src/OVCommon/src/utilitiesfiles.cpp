#include "utilities.h"

#include "filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

bool Utilities::copyFileToPath(QString source, QString target, bool overwrite)
{
    source = QDir::toNativeSeparators(source);
    target = QDir::toNativeSeparators(target);
    if (source == target)
        return true;
    if (!QFileInfo::exists(source))
        return false;
    const QFileInfo targetInfo(target);
    // The old file goes only when the new one has taken its place.
    if (overwrite && (targetInfo.exists() || targetInfo.isSymLink()) && !targetInfo.isDir())
        return FileReplace::copyOver(source, target);
    return QFile::copy(source, target);
}

bool Utilities::copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool overwrite)
{
    const QDir source(fromDir);
    QDir target(toDir);
    if (!source.exists())
        return false;
    if (!target.exists() && !target.mkpath(target.absolutePath()))
        return false;

    bool copiedAll = true;
    const QFileInfoList entries =
        source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString targetPath = target.filePath(entry.fileName());
        if (entry.isSymLink() && entry.isDir()) {
            // A link to a folder is reproduced as a link, never descended into.
            if (overwrite)
                QFile::remove(targetPath);
            if (!QFileInfo(targetPath).isSymLink() && !QFile::link(entry.symLinkTarget(), targetPath))
                copiedAll = false;
            continue;
        }
        if (entry.isDir()) {
            if (!copyDirectoryFiles(entry.filePath(), targetPath, overwrite))
                return false;
            continue;
        }
        const QFileInfo existing(targetPath);
        const bool present = existing.exists() || existing.isSymLink();
        if (present && overwrite && !existing.isDir()) {
            if (!FileReplace::copyOver(entry.filePath(), targetPath))
                copiedAll = false;
            continue;
        }
        // An existing file kept without overwrite is not a failure; a failed copy is.
        if (!QFile::copy(entry.filePath(), targetPath) && !(present && !overwrite))
            copiedAll = false;
    }
    return copiedAll;
}

void Utilities::deleteDir(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        QFile::remove(path);
        return;
    }
    QDir dir(path);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            QFile::remove(entry.absoluteFilePath());
        } else if (entry.isDir()) {
            deleteDir(entry.absoluteFilePath());
        } else {
            if (!entry.isWritable())
                QFile::setPermissions(entry.absoluteFilePath(), QFileDevice::WriteOwner);
            QFile::remove(entry.absoluteFilePath());
        }
    }
    QDir().rmpath(dir.absolutePath());
}

bool Utilities::deleteFileOrFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return false;
}

bool Utilities::deleteFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

bool Utilities::deleteFolder(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return false;
    if (info.isSymLink())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

bool Utilities::deleteFolderContentsExcept(const QString &folder, const QStringList &keptFolderNames)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    bool result = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const bool realFolder = entry.isDir() && !entry.isSymLink();
        if (realFolder && keptFolderNames.contains(entry.fileName()))
            continue;
        const bool removed = realFolder ? QDir(entry.absoluteFilePath()).removeRecursively()
                                        : QFile::remove(entry.absoluteFilePath());
        result = result && removed;
    }
    return result;
}

bool Utilities::judgeDir(QDir dir)
{
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QFileInfoList entries = dir.entryInfoList();
    if (entries.isEmpty())
        return false;
    return entries.first().isDir() || entries.first().isFile();
}

QString Utilities::getMatchingFileName(const QString &path)
{
    if (path == QLatin1String("/"))
        return path;
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString folder = info.absolutePath();
    const QStringList matches = QDir(folder).entryList({base + ".mbg", base + ".gif"}, QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
    if (matches.isEmpty())
        return path;
    return QDir::toNativeSeparators(folder + "/" + matches.first());
}

bool Utilities::hasIsKeyBoardField(const QString &path, bool *flag)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.contains("IsKeyBoard"))
        return false;
    if (flag)
        *flag = object.value("IsKeyBoard").toBool(false);
    return true;
}
