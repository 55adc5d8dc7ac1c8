#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "ovdevice.h"

#include <QMetaMethod>
#include <QTimer>

// Clearing the key's picture on the device.
void OVActionCanvasLabel::clearThisPixmap()
{
    if (getController() == QLatin1String("SecondaryScreen")) {
        sendThisPixmap();
        return;
    }
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen()) {
        // A test device has no clear: it is sent the emptied key's face.
        if (isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)))
            sendThisPixmap();
        return;
    }
    const int family = DeviceDatasheet::getOriginType(getCurrentDevice()->getCurrentDeviceUUID());
    if (family == 9) {
        getCurrentDevice()->clearKey(quint8(getLocation()));
        getCurrentDevice()->refresh();
    } else if (family == 10) {
        QTimer::singleShot(100, this, [this] {
            if (getCurrentDevice())
                getCurrentDevice()->clearKey(quint8(getLocation()));
        });
    } else {
        getCurrentDevice()->clearKey(quint8(getLocation()));
    }
}
