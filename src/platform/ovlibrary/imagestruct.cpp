/*
 * Makes the two common kinds of record and answers questions about a record's type, size limit and
 * equality.
 */
#include "imagestruct.h"

ImageStruct ImageStruct::keyImage(int location, const QByteArray &encodedImage)
{
    ImageStruct record;
    record.type = KeyImage;
    record.location = location;
    record.payload = encodedImage;
    return record;
}

ImageStruct ImageStruct::command(const QByteArray &packet)
{
    ImageStruct record;
    record.type = Command;
    // Location and the other fields stay as constructed.
    record.payload = packet;
    return record;
}

bool ImageStruct::isMedia() const
{
    return type == BootLogo || type == StillPicture || type == ScreensaverPicture || type == Animation || type == Video;
}

int ImageStruct::fileLimit() const
{
    // Apart from video, the limit comes from the record's own limits, which must have an entry at
    // fileLimitIndex.
    return type == Video ? largestVideo : limits[fileLimitIndex];
}

bool ImageStruct::operator==(const ImageStruct &other) const
{
    // A field added to the record must be added here too, or records differing only in it compare
    // equal.
    return type == other.type && flag == other.flag && limits == other.limits && timing == other.timing
        && location == other.location && payload == other.payload && rect == other.rect
        && value == other.value && settingsLocation == other.settingsLocation
        && settingsFolder == other.settingsFolder && json == other.json && extra == other.extra;
}
