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
// "name"; a pack whose list names none offers its picture files (SVG among them). Absolute paths,
// paths leaving the pack and links pointing out of it are left out.
namespace IconPackEntries {

bool isIconPackFolderName(const QString &name);
// The pack's icons in list order; refused counts the list entries left out.
QList<IconEntry> resolve(const QString &packFolder, const QJsonArray &list, int *refused = nullptr);
// Whether the library can show the pack: its icon list (or, without one, its picture files) names
// at least one file that reads as a picture.
bool isShowable(const QString &packFolder);
// The pack as the library names it: its manifest's name, else its folder name without the extension.
QString title(const QString &packFolder, const QString &folderName);

} // namespace IconPackEntries
