#pragma once

#include "imagestruct.h"
#include "pictureuri.h"
#include "recordingdevicebackend.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

// What the canvas tests give keys and read back from recording back ends.
namespace RecordedOutput {
// A 72 px picture of one colour as a PNG data URI, the way a state or a plugin may hand it over.
inline QString pictureUri(const QColor &colour)
{
    return pictureDataUri(colour);
}

// The key pictures the back end was handed, in order.
inline QList<ImageStruct> keyPictures(const RecordingDeviceBackend &backend)
{
    QList<ImageStruct> pictures;
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::KeyImage && !record.payload.isEmpty())
            pictures.append(record);
    }
    return pictures;
}

// Their locations.
inline QSet<int> keyPictureLocations(const RecordingDeviceBackend &backend)
{
    QSet<int> locations;
    for (const ImageStruct &record : keyPictures(backend))
        locations.insert(record.location);
    return locations;
}

// The kinds of the steps the back end was handed, in order.
inline QList<OVDeviceStep> stepKinds(const RecordingDeviceBackend &backend)
{
    QList<OVDeviceStep> kinds;
    for (const auto &step : backend.steps())
        kinds.append(step.step);
    return kinds;
}
}
