#pragma once

#include <QString>

// After a run that ended while a plugin or theme was being loaded, moves that folder out of the
// way so the next start does not load it again.
namespace PluginStartRecovery {
// Reads and clears the start-crash marker; the folder it names is moved to <AppData>/quarantine
// when it lies in the plugins or theme folder. The new path, or empty when nothing was moved.
QString recover();
}
