#pragma once

#include <QJsonObject>

#include <memory>

class KeyCarousel;
class KeyData;
class KeyHotkeys;
class KeyPlacement;
class KeyPress;
class MultiActionRunner;
class OVActionCanvasLabel;

// Runs the key's routine, toggle and carousel items: what a press, click and release start, the hand-overs, the stops.
class KeyMultiAction
{
public:
    KeyMultiAction(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyHotkeys &hotkeys,
                   KeyCarousel &carousel, KeyPress &press);
    ~KeyMultiAction();

    // The key's runners, made on first use.
    MultiActionRunner &runner();
    // Starts a runner: index -1 runs the items as the key's kind says, else that item.
    void start(int index);
    // Stops the oldest runner, or every runner; false when none was running.
    bool stopOldest();
    bool stopAll();
    // Stops and joins every runner before the key's other parts go.
    void endRunners();
    // Gives plugin items without an ActionID one and stores them; before a runner reads the items.
    void fillItemIDs();

    // The press (click: the key went down and up), and the release a built-in row starts.
    void press(bool click);
    void release();
    // The toggle's item at index runs now: the next one is stored as "Index"; true for a delay item.
    bool storeToggleStep(int index);

    // An item a runner handed over, on the key's thread; position is its place in the items.
    void runItem(const QJsonObject &item, int position);
    void sendPluginEvent(const QJsonObject &item, bool down);

private:
    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    KeyHotkeys &hotkeys;
    KeyCarousel &carousel;
    KeyPress &keyPress;
    std::unique_ptr<MultiActionRunner> m_runner;
};
