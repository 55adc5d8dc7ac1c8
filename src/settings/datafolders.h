#pragma once

#include <QString>

// The per-user data folders and the main settings file inside them.
class DataFolders
{
public:
    static QString appData();
    // A count that moves each time appData works out a folder other than the one before: what
    // follows the data folder may keep what it found while the count stays.
    static quint64 generation();
    // Within a moment a thread works the data folder out once: the environment, the program's names
    // and the test mode are read at its first ask. For look-ups that change none of them.
    class Moment
    {
    public:
        Moment();
        ~Moment();
        Moment(const Moment &) = delete;
        Moment &operator=(const Moment &) = delete;
    };
    static QString config();
    // The main settings file, an INI file in the config folder.
    static QString configFile();
    static QString plugins();
    static QString icons();
    static QString profiles();
    static QString audio();
    static QString images();
    // The installed applications' icons that open-applications keys show.
    static QString applicationIcons();
    static QString storeCache();
    // The program's own passing files (clipboard archives, files being taken in); nothing in it
    // outlives a run.
    static QString cache();
    static QString update();
    static QString numberKeypad();
    static QString motionGraph();
    // The default profiles shipped with the program, ending in a separator; the environment
    // variable ORVANE_DEFAULT_PROFILES names another folder.
    static QString defaultProfilesRoot();
    // The default data shipped with the program (default plugins and their cache), ending in a
    // separator.
    static QString defaultData();
    // The keyboards' web page bundle shipped with the program (it holds the folder "page");
    // ORVANE_KEYBOARD_WEB names another folder.
    static QString keyboardWebBundle();
    // The built-in plugins shipped with the program, without a closing separator.
    static QString builtInPlugins();
    // The test profiles shipped with the program; ORVANE_TEST_PROFILES names another folder.
    static QString testProfilesRoot();
};
