/*
 * Builds the ImageStruct records that the upload windows hand to a device. The two video builders
 * share one helper and differ only in their limits, while the announcement and the interrupt are
 * plain commands.
 */
#include "mediarecords.h"

#include "devicecommandpacket.h"

namespace MediaRecords {

ImageStruct videoAnnouncement()
{
    // The explicit length takes exactly four bytes: M, _, V and 0xAA.
    ImageStruct record = ImageStruct::command(QByteArray("M_V\xAA", 4));
    record.flag = true;
    return record;
}

namespace {
ImageStruct video(const std::array<int, 8> &limits, const QByteArray &mov)
{
    ImageStruct record;
    record.type = ImageStruct::Video;
    record.flag = true;
    record.limits = limits;
    record.payload = mov;
    return record;
}
}

ImageStruct gifDisplayVideo(const QByteArray &mov)
{
    return video({3000, 20000, 7000, 20000, 163840, 10000, 20000, 3000}, mov);
}

ImageStruct screensaverVideo(const QByteArray &mov)
{
    return video({3000, 20000, 300000, 20000, 163840, 20000, 5000, 3000}, mov);
}

ImageStruct picture(ImageStruct::Type type, int location, const QByteArray &payload, bool flag)
{
    ImageStruct record;
    record.type = type;
    record.flag = flag;
    record.location = location;
    record.payload = payload;
    return record;
}

ImageStruct interrupt(int length)
{
    return ImageStruct::command(DeviceCommandPacket::make("INTVID", length));
}

}
