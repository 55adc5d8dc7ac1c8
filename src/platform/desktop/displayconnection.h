#pragma once

#include <QString>

// Whether the windowing system can be reached, asked before the GUI starts (Qt aborts without one).
class DisplayConnection
{
public:
    // Why no window can be shown, or empty when the display answers or another platform
    // (offscreen, Wayland, ...) was chosen through QT_QPA_PLATFORM or "-platform".
    static QString unavailableReason(int argc, char **argv);
    // Whether a compositing manager draws the X display's windows, so that a translucent window shows
    // what lies under it; false without an X display. Asked once per process.
    static bool compositing();
};
