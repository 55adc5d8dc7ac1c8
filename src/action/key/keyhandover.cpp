/*
 * Passes key records on to a device that is present and open. handOver goes through the lock
 * shared by the keys and sendFullScreen goes without it, but both end in the static toDevice,
 * which puts the trailing record last.
 */
#include "keyhandover.h"

#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "keyplacement.h"
#include "ovdevice.h"
#include "rotateandconvert.h"
#include "utilities.h"

#include <QMutexLocker>

namespace {
constexpr int fullScreenLocation = 170;
}

KeyHandOver::KeyHandOver(KeyPlacement &placement)
    : m_placement(placement)
{
}

bool KeyHandOver::takesTrailing() const { return m_placement.controller() != QLatin1String("SecondaryScreen"); }

bool KeyHandOver::handOver(QList<ImageStruct> records) const
{
    // Held until the call returns, so another caller that takes this lock cannot put its records
    // between these.
    QMutexLocker locker(&deviceHandOverLock());
    return toDevice(m_placement.device(), std::move(records), takesTrailing());
}

void KeyHandOver::sendFullScreen(const QString &dataUri) const
{
    OVDevice *device = m_placement.device();
    if (!device)
        return;
    // The whole screen is mounted a quarter turn from the picture.
    const QByteArray jpeg = rotateAndConvertQByteArray(Utilities::getImageFromDataURIScheme(dataUri));
    if (jpeg.isEmpty())
        return;
    toDevice(device, {ImageStruct::keyImage(fullScreenLocation, jpeg)}, takesTrailing());
}

bool KeyHandOver::toDevice(OVDevice *device, QList<ImageStruct> records, bool trailing)
{
    // The empty test comes before the append, since the trailing record would otherwise go out
    // with no picture before it.
    if (records.isEmpty() || !device || !device->isHidDeviceOpen())
        return false;
    if (trailing)
        records.append(device->getTrailingRecord());
    device->sendDataList(records, false);
    return true;
}

bool KeyHandOver::toDevice(OVDevice *device, ImageStruct record)
{
    if (!device || !device->isHidDeviceOpen())
        return false;
    device->sendSingleData(record, false);
    return true;
}
