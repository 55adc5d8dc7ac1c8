#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

// One icon of an icon pack: its picture file and the name shown under it.
struct IconEntry
{
    QString path;
    QString name;
};

// The icons of a pack folder. Its icon list names each icon by "path", a file inside the pack, and
// "name"; a pack whose list names none offers its picture files. Absolute paths, paths leaving the
// pack and links pointing out of it are left out.
namespace IconPackEntries {

bool isIconPackFolderName(const QString &name);
// The pack's icons in list order; refused counts the list entries left out.
QList<IconEntry> resolve(const QString &packFolder, const QJsonArray &list, int *refused = nullptr);

} // namespace IconPackEntries
