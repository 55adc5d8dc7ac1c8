#pragma once

#include "devicedatasheet.h"
#include "imagestruct.h"

#include <QImage>
#include <QString>

// The device record of a key picture: encoded for the model within its byte cap.
class KeyImageRecord
{
public:
    static constexpr int StillCap = 9000;
    static constexpr int FrameCap = 3000;
    static constexpr int SlowLinkCap = 2560;

    // The byte cap of a picture: cap (StillCap or FrameCap), or less on the slow link of two models.
    static int maxDataSize(const QString &model, int connectMethod, int cap);
    // Type 5 at location, or type 19 with the key's region for a secondary screen of the models that
    // have one; a null picture gives a record without payload.
    static ImageStruct build(const QString &model, const QString &controller, int location, const QImage &picture,
                             int cap, const KeyImagePreferences &preferences, const QRect &region = QRect());
    // The picture as a record of the model carries it: corners rounded at 10 pixels on family 8,
    // unchanged on every other family.
    static QImage deviceForm(const QImage &picture, const QString &model);
    // The same record without payload.
    static ImageStruct record(const QString &model, const QString &controller, int location,
                              const QRect &region = QRect());
};
