#include "bundlecontents.h"

#include "archiveunpacker.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// A bundle's folders in the order their archives are installed; suffixes in lower case.
struct KindFolder
{
    BundleContents::Kind kind;
    const char *folder;
    QStringList suffixes;
};
const KindFolder kindFolders[] = {
    {BundleContents::Kind::IconPack, "icons", {QStringLiteral(".ovicon")}},
    {BundleContents::Kind::Scene, "profiles", {QStringLiteral(".ovprofile"), QStringLiteral(".orvaneprofile")}},
    {BundleContents::Kind::Plugin, "plugins", {QStringLiteral(".ovplugin")}},
};

bool isFolderEntry(const QString &entry)
{
    return entry.endsWith('/');
}

// The bundle's one top folder with its "/", when everything lies in it (as the unpacker reports
// the content folder); else empty.
QString oneTopFolder(const QStringList &entries)
{
    QSet<QString> tops;
    bool folder = false;
    for (const QString &entry : entries) {
        const qsizetype slash = entry.indexOf('/');
        tops.insert(slash < 0 ? entry : entry.left(slash));
        folder = folder || slash >= 0;
        if (tops.size() > 1)
            return {};
    }
    return tops.size() == 1 && folder ? *tops.cbegin() + '/' : QString();
}
}

BundleContents BundleContents::fromEntries(const QStringList &entries)
{
    const QString top = oneTopFolder(entries);
    BundleContents contents;
    for (const KindFolder &kind : kindFolders) {
        const QString folder = QLatin1String(kind.folder) + '/';
        const bool atTop = std::any_of(entries.cbegin(), entries.cend(),
                                       [&folder](const QString &entry) { return entry.startsWith(folder); });
        const QString prefix = atTop || top.isEmpty() ? folder : top + folder;
        QStringList files;
        for (const QString &entry : entries) {
            if (isFolderEntry(entry) || !entry.startsWith(prefix))
                continue;
            const QString name = entry.mid(prefix.size());
            if (name.contains('/') || name.startsWith('.'))
                continue;
            const QString lower = name.toLower();
            if (std::any_of(kind.suffixes.cbegin(), kind.suffixes.cend(),
                            [&lower](const QString &suffix) { return lower.endsWith(suffix); }))
                files.append(entry);
        }
        std::sort(files.begin(), files.end());
        for (const QString &file : std::as_const(files))
            contents.m_parts.append({kind.kind, file});
    }
    return contents;
}

BundleContents BundleContents::fromFolder(const QString &folder)
{
    const QDir root(folder);
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = root.relativeFilePath(it.filePath());
        entries.append(it.fileInfo().isDir() ? relative + '/' : relative);
    }
    return fromEntries(entries);
}

BundleContents BundleContents::fromArchive(const QString &archive, QString *unreadable)
{
    // The names alone: no entry is taken, so no entry's data is read.
    QStringList entries;
    QHash<QString, QByteArray> none;
    const std::atomic<bool> cancel{false};
    *unreadable = ArchiveUnpacker::readEntries(
        archive, "utf-8",
        [&entries](const QString &path) {
            entries.append(path);
            return false;
        },
        0, &none, cancel);
    return unreadable->isEmpty() ? fromEntries(entries) : BundleContents();
}

qsizetype BundleContents::count(Kind kind) const
{
    return std::count_if(m_parts.cbegin(), m_parts.cend(), [kind](const Part &part) { return part.kind == kind; });
}

QString BundleContents::refusal() const
{
    if (m_parts.isEmpty())
        return QStringLiteral("it holds no icons/*.ovicon, profiles/*.ovprofile or plugins/*.ovplugin");
    if (m_parts.size() > maxParts)
        return QStringLiteral("it holds %1 scenes, plugins and icon packs, more than the %2 a bundle may hold")
            .arg(m_parts.size())
            .arg(maxParts);
    return {};
}
