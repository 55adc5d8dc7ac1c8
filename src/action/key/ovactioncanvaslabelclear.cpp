#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "ovdevice.h"

#include <QMetaMethod>
#include <QTimer>

// Clearing the key's picture on the device.
void OVActionCanvasLabel::clearThisPixmap()
{
    if (controller == QLatin1String("SecondaryScreen")) {
        sendThisPixmap();
        return;
    }
    if (!device || !device->isHidDeviceOpen()) {
        // A test device has no clear: it is sent the emptied key's face.
        if (isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)))
            sendThisPixmap();
        return;
    }
    const int family = DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID());
    if (family == 9) {
        device->clearKey(quint8(location));
        device->refresh();
    } else if (family == 10) {
        QTimer::singleShot(100, this, [this] {
            if (device)
                device->clearKey(quint8(location));
        });
    } else {
        device->clearKey(quint8(location));
    }
}
