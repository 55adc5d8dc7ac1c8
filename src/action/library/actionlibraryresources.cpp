/*
 * Registers the compiled-in actionlibrary resources through a once flag, so concurrent first calls
 * wait for one registration.
 */
#include "actionlibraryresources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a function at file scope.
static void registerActionLibraryResources()
{
    Q_INIT_RESOURCE(actionlibrary);
}

void initActionLibraryResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerActionLibraryResources);
}
