#pragma once

#include <QString>

class QTimer;

#include <atomic>
#include <functional>

// Transfer packets handed to the devices since the last throughput tick, and the last full
// second's count (the main window's tick moves one into the other); written by the image senders.
extern std::atomic<int> packetsNumber;
extern std::atomic<int> packetsPerSecond;

// The pace of animated keys: how many ticks of the device view's clock a frame stays, and the
// process-wide throttle level that slows every animation while the link to the devices is busy.
namespace FrameStep {
// The object name of the device view's 10 ms frame clock, a direct child of the view.
inline constexpr char clockName[] = "motionGraphFrameClock";
// A view's clock runs only while an animated key holds it: the first hold starts it, the last
// release stops it. Either may be called from any thread; the clock changes on its own.
void holdClock(QTimer *clock);
void releaseClock(QTimer *clock);
// The shortest time a frame of an animation on a key's own timer stays, whatever it declares.
inline constexpr int shortestFrameMs = 16;
// The models whose link carries fewer frames: "Teskar", "TeskarE", "OskarvenVindal32", "Trumvel032",
// "Vindal32" and hardware family 10.
bool isSlowLinkModel(const QString &model);
// Ticks to skip after a frame of delayMs on a clock of intervalMs: the delay in ticks, rounded.
int ticksFor(int delayMs, int intervalMs);
// The least number of ticks every animated key skips between two frames: 3, 4 or 5.
int throttleLevel();
// Moves the level with the packets sent to the devices in the last second.
void adaptThrottle(int packetsPerSecond);
// Counts an image of the given size handed to the device library: its KiB plus 3 packets.
void countSentImage(qsizetype bytes);
// Where the packet count comes from: the last full second's `packetsPerSecond` unless replaced.
void setPacketsPerSecondSource(std::function<int()> source);
int packetsPerSecond();
}
