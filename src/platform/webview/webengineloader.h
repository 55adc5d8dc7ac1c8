#pragma once

#include <QStringList>

class WebEngineModule;
class WebEnginePage;

// Loads the web engine module when the first web view is made, so that a program showing no web
// page maps none of the engine. A module that cannot be loaded is logged once; views stay empty.
class WebEngineLoader
{
public:
    // A new page of the engine, loading and starting it at the first call; null without the engine.
    static WebEnginePage *createPage();
    static bool isLoaded();
    // The folders searched for the module, in order: beside the program and its library folder
    // (<program>/../lib/orvane); nothing else, so no path of another machine or build is tried.
    static QStringList searchFolders();
    // Searches only these folders from now on (tests); before the first page.
    static void setSearchFolders(const QStringList &folders);
    static QString moduleFileName();

    // Before the application is made. The engine runs without a GPU and its pages are drawn in
    // software, so the program opens no OpenGL unless the user picked the platform's GL: the
    // engine's shared context stays an empty one and no GL driver is loaded.
    static void prepareApplication();
    // Once it is made: the programs it starts inherit the environment as it was.
    static void applicationMade();

private:
    static WebEngineModule *module();
};
