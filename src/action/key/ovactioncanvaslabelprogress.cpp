#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "levelbar.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <climits>

// The level bar of knob keys on the two bar families: volume, device brightness or microphone.

namespace {
const QString multimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
const QString volume = QStringLiteral("com.verrow.orvane.system.volume");
const QString brightness = QStringLiteral("com.verrow.orvane.device.brightness");
const QString microphone = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

// progressLevel's answer when the knob shows no bar.
constexpr int noLevel = INT_MIN;
}

// The level the knob's bar shows, noLevel for no bar.
int OVActionCanvasLabel::progressLevel(const QString &itemActionUUID, int item) const
{
    if (getController() != QLatin1String("Knob"))
        return noLevel;
    const QString model = getCurrentDeviceUUID();
    const int family = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    if (family != 6 && family != 8)
        return noLevel;
    const QString own = item < 0 ? actionData.UUID : QString();
    const auto names = [&](const QString &uuid) { return own == uuid || itemActionUUID == uuid; };
    if (names(multimedia) || names(volume)) {
        const int index = getMultimediaActionIndex(item);
        return index == 0 || index == 18 ? VolumeController().getLoudspeakerVolume() : noLevel;
    }
    if (names(brightness) || (item < 0 && getActionUUID() == brightness))
        return Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), model, getSerialNumber());
    if (names(microphone)) {
        VolumeController controller;
        return controller.isMicrophoneMute() ? noLevel : controller.getMicrophoneVolume();
    }
    return noLevel;
}

void OVActionCanvasLabel::progressBar(QImage &picture, const QString &actionType, int item)
{
    const int level = progressLevel(actionType, item);
    if (level != noLevel)
        LevelBar::draw(picture, level);
}
