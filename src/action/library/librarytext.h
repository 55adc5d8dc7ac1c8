#pragma once

#include <QString>

// The library's user-visible texts: the current language's translation of the key, else the default.
namespace LibraryText {
QString translated(const char *key, const char *defaultText);
}
