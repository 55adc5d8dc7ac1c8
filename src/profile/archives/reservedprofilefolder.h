#pragma once

#include <QString>

class OVProfileManager;

// A new profile folder in the profile root, reserved for one archive, with the archive copied
// beside it as "<folder>.zip". A mark beside them, ".<folder>.reserved", holds the identity of the
// folder it reserved, and says both are the import's until it has made the folder a profile. What a
// killed run left goes at the next start, but only where the mark holds the identity of the folder
// it names and that folder never became a profile: a mark nobody can vouch for removes nothing.
struct ReservedProfileFolder
{
    // Reserves the folder, marks it and copies the archive; empty, with nothing left behind, when
    // any step fails.
    static ReservedProfileFolder reserve(OVProfileManager *store, const QString &archive);
    // The reservation a mark file names; empty when the path is no mark of a profile folder.
    static ReservedProfileFolder fromMark(const QString &markPath);
    // The names of the marks in the profile root, as a name filter.
    static constexpr char markPattern[] = ".*.ovProfile.reserved";

    bool isEmpty() const { return name.isEmpty(); }
    // Whether this is what an import left unfinished: the mark holds the identity of the folder it
    // names, and no import ever made that folder a profile.
    bool isUnfinished() const;
    void removeArchiveCopy() const;
    // The folder is a profile now: it is recorded as one, and its mark goes, so no later start
    // removes it. False, logged, when the mark stays (the import then fails).
    bool settle() const;
    // Removes the folder with what was unpacked into it, the archive copy and the mark; false when
    // any of them stays.
    bool discard() const;

    QString name;
    QString path;
    QString archiveCopy;
    QString mark;
};
