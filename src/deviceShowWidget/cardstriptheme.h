#pragma once

#include <QJsonObject>
#include <QString>

// A theme dropped on the card strip: its manifest merged into the profile's and its pictures put in
// place of the profile's, with the checks an imported manifest passes.
namespace CardStripTheme {
// The profile's manifest with every key of the theme except the four identity keys. A key whose value
// names page folders or picture files is taken only when every name is a plain one (a page folder
// name, a file name without a folder); others keep the profile's value. `refused` gets their keys.
QJsonObject merge(const QJsonObject &profile, const QJsonObject &theme, QStringList *refused = nullptr);
// Replaces <profile>/Images with <theme>/Images: copied into a sibling folder first, swapped in only
// when the whole copy succeeded. A theme without Images keeps the old pictures; false then and on a
// failed copy (the profile's folder is unchanged).
bool replaceImages(const QString &themePath, const QString &profilePath);
}
