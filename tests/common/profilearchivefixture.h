#pragma once

#include <QString>
#include <QStringList>

// Profile archives as a user receives them, and the profiles the program keeps in its data folder.
class ProfileArchiveFixture
{
public:
    // Runs zip in folder over the entries; true when it succeeded.
    static bool zip(const QString &folder, const QString &archive, const QStringList &entries);
    // A profile archive whose main profile has the name.
    static bool write(const QString &archive, const QString &name, const QString &model);
    // Adds an entry of that many zero bytes to the zip archive (made when missing); it packs to a few
    // hundred KB, and takes its time to unpack.
    static bool addZeros(const QString &archive, const QString &entry, qint64 bytes);
    // The names of the main profiles in the data folder.
    static QStringList profileNames(const QString &appData);
    // The folder of the main profile of that name in the data folder; empty when there is none.
    static QString profileFolder(const QString &appData, const QString &name);
};
