#pragma once

#include <QStringList>

// What killed runs leave behind, removed at start once this process is the user's one instance: the
// program's own half-written archives and their staging folders, archive copies, reserved profile
// folders that never got a manifest, clipboard archives and temporary folders. Nothing else in
// those folders is touched.
namespace LeftoverSweep {
// Removes them and returns what it removed.
QStringList run();
}
