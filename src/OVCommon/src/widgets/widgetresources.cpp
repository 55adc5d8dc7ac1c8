#include "widgetresources.h"

#include <QtGlobal>

#include <mutex>

static void registerImages()
{
    Q_INIT_RESOURCE(images);
}

void initWidgetResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerImages);
}
