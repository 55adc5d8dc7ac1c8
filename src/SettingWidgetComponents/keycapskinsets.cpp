/*
 * Finds the keycap images of built-in and roaming skins and stores which skin folder each slot
 * uses. Built-in styles follow a fixed file naming, while a roaming skin lists its images in a
 * manifest.json inside its folder. Roaming folder names pass through getRoamingSkinAbsoluteDir,
 * which refuses anything but a plain name. Nothing is cached: each call reads the disk again, so
 * changed files show up at the next call.
 */
#include "keycapskinsets.h"

#include "programfolders.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <algorithm>

namespace {
constexpr int builtinKeysPerHalf = 6;

// True when the canonical path lies inside the canonical folder.
bool insideSkinFolder(const QString &canonicalPath, const QString &canonicalFolder)
{
    // The added slash keeps out siblings that share a prefix: for the folder "/s/a", "/s/ab/x.jpg"
    // does not match.
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}
}

KeycapSkinSets::KeycapSkinSets()
    : KeycapSkinSets(ProgramFolders::beside() + QStringLiteral("/skin"),
                     QDir::toNativeSeparators(Utilities::getAppDataLocation() + QStringLiteral("/sibrowkeycap")),
                     QDir::toNativeSeparators(Utilities::getAppDataLocation() + QStringLiteral("/sibrowskin.plist")))
{
}

KeycapSkinSets::KeycapSkinSets(const QString &builtinDir, const QString &roamingSkinDir, const QString &skinIniPath)
    : builtinDir_(builtinDir)
    , roamingSkinDir_(roamingSkinDir)
    , skinIniPath_(skinIniPath)
{
}

bool KeycapSkinSets::isPlainFolderName(const QString &folder)
{
    // Both kinds of slash are refused on every platform, so a name cannot lead to another folder.
    return !folder.isEmpty() && folder != QLatin1String(".") && folder != QLatin1String("..")
           && !folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\')) && !folder.contains(QChar(0));
}

QString KeycapSkinSets::builtinStyleDir(int n) const
{
    return QDir::toNativeSeparators(QDir(builtinDir_).absolutePath() + QStringLiteral("/z-Style%1")).arg(n);
}

QString KeycapSkinSets::getRoamingSkinAbsoluteDir(const QString &folder) const
{
    // An empty result means refused; it says nothing about whether the folder exists, so callers
    // check that themselves.
    if (roamingSkinDir_.isEmpty() || !isPlainFolderName(folder))
        return {};
    return QDir(roamingSkinDir_).filePath(folder);
}

QStringList KeycapSkinSets::listRoamingAllSkinDir() const
{
    QStringList folders;
    if (roamingSkinDir_.isEmpty())
        return folders;
    const QFileInfoList entries =
        QDir(roamingSkinDir_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        folders.append(entry.absoluteFilePath());
    return folders;
}

QJsonObject KeycapSkinSets::getManifestObject(const QString &folder) const
{
    const QString dir = getRoamingSkinAbsoluteDir(folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    QFile manifest(QDir(dir).filePath(QStringLiteral("manifest.json")));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(manifest.readAll());
    // A missing folder, an unreadable file and invalid JSON all look the same to callers: an empty
    // object.
    return document.isObject() ? document.object() : QJsonObject();
}

QJsonArray KeycapSkinSets::getKeycapsArray(const QString &folder) const
{
    return getManifestObject(folder).value(QStringLiteral("keycaps")).toArray();
}

QString KeycapSkinSets::getKeycapName(const QString &folder) const
{
    const QJsonValue name = getManifestObject(folder).value(QStringLiteral("Name"));
    // A missing or non-text name gives the word "null", not an empty string.
    return name.isString() ? name.toString() : QStringLiteral("null");
}

// A "path" counts only when its canonical path stays inside the skin's folder: no absolute paths,
// no "..", no links out.
QStringList KeycapSkinSets::listRoamingSkinImgAbsolutePaths(const QString &folder) const
{
    const QString dir = getRoamingSkinAbsoluteDir(folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    const QJsonArray keycaps = getKeycapsArray(folder);
    // The manifest must list exactly imagesPerStyle entries, but bad entries are skipped below, so
    // the result can still be shorter.
    if (keycaps.size() != imagesPerStyle)
        return {};
    // Both sides of the later comparison have to be canonical, or a link in the folder's own path
    // would make every image seem outside.
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    QStringList paths;
    for (const QJsonValue &value : keycaps) {
        if (!value.isObject())
            continue;
        const QJsonObject keycap = value.toObject();
        const QString name = keycap.value(QStringLiteral("name")).toString();
        const QString path = keycap.value(QStringLiteral("path")).toString();
        if (name.isEmpty() || path.isEmpty() || QDir::isAbsolutePath(path))
            continue;
        const QString canonical = QFileInfo(QDir(dir).filePath(path)).canonicalFilePath();
        // The canonical path is empty for a file that does not exist.
        if (!canonical.isEmpty() && insideSkinFolder(canonical, canonicalDir) && QFileInfo(canonical).isFile())
            paths.append(canonical);
    }
    return paths;
}

QStringList KeycapSkinSets::listSkinImgAbsolutePaths(const KeycapStyleEntry &entry) const
{
    // The built-in branch writes up to index 11 (k = 6 in the lower half), so at least 12 entries
    // are needed.
    QStringList positions(imagesPerStyle);
    const QDir dir(entry.path);
    if (entry.isBuiltin) {
        for (int k = 1; k <= builtinKeysPerHalf; ++k) {
            const QString upper = dir.filePath(QStringLiteral("0_%1.jpg").arg(k));
            // Without its upper image a key is skipped whole, even when the lower one exists.
            if (!QFileInfo::exists(upper))
                continue;
            positions[k - 1] = upper;
            const QString lower = dir.filePath(QStringLiteral("1_%1.jpg").arg(k));
            if (QFileInfo::exists(lower))
                positions[k + builtinKeysPerHalf - 1] = lower;
        }
    } else if (!entry.path.isEmpty() && dir.exists()) {
        // Only the last part of the path is used, and it is looked up again under roamingSkinDir_.
        positions = listRoamingSkinImgAbsolutePaths(QFileInfo(entry.path).fileName());
    }
    // Gaps are closed here, so an index in the result is not a fixed key position when images are
    // missing.
    positions.removeAll(QString());
    // Sorted as text: built-in upper images ("0_") come before lower ones ("1_"), and roaming
    // images lose their manifest order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

QString KeycapSkinSets::getKeycapSkinIni(qint8 slot) const
{
    // Keys count from 1, so slot 0 is stored under "SibrowPro/1"; a slot never set gives an empty
    // string. setKeycapSkinIni must use the same numbering.
    const QSettings file(skinIniPath_, QSettings::IniFormat);
    return file.value(QStringLiteral("SibrowPro/%1").arg(int(slot) + 1), QString()).toString();
}

void KeycapSkinSets::setKeycapSkinIni(qint8 slot, const QString &folder) const
{
    QSettings file(skinIniPath_, QSettings::IniFormat);
    // The change reaches the file at the latest when the local QSettings is destroyed on return.
    file.setValue(QStringLiteral("SibrowPro/%1").arg(int(slot) + 1), folder);
}
