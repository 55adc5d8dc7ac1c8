#pragma once

#include <QString>

// Repairs what a crash during the last start left behind, by the loading state it recorded:
// the folder the crashed phase was working on is moved to <AppData>/quarantine, never deleted.
namespace LoadingStateRecovery {

enum State { Finished = 0, CheckingEnvironment = 1, PreloadingWebView = 2, LoadingProfiles = 3, LoadingPlugins = 4 };

// Reads the recorded state and error information once and repairs; returns the state read.
int recover();
// Moves a file or folder into <AppData>/quarantine/<stamp>/ and logs it; false when it could not.
bool quarantine(const QString &path);

} // namespace LoadingStateRecovery
