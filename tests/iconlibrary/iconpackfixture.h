#pragma once

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QString>

// Icon packs made on disk for the icon library's tests and benchmark.
namespace IconPackFixture {

enum class ListForm {
    Plain,      // icons.json
    Enciphered, // icons.loadingPackage, written by the program's own descriptor writer
    None,       // no icon list: the pack's picture files
};

// A pack folder in iconsFolder holding one square PNG icon per colour under "icons/", listed as
// {"path": "icons/iconN.png", "name": "<title> N"}, and a manifest naming it title; its folder.
QString makePack(const QString &iconsFolder, const QString &folderName, const QString &title,
                 const QList<QColor> &colours, ListForm form = ListForm::Plain, int side = 72);
// A PNG file whose header declares width x height pixels, with no real picture data.
bool writeDeclaredPng(const QString &path, quint32 width, quint32 height);
// A pack whose list names one good green icon, "good.png", and the hostile entries: "../x.png",
// the absolute path of a picture, a link pointing out to a picture, and a PNG declaring
// 30000 x 30000 pixels. The pictures the hostile entries reach lie in outsideFolder.
QString makeHostilePack(const QString &iconsFolder, const QString &folderName, const QString &outsideFolder);
void writeJson(const QString &path, const QJsonArray &array);

} // namespace IconPackFixture
