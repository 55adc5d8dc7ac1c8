/*
 * Applies a default background video only while the settings record for the model and serial
 * number is empty.
 */
#include "defaultbackgrounds.h"

#include "backgroundeditors.h"
#include "backgroundsettingsrecord.h"

namespace DefaultBackgrounds {

void applyIfUnset(const QString &videoPath, const QString &model, const QString &serialNumber)
{
    if (!BackgroundSettingsRecord(model, serialNumber).isEmpty())
        return;
    BackgroundEditors::applyDefaultFile(videoPath, model, serialNumber);
}
}
