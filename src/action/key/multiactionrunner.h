#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Runs a key's multi-action items on worker threads from a published snapshot, handing work to the key's thread.
class MultiActionRunner
{
public:
    // What a pass runs: the key's action identifier, its items and its own Settings.
    struct Snapshot
    {
        QString uuid;
        QJsonArray items;
        QJsonObject settings;
        bool deviceOpen = false;
    };
    struct Hooks
    {
        // A built-in item at its position; called on the runner thread, must only hand work over.
        std::function<void(const QJsonObject &item, int position)> runItem;
        // A plugin item's "keyDown" (down true) or "keyUp"; the same rule.
        std::function<void(const QJsonObject &item, int position, bool down)> sendPluginEvent;
        // Whether an item identifier is a plugin's, not a built-in one.
        std::function<bool(const QString &uuid)> isPluginItem;
        // A cycling toggle's next pass runs the item at index; the same rule.
        std::function<void(int index)> toggleAdvanced;
        // A super hotkey item the device presses itself: down true for its keys, false for their release.
        std::function<void(const QJsonObject &item, bool down)> sendDeviceKeys;
        // Whether the device presses the item's keys itself (none is a function key, there is one at least).
        std::function<bool(const QJsonObject &item)> pressedByDevice;
    };

    // A runner reads only the snapshot published to it and reaches the key through the hooks.
    explicit MultiActionRunner(Hooks hooks);
    // Stops and joins every runner.
    ~MultiActionRunner();
    MultiActionRunner(const MultiActionRunner &) = delete;
    MultiActionRunner &operator=(const MultiActionRunner &) = delete;

    // The data the next passes copy.
    void publish(const Snapshot &snapshot);
    // Starts a runner: index -1 runs the items as the key's kind says, 0 or more only that item.
    void start(int index);
    // Stops the oldest registered runner; false when none is registered.
    bool stopOldest();
    // Stops every registered runner and forgets them; false when none was registered.
    bool stopAll();
    // Runners still registered (started and not yet ended).
    int registeredCount() const;

private:
    // A stop ends the current wait, skips the rest of the pass and every further cycle.
    struct Flags
    {
        std::atomic_bool stop{false};
        bool stopped() const { return stop.load(); }
    };
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> done;
    };

    void run(const std::shared_ptr<Flags> &flags, int index);
    // One pass; the lock is the delay mutex's, released only while waiting.
    void runPass(std::unique_lock<std::mutex> &lock, const Flags &flags, const Snapshot &snapshot, int index);
    // One item: handed to the key, then its wait; a plugin item's wait sits between its two events.
    void runItem(std::unique_lock<std::mutex> &lock, const Flags &flags, const Snapshot &snapshot,
                 const QJsonObject &item, int position);
    // Waits up to ms; ends early when the runner is stopped. False when stopped.
    bool wait(std::unique_lock<std::mutex> &lock, const Flags &flags, int ms);
    void unregister(const std::shared_ptr<Flags> &flags);
    void reapFinished();

    Hooks m_hooks;
    std::mutex m_dataMutex;
    Snapshot m_snapshot;
    std::mutex m_delayMutex; // held by a runner for its whole run except while it waits
    std::condition_variable m_delayCondition;
    mutable std::mutex m_controlMutex;
    std::vector<std::shared_ptr<Flags>> m_registered; // oldest first
    std::vector<std::shared_ptr<Flags>> m_live; // every runner not yet ended, registered or not
    std::list<Worker> m_workers; // touched only by the owner's thread
};
