#include "touchbarcontrol.h"

#include "audiobackend.h"
#include "inputlog.h"
#include "mediabackend.h"

#include <QDebug>

namespace {

bool unavailable(const char *function)
{
    qCWarning(lcInput) << "System control:" << function << "is not available on this system";
    return false;
}

} // namespace

bool TouchBarControl::playpause()
{
    return MediaBackend::current().send(MediaCommand::PlayPause);
}

bool TouchBarControl::nextTrack()
{
    return MediaBackend::current().send(MediaCommand::Next);
}

bool TouchBarControl::previousTrack()
{
    return MediaBackend::current().send(MediaCommand::Previous);
}

bool TouchBarControl::fastForward()
{
    return MediaBackend::current().send(MediaCommand::SeekForward);
}

bool TouchBarControl::fastRewind()
{
    return MediaBackend::current().send(MediaCommand::SeekBackward);
}

bool TouchBarControl::volumeUp()
{
    return AudioBackend::current().stepVolume(AudioDevice::Output, VolumeStep);
}

bool TouchBarControl::volumeDown()
{
    return AudioBackend::current().stepVolume(AudioDevice::Output, -VolumeStep);
}

bool TouchBarControl::mute()
{
    return AudioBackend::current().toggleMute(AudioDevice::Output);
}

bool TouchBarControl::increaseScreenBrightness() { return unavailable("increaseScreenBrightness"); }
bool TouchBarControl::decreaseScreenBrightness() { return unavailable("decreaseScreenBrightness"); }
bool TouchBarControl::launchpad() { return unavailable("launchpad"); }
bool TouchBarControl::showDesktop() { return unavailable("showDesktop"); }
bool TouchBarControl::screenLock() { return unavailable("screenLock"); }
bool TouchBarControl::sleep() { return unavailable("sleep"); }
bool TouchBarControl::desktopSaver() { return unavailable("desktopSaver"); }
bool TouchBarControl::dictation() { return unavailable("dictation"); }
bool TouchBarControl::siri() { return unavailable("siri"); }
bool TouchBarControl::dispatchCenter() { return unavailable("dispatchCenter"); }
bool TouchBarControl::focusOnSearch() { return unavailable("focusOnSearch"); }
bool TouchBarControl::notificationCenter() { return unavailable("notificationCenter"); }
bool TouchBarControl::doNotDisturbMode() { return unavailable("doNotDisturbMode"); }
bool TouchBarControl::inputMethod() { return unavailable("inputMethod"); }
bool TouchBarControl::screenshot() { return unavailable("screenshot"); }
