#pragma once

#include <QString>

// Keeps a file that could not be read as what it should be, before it is written over.
namespace AsideCopy {

// Copies the file to the first free "<path>.unreadable" or "<path>.unreadable.<n>" beside it, never
// over an earlier copy; the copy's path, or empty when the copy failed.
QString make(const QString &path);

} // namespace AsideCopy
