#pragma once

#include <QString>

// What a start is loading right now (a scene folder, a plugin path), in a small file of its own in
// the config folder, so that a crash names it at the cost of one overwrite a change rather than a
// locked, synced rewrite of the settings file. A process that dies keeps what the kernel was given.
namespace LoadingMarker {
// Records text in place of what was there; false when the file could not be written.
bool set(const QString &text);
// The text recorded last; empty when none was or the file is missing.
QString value();
}
