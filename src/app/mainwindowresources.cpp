/*
 * Registers the Qt resource collection once per process, however many callers or threads ask.
 */
#include "mainwindowresources.h"

#include <QtGlobal>

#include <mutex>

static void registerMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

void initMainWindowResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerMainWindowResources);
}
