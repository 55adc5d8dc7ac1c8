#include "ovactioncanvaswidget.h"

#include "devicedatasheet.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <QSet>

// Live values on knob keys: a percentage as the key's title, or a level bar on the bar families.

namespace {
const QString brightnessAction = QStringLiteral("com.verrow.orvane.device.brightness");
const QString microphoneAction = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

bool isKnob(const OVActionCanvasLabel *key) { return key->getController() == QLatin1String("Knob"); }

bool isBarFamily(const QString &model)
{
    const int family = DeviceDatasheet::getOriginType(model);
    return family == 6 || family == 8;
}

bool isGroupKey(const QString &actionUUID)
{
    static const QSet<QString> groups{QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"),
                                      QStringLiteral("com.verrow.orvane.multiactions.toggle"),
                                      QStringLiteral("com.verrow.orvane.multiactions.ActionWheel")};
    return groups.contains(actionUUID);
}
}

void OVActionCanvasWidget::connectStatusDisplays(OVActionCanvasLabel *key)
{
    connect(key, &OVActionCanvasLabel::sigUpdateDeviceBrightnessDisplay, this,
            [this, key](OVActionCanvasLabel *, int) { onUpdateTmpDeviceBrightnessDisplay(key->getCurrentDevice()); });
    connect(key, &OVActionCanvasLabel::sigUpdateActionMicrophoneDisplay, this,
            [this, key](OVActionCanvasLabel *, int) { onUpdateActionMicrophoneDisplay(key->getCurrentDevice()); });
    connect(
        key, &OVActionCanvasLabel::sigUpdateActionProgressDisplay, key,
        [this](OVDevice *device) {
            if (device)
                Utilities::saveDeviceBrightness(device->getCurrentDeviceUUID(), device->getBrightness(),
                                                device->getSerialNumber());
            onUpdateActionProgressDisplay(device);
        },
        Qt::DirectConnection);
}

void OVActionCanvasWidget::showKnobValue(OVDevice *device, const QString &actionUUID, int value)
{
    if (!device)
        return;
    for (OVActionCanvasLabel *key : getDeviceActionCanvasLabel(device->getCurrentDeviceUUID(), device->getSerialNumber())) {
        if (!isKnob(key) || key->getActionUUID() != actionUUID)
            continue;
        if (!isBarFamily(key->getCurrentDeviceUUID()))
            key->setTmpDisplayString(QStringLiteral("%1%").arg(value));
        key->updateThisPixmap();
        key->sendThisPixmap();
    }
}

void OVActionCanvasWidget::onUpdateTmpDeviceBrightnessDisplay(OVDevice *device)
{
    if (device)
        showKnobValue(device, brightnessAction, m_currentView ? device->getBrightness() : -1);
}

void OVActionCanvasWidget::onUpdateActionMicrophoneDisplay(OVDevice *device)
{
    if (device)
        showKnobValue(device, microphoneAction, VolumeController().getMicrophoneVolume());
}

void OVActionCanvasWidget::onUpdateActionProgressDisplay(OVDevice *device)
{
    if (!device || !isBarFamily(device->getCurrentDeviceUUID()))
        return;
    for (OVActionCanvasLabel *key : getDeviceActionCanvasLabel(device->getCurrentDeviceUUID(), device->getSerialNumber())) {
        if (!isKnob(key) || !isBarFamily(key->getCurrentDeviceUUID()))
            continue;
        const QString own = key->getThisActionUUID();
        if (own == brightnessAction || own == microphoneAction) {
            key->updateThisPixmap();
            key->sendThisPixmap();
        } else if (isGroupKey(key->getActionUUID())) {
            const QString item =
                key->getMultiActionItemData(key->getKnobOperatingGroupActionIndex()).value("UUID").toString();
            if (item == brightnessAction || item == microphoneAction)
                key->updateThisPixmap();
            key->sendThisPixmap();
        }
    }
}
