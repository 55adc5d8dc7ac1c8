#pragma once

// One system function per call: media keys go to the media player, volume keys to the default
// output. Functions this system has no counterpart for log that and return false.
class TouchBarControl
{
public:
    static bool playpause();
    static bool nextTrack();
    static bool previousTrack();
    static bool fastForward();
    static bool fastRewind();

    static bool volumeUp();
    static bool volumeDown();
    // Toggles the output's mute.
    static bool mute();

    static bool increaseScreenBrightness();
    static bool decreaseScreenBrightness();
    static bool launchpad();
    static bool showDesktop();
    static bool screenLock();
    static bool sleep();
    static bool desktopSaver();
    static bool dictation();
    static bool siri();
    static bool dispatchCenter();
    static bool focusOnSearch();
    static bool notificationCenter();
    static bool doNotDisturbMode();
    static bool inputMethod();
    static bool screenshot();

    // Percentage points one volume key press moves the output volume.
    static constexpr int VolumeStep = 5;
};
