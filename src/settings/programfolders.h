#pragma once

#include <QString>

// The folders of what ships with the program, found relative to its executable. Installed, the
// program is "<prefix>/bin/orvane" beside "<prefix>/share/orvane" (its data), "<prefix>/lib/orvane"
// (its libraries) and "<prefix>/libexec/orvane" (its helper programs); in the build tree the data is the folder "Resources" beside
// the program's folder, and the helpers and the keycap skins are beside the program.
class ProgramFolders
{
public:
    // The data folder: "<prefix>/share/orvane", or "Resources" in the build tree; no closing separator.
    static QString data();
    // The folder of what the build puts beside the program (the keycap skins): the data folder once
    // installed.
    static QString beside();
    // The folder of the helper programs (splash screen, screen capture): "<prefix>/libexec/orvane" once
    // installed, the program's own folder in the build tree.
    static QString helpers();
};
