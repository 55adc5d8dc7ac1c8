/*
 * Registers the tools' pictures on the first call; repeated or concurrent calls do no harm.
 */
#include "screentoolsresources.h"

#include "widgetresources.h"

#include <QtGlobal>

#include <mutex>

// Stands outside any namespace, as Q_INIT_RESOURCE requires.
static void registerPictures()
{
    Q_INIT_RESOURCE(screentools);
}

void initScreenToolsResources()
{
    static std::once_flag registered;
    std::call_once(registered, registerPictures);
    initWidgetResources();
}
