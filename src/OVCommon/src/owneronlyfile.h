#pragma once

#include <QString>

// Makes a file that will hold secrets readable by its owner alone before anything is written to it.
namespace OwnerOnlyFile {
// Creates the file with mode 0600 when it is missing, or narrows an existing file
// to 0600; false, with the reason in error, when that fails or the path is no plain file. Writers
// that replace the file through a save file keep its mode.
bool prepare(const QString &path, QString *error);
}
