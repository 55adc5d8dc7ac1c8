#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The default-profile archives that come with each edition: constant name lists and the model and
// language folders each import walks, in the order they are imported.
namespace DefaultProfileLists {
struct Folder
{
    QString folder;   // model folder under the default-profile root
    QString language; // language folder inside it
};

// Archive names a newly connected model receives (the edition's list for one model).
QStringList newModelNames(const QString &edition);

// First start, main pass: the names tried in every folder, and the folders at the language index.
QStringList mainPassNames(const QString &edition);
QList<Folder> mainPassFolders(const QString &edition, int languageIndex);
// First start, catch-up pass of the Luntra folders.
QStringList catchUpNames(const QString &edition);
QList<Folder> catchUpFolders(const QString &edition, int languageIndex);
}
