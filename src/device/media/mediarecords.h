#pragma once

#include "imagestruct.h"

#include <QByteArray>

// The records the media windows hand to a device.
namespace MediaRecords {
// "M_V" and 0xAA: a video follows.
ImageStruct videoAnnouncement();
// The MOV of the GIF display.
ImageStruct gifDisplayVideo(const QByteArray &mov);
// The MOV of a PLENVAR-family screensaver.
ImageStruct screensaverVideo(const QByteArray &mov);
// A picture of the kind at the location, its flag as the kind takes it.
ImageStruct picture(ImageStruct::Type type, int location, const QByteArray &payload, bool flag);
// "CRT", two zero bytes, "INTVID", zero-filled to length bytes (12 or 1024): the device drops the
// video it is being sent.
ImageStruct interrupt(int length);
}
