/*
 * Turns a pack folder and its icon list into picture files with names. resolve does this for both
 * the thumbnail loader and isShowable: it keeps the entries that lead to a file inside the pack,
 * and searches the folder when the list gives no path at all.
 */
#include "iconpackentries.h"

#include "utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>

#include <algorithm>

namespace {
const QStringList pictureFilters{"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.webp", "*.svg"};

// The pack's picture files, its sub-folders included, links left out, sorted by path.
QList<IconEntry> pictureFiles(const QString &pack)
{
    QStringList paths;
    QDirIterator files(pack, pictureFilters, QDir::Files | QDir::NoSymLinks | QDir::Readable,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths.append(files.next());
    // The iterator promises no order, so sorting keeps the icons in the same places from one load
    // to the next.
    std::sort(paths.begin(), paths.end());
    QList<IconEntry> entries;
    for (const QString &path : std::as_const(paths))
        entries.append({path, QFileInfo(path).completeBaseName()});
    return entries;
}
}

bool IconPackEntries::isIconPackFolderName(const QString &name)
{
    return name.endsWith(QLatin1String(".ovIconPack")) || name.endsWith(QLatin1String(".gruvelicon"), Qt::CaseInsensitive);
}

QList<IconEntry> IconPackEntries::resolve(const QString &packFolder, const QJsonArray &list, int *refused)
{
    int left = 0;
    QList<IconEntry> entries;
    const QString pack = QFileInfo(packFolder).canonicalFilePath();
    if (pack.isEmpty())
        return entries;
    bool listed = false;
    for (const QJsonValue &value : list) {
        const QJsonObject icon = value.toObject();
        const QString relative = icon.value(QStringLiteral("path")).toString();
        if (relative.isEmpty())
            continue;
        // Set before the checks below, so a list whose paths are all refused yields no icons
        // instead of falling back to the folder search.
        listed = true;
        const QString canonical = QDir::isAbsolutePath(relative) || relative.startsWith('\\')
                                      ? QString()
                                      : QFileInfo(pack + '/' + relative).canonicalFilePath();
        // The slash matters: for the pack /i/a.ovIconPack, a path resolving to
        // /i/a.ovIconPack2/x.png shares the prefix but is refused. A missing file has an empty
        // canonical path and counts as refused too.
        if (canonical.isEmpty() || !canonical.startsWith(pack + '/') || !QFileInfo(canonical).isFile()) {
            ++left;
            continue;
        }
        QString name = icon.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            name = QFileInfo(relative).completeBaseName();
        entries.append({canonical, name});
    }
    if (refused)
        *refused = left;
    return listed ? entries : pictureFiles(pack);
}

bool IconPackEntries::isShowable(const QString &packFolder)
{
    const QList<IconEntry> entries = resolve(packFolder, Utilities::getIconsJsonData(packFolder));
    return std::any_of(entries.cbegin(), entries.cend(),
                       [](const IconEntry &entry) { return QImageReader(entry.path).canRead(); });
}

QString IconPackEntries::title(const QString &packFolder, const QString &folderName)
{
    const QString name = Utilities::getManifestJsonData(packFolder).value(QStringLiteral("Name")).toString().trimmed();
    // Only the last extension goes: "My.Set.ovIconPack" becomes "My.Set".
    return name.isEmpty() ? folderName.left(folderName.lastIndexOf('.')) : name;
}
