#include "inspectorresources.h"

#include <QtGlobal>

#include <mutex>

static void registerInspectorResources()
{
    Q_INIT_RESOURCE(inspector);
}

void initInspectorResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerInspectorResources);
}
