#pragma once

#include <QString>

class OVProfileManager;

// A new profile folder in the profile root, reserved for one archive, with the archive copied
// beside it as "<folder>.zip".
struct ReservedProfileFolder
{
    // Reserves the folder and copies the archive; empty, with nothing left behind, when either fails.
    static ReservedProfileFolder reserve(OVProfileManager *store, const QString &archive);

    bool isEmpty() const { return name.isEmpty(); }
    void removeArchiveCopy() const;
    // Removes the folder with what was unpacked into it, and the archive copy.
    void discard() const;

    QString name;
    QString path;
    QString archiveCopy;
};
