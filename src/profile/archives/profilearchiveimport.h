#pragma once

#include "ovprofilemanager.h"

#include <QString>

// The import of one profile archive a user, the clipboard or the store hands over: the archive is
// unpacked on the archive tool into a new profile folder while the event loop runs, then the
// profile is adapted to the current device, named, registered and announced.
namespace ProfileArchiveImport {
enum class Source {
    UserArchive,   // picked by the user, pasted, or passed on the command line
    StoreDownload, // the download is removed once imported; its name tag is not translated
    CurrentDevice, // fewer extensions; the profile keeps its own name and nothing is announced
};

// Whether the text after the file name's last dot is an accepted profile-archive extension (of
// the source's list).
bool isAcceptedArchiveName(const QString &path, Source source = Source::UserArchive);
// Makes the store's import for the current device (sigImportProfile_CurrentDev) this import;
// called once at start-up.
void registerCurrentDeviceImport();
// Starts the import; true when unpacking has started, or when the archive is refused as its
// unpacking would refuse it (a file larger than any archive may be). The outcome arrives as
// sigProfileArchiveImported (for the current model with sigImportProfile before it, or
// sigImportProfileListed when the archive came from outside) or sigImportProfileFailed.
bool start(OVProfileManager *store, const QString &path, Source source,
           OVProfileManager::ArchiveOrigin origin = OVProfileManager::ArchiveOrigin::InProgram);
}
