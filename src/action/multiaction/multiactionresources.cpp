#include "multiactionresources.h"

#include <QtGlobal>

#include <mutex>

static void registerMultiActionResources()
{
    Q_INIT_RESOURCE(multiaction);
}

void initMultiActionResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerMultiActionResources);
}
