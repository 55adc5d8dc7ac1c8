#include "ovprofilemanager.h"
#include "profilelog.h"

#include "manifestfile.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <atomic>

namespace {
// 0: the next run writes the ".A.bak" files, 1: the ".B.bak" files. Starts at 0 in every process.
std::atomic<int> backupIndex{0};

QString pageFolder(const QString &mainPath, const QString &mainName, const QString &page)
{
    if (page == mainName)
        return QDir::toNativeSeparators(mainPath);
    return ProfilePaths::childFolderPath(mainPath, page);
}

// Reads the file and says whether it holds a valid manifest.
bool readValid(const QString &path, QByteArray &bytes)
{
    return ManifestFile::readBytes(path, bytes) && !ManifestFile::validObject(bytes).isEmpty();
}

// The valid backup to restore at load time: B only when it is valid and newer than a valid A.
QString chooseValidBackup(const QString &a, const QString &b)
{
    const bool aValid = ManifestFile::isValid(a);
    const bool bValid = ManifestFile::isValid(b);
    if (aValid && bValid)
        return QFileInfo(a).lastModified() < QFileInfo(b).lastModified() ? b : a;
    if (aValid)
        return a;
    return bValid ? b : QString();
}

bool copyOver(const QString &source, const QString &target)
{
    QByteArray bytes;
    return ManifestFile::readBytes(source, bytes) && ManifestFile::writeBytes(target, bytes);
}
}

void OVProfileManager::backupProfile(const ProfileInformationTable &table)
{
    flushManifests();
    const QString suffix = backupIndex.fetch_xor(1) == 0 ? QStringLiteral(".A.bak") : QStringLiteral(".B.bak");
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        for (const ProfileInformation &record : it.value()) {
            const QJsonArray pages =
                getProfilePages(record.profileName, record.profilePath).value(QLatin1String("Pages")).toArray();
            for (const QJsonValue &entry : pages) {
                const QString page = entry.toString();
                if (page != record.profileName && !ProfilePaths::isProfileFolderName(page))
                    break;
                const QString folder = pageFolder(record.profilePath, record.profileName, page);
                if (folder.isEmpty())
                    return;
                const QString manifestPath = QDir::toNativeSeparators(folder + "/" + "manifest.json");
                QByteArray bytes;
                if (!readValid(manifestPath, bytes))
                    break;
                if (!ManifestFile::writeBytes(manifestPath + suffix, bytes))
                    break;
            }
        }
    }
}

void OVProfileManager::restoreBackup(QString profileName)
{
    flushManifests();
    if (profileName.isEmpty())
        return;
    const QString mainPath = QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + profileName);
    const QJsonArray pages = getProfilePages(profileName, mainPath).value(QLatin1String("Pages")).toArray();
    for (const QJsonValue &entry : pages) {
        const QString page = entry.toString();
        if (page != profileName && !ProfilePaths::isProfileFolderName(page))
            continue;
        restoreBackup2(QDir::toNativeSeparators(pageFolder(mainPath, profileName, page) + "/" + "manifest.json"));
    }
}

void OVProfileManager::backupProfile2(QString text)
{
    Q_UNUSED(text)
}

void OVProfileManager::restoreBackup2(QString manifestPath)
{
    if (manifestPath.isEmpty())
        return;
    QByteArray bytes;
    if (readValid(manifestPath, bytes))
        return;
    const QString a = manifestPath + ".A.bak";
    const QString b = manifestPath + ".B.bak";
    const bool aExists = QFileInfo::exists(a);
    const bool bExists = QFileInfo::exists(b);
    if (!aExists && !bExists)
        return;
    // On equal times B wins; B alone is taken like A alone.
    const bool chooseA = aExists && (!bExists || QFileInfo(a).lastModified() > QFileInfo(b).lastModified());
    const QString chosen = chooseA ? a : b;
    const QString other = chooseA ? b : a;
    QByteArray backup;
    if (readValid(chosen, backup)) {
        ManifestFile::writeBytes(manifestPath, backup);
        return;
    }
    // The other backup is taken only when it is valid, so a damaged manifest is never replaced by
    // another damaged file (the reader then moves it aside).
    if (!ManifestFile::isValid(other))
        return;
    copyOver(other, manifestPath);
    copyOver(other, chosen);
}

void OVProfileManager::restoreBackup3(QString manifestPath)
{
    if (manifestPath.isEmpty())
        return;
    const QString a = manifestPath + ".A.bak";
    const QString b = manifestPath + ".B.bak";
    if (!QFileInfo::exists(manifestPath)) {
        const QString chosen = chooseValidBackup(a, b);
        if (chosen.isEmpty()) {
            qCCritical(lcProfile) << "profile missing and no valid backup file:" << manifestPath;
            return;
        }
        qCWarning(lcProfile) << "profile file missing, restoring from backup:" << chosen << "->" << manifestPath;
        if (!copyOver(chosen, manifestPath))
            qCCritical(lcProfile) << "restoring the profile failed:" << chosen << "->" << manifestPath;
        return;
    }
    if (ManifestFile::isValid(manifestPath))
        return;
    qCWarning(lcProfile) << "the current profile file is invalid, trying to restore it from backup:" << manifestPath;
    const QString chosen = chooseValidBackup(a, b);
    if (chosen.isEmpty()) {
        qCCritical(lcProfile) << "no valid profile backup found:" << a << b;
        return;
    }
    if (copyOver(chosen, manifestPath))
        qCWarning(lcProfile) << "profile restored:" << chosen << "->" << manifestPath;
    else
        qCCritical(lcProfile) << "restoring the profile from backup failed:" << chosen << "->" << manifestPath;
}
