/*
 * Registers the profilepanels resource behind a once flag, which also covers simultaneous first
 * calls from several threads.
 */
#include "profilepanelresources.h"

#include <QtGlobal>

#include <mutex>

static void registerProfilePanelResources()
{
    // This macro must not be used inside a namespace, so the function stays at global scope.
    Q_INIT_RESOURCE(profilepanels);
}

void initProfilePanelResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerProfilePanelResources);
}
