/*
 * Decides what a model may be sent, from a table that puts model identifiers and one hardware
 * family into groups. Most rules take a group and answer for picture size, frame turn or size
 * limit, while takesNewFormat joins the group with the state and firmware of a live device. The
 * GIF window asks these rules before it converts anything.
 */
#include "mediauploadrules.h"

#include "firmwareflag.h"
#include "modelgrouptable.h"
#include "modelidentifiers.h"
#include "ovdevice.h"

namespace {
const ModelGroupTable &groups()
{
    // Built once, on the first call. The last argument maps a whole hardware family, so a PLENVAR
    // model needs no entry by identifier.
    static const ModelGroupTable table({{MediaUploadRules::KazzikD, {"Orvane[KazzikD]", "OrvaneKazzikDCHDevice"}},
                                        {MediaUploadRules::Vizezo,
                                         {"VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP",
                                          "PlaskirVizezoV3", "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel,
                                          "Trumvel01E"}},
                                        {MediaUploadRules::Quandrel, {"QuandrelD3"}},
                                        {MediaUploadRules::PictureOnly, {"Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]"}},
                                        {MediaUploadRules::Noltic, {"Noltic"}}},
                                       {{MediaUploadRules::Plenvar, MediaUploadRules::plenvarFamily}});
    return table;
}
}

MediaUploadRules::Group MediaUploadRules::groupOf(const QString &model)
{
    const int group = groups().groupOf(model);
    // The table's own no-match value is translated before the cast, so callers need to compare
    // with NoGroup only.
    return group == ModelGroupTable::noGroup ? NoGroup : Group(group);
}

bool MediaUploadRules::takesVideo(Group group)
{
    return group == KazzikD || group == Vizezo || group == Quandrel;
}

QSize MediaUploadRules::pictureSize(Group group)
{
    // NoGroup also gets 320 × 240, so a caller has to rule it out first, as sendFrames does.
    return group == Noltic ? QSize(480, 320) : QSize(320, 240);
}

int MediaUploadRules::videoRotation(Group group)
{
    return group == KazzikD ? 0 : 270;
}

bool MediaUploadRules::limitsVideoSize(Group group)
{
    return group == Vizezo || group == Quandrel;
}

bool MediaUploadRules::interruptsGifUpload(const QString &model)
{
    const Group group = groupOf(model);
    // KazzikD takes a video too, but is left out here: closing its window sends no interrupt.
    return group == Vizezo || group == Quandrel;
}

bool MediaUploadRules::hasNewFirmware(const OVDevice *device)
{
    // The parent's class is tested by name, which needs no header of that class and also accepts
    // its subclasses. A device without such a parent counts as old firmware whatever its version.
    return device && device->parent() && device->parent()->inherits("OVDeviceDisplayWidget")
        && isNewVizezoFirmware(device->getFirmwareVersion());
}

bool MediaUploadRules::takesNewFormat(const OVDevice *device)
{
    // The null test comes first because the later terms read through the pointer. A closed device
    // gives false even when its model and firmware would fit.
    return device && device->isHidDeviceOpen() && takesVideo(groupOf(device->getCurrentDeviceUUID()))
        && hasNewFirmware(device);
}
