/*
 * Adds a level bar to a knob's picture when its action, or one item of a multi-action, has a level
 * to show: loudspeaker volume, device brightness or microphone volume. draw asks level for the
 * current value and leaves the picture as it is when there is none. Nothing is stored between
 * calls.
 */
#include "keylevelbar.h"

#include "devicedatasheet.h"
#include "keydata.h"
#include "levelbar.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <climits>

namespace {
const QString multimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
const QString volume = QStringLiteral("com.verrow.orvane.system.volume");
const QString brightness = QStringLiteral("com.verrow.orvane.device.brightness");
const QString microphone = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

// level's answer when the knob shows no bar.
constexpr int noLevel = INT_MIN;
}

KeyLevelBar::KeyLevelBar(OVActionCanvasLabel &key, KeyData &data) : m_key(key), m_data(data) {}

int KeyLevelBar::level(const QString &itemActionUUID, int item) const
{
    if (m_key.getController() != QLatin1String("Knob"))
        return noLevel;
    const QString model = m_key.getCurrentDeviceUUID();
    // An empty model counts as family 0 and so gets no bar.
    const int family = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    if (family != 6 && family != 8)
        return noLevel;
    // A negative item means the key itself, whose own action then counts too. For an item only the
    // given UUID is compared.
    const QString own = item < 0 ? m_data.action.UUID : QString();
    const auto names = [&](const QString &uuid) { return own == uuid || itemActionUUID == uuid; };
    if (names(multimedia) || names(volume)) {
        const int index = m_key.getMultimediaActionIndex(item);
        return index == 0 || index == 18 ? VolumeController().getLoudspeakerVolume() : noLevel;
    }
    if (names(brightness) || (item < 0 && m_key.getActionUUID() == brightness))
        return Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), model, m_key.getSerialNumber());
    if (names(microphone)) {
        VolumeController controller;
        // A muted microphone shows no bar at all.
        return controller.isMicrophoneMute() ? noLevel : controller.getMicrophoneVolume();
    }
    return noLevel;
}

void KeyLevelBar::draw(QImage &picture, const QString &itemActionUUID, int item) const
{
    const int shown = level(itemActionUUID, item);
    // INT_MIN lies outside the real levels, so a level of 0 is still drawn.
    if (shown != noLevel)
        LevelBar::draw(picture, shown);
}
