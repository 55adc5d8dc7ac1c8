#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

// The touch-bar reports of a device in touch-bar mode, turned into the strip's codes: 151 when a
// touch begins, 152 when it presses (at its release, or once it has been held 500 ms), 153 when it
// lets go (50 ms after a press at release), 121 for a slide; each with the touch x. The state is
// shared by every device view, as the device library reports one strip at a time.
class TouchBarReports
{
public:
    using Emit = std::function<void(int code, int x)>;
    // Handles one report; false when it is no touch-bar report. The delayed codes are emitted while
    // context lives.
    static bool handle(const QByteArray &report, QObject *context, const Emit &emitCode);

private:
    static quint16 lastValue;
    static bool pressPending;
    static quint16 previousState;
    static quint16 previousKey;
    // Counts the touches, so a hold timer acts for its own touch only.
    static quint32 touchCount;
};
