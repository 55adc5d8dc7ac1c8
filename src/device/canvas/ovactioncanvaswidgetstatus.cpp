/*
 * Keeps brightness, microphone and volume readings on knob keys in step with the real values.
 * Signals from a key lead either to showKnobValue, which writes a percentage on matching keys, or
 * to redrawLevelBars, which redraws keys and leaves the value to their own drawing. Brightness and
 * microphone concern one device, while a volume change runs over all views. After a change a key
 * is normally redrawn first and then sent, so that the device gets the new picture.
 */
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
const QString volumeAction = QStringLiteral("com.verrow.orvane.system.volume");
const QString multimediaAction = QStringLiteral("com.verrow.orvane.system.multimedia");

bool isKnob(const OVActionCanvasLabel *key) { return key->getController() == QLatin1String("Knob"); }

// Keys of these families get no percentage title; they are just redrawn.
bool isBarFamily(const QString &model)
{
    const int family = DeviceDatasheet::getOriginType(model);
    return family == 6 || family == 8;
}

// Actions that hold several items, of which one is current. redrawLevelBars has to look inside
// them.
bool isGroupKey(const QString &actionUUID)
{
    static const QSet<QString> groups{QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"),
                                      QStringLiteral("com.verrow.orvane.multiactions.toggle"),
                                      QStringLiteral("com.verrow.orvane.multiactions.ActionWheel")};
    return groups.contains(actionUUID);
}
}

void OVActionCanvasWidget::saveChangedBrightness(OVDevice *device)
{
    if (device) {
        Utilities::saveDeviceBrightness(device->getCurrentDeviceUUID(), device->getBrightness(),
                                        device->getSerialNumber());
        emit sigUpdateSettingBrightDisply(device->getCurrentDeviceUUID(), device->getSerialNumber());
    }
    // Also reached with a null device, which the called method ignores.
    onUpdateActionProgressDisplay(device);
}

// To be called once per key: a second call would add the handlers again, and each signal would
// then be handled twice.
void OVActionCanvasWidget::connectStatusDisplays(OVActionCanvasLabel *key)
{
    connect(key, &OVActionCanvasLabel::sigUpdateDeviceBrightnessDisplay, this,
            [this, key](OVActionCanvasLabel *, int) { onUpdateTmpDeviceBrightnessDisplay(key->getCurrentDevice()); });
    connect(key, &OVActionCanvasLabel::sigUpdateActionMicrophoneDisplay, this,
            [this, key](OVActionCanvasLabel *, int) { onUpdateActionMicrophoneDisplay(key->getCurrentDevice()); });
    // The direct connection runs the handler before the emit returns, in the emitting thread, so
    // the brightness is saved by then.
    connect(
        key, &OVActionCanvasLabel::sigUpdateActionProgressDisplay, key,
        [this, key](OVDevice *device) {
            saveChangedBrightness(device);
            // The system volume is shared: every device's volume bars follow it.
            const QString action = key->getActionUUID();
            if (action == volumeAction || action == multimediaAction)
                updateVolumeProgressbar(0);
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
        // A value of 40 becomes the title "40%".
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

// Serves the device of the current view only; onUpdateTmpDeviceBrightnessDisplay takes any device
// it is given.
void OVActionCanvasWidget::onUpdateDeviceBrightnessDisplay()
{
    if (!m_currentView)
        return;
    const QPointer<OVDevice> device = m_currentView->getCurrentDevice();
    const QString text = QStringLiteral("%1%").arg(device ? device->getBrightness() : -1);
    for (OVActionCanvasLabel *key : m_currentView->getActionCanvasLabelList()) {
        if (!isKnob(key) || key->getActionUUID() != brightnessAction)
            continue;
        if (!isBarFamily(key->getCurrentDeviceUUID()))
            key->setTmpDisplayString(text);
        // A key that is itself an operating group is sent as it stands, without being redrawn
        // here.
        if (key->getThisActionUUID() != QLatin1String("com.verrow.orvane.system.KnobOperatingGroup"))
            key->updateThisPixmap();
        key->sendThisPixmap();
    }
}

// Needs a non-null device, which both callers check. With barFamilyKeysOnly, knob keys of other
// models are skipped.
void OVActionCanvasWidget::redrawLevelBars(OVDevice *device, const QSet<QString> &actions, bool barFamilyKeysOnly)
{
    for (OVActionCanvasLabel *key : getDeviceActionCanvasLabel(device->getCurrentDeviceUUID(), device->getSerialNumber())) {
        if (!isKnob(key) || (barFamilyKeysOnly && !isBarFamily(key->getCurrentDeviceUUID())))
            continue;
        if (actions.contains(key->getThisActionUUID())) {
            key->updateThisPixmap();
            key->sendThisPixmap();
        } else if (isGroupKey(key->getActionUUID())) {
            // For a group, the item at the knob's current index counts. An item without a UUID
            // gives an empty string, which is in neither caller's set.
            const QString item =
                key->getMultiActionItemData(key->getKnobOperatingGroupActionIndex()).value("UUID").toString();
            if (actions.contains(item))
                key->updateThisPixmap();
            // A group key is sent even when its current item is not among the actions; only the
            // redraw depends on that.
            key->sendThisPixmap();
        }
    }
}

void OVActionCanvasWidget::onUpdateActionProgressDisplay(OVDevice *device)
{
    if (device && isBarFamily(device->getCurrentDeviceUUID()))
        redrawLevelBars(device, {brightnessAction, microphoneAction}, true);
}

// The argument is ignored, since the keys are redrawn rather than given a value.
void OVActionCanvasWidget::updateVolumeProgressbar(int)
{
    for (const QPointer<OVDeviceDisplayWidget> &view : getDeviceWidgetList()) {
        if (view)
            updateVolumeProgressbar2(view->getCurrentDevice());
    }
}

void OVActionCanvasWidget::updateVolumeProgressbar2(OVDevice *device)
{
    // Not limited to the bar families: volume and multimedia knobs of other models are redrawn as
    // well.
    if (device)
        redrawLevelBars(device, {volumeAction, multimediaAction}, false);
}
