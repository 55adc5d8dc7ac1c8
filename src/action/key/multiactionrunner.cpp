/*
 * Runs multi-action items on one thread per start() call, working from a copy of the last
 * published snapshot. run() repeats passes, runPass() chooses the items and runItem() hands each
 * to a hook and waits. Three mutexes divide the state: one guards the snapshot, one the lists of
 * runners, and the delay mutex lets a single runner proceed at a time. A stop sets the runner's
 * flag and then wakes the waits, in that order, so that a woken runner sees the flag.
 */
#include "multiactionrunner.h"

#include "actionsettingvalue.h"

#include <algorithm>
#include <chrono>

namespace {
const QString routineIdentifier = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString toggleIdentifier = QStringLiteral("com.verrow.orvane.multiactions.toggle");
const QString delayIdentifier = QStringLiteral("com.verrow.orvane.multiactions.delay");

bool isSuperHotkey(const QString &uuid)
{
    return uuid == QLatin1String("com.verrow.orvane.system.super.hotkey")
           || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"));
}

int numberOf(const QJsonObject &object, const char *key, int fallback)
{
    return ActionSettingValue::intValue(object, QLatin1String(key), fallback);
}
}

MultiActionRunner::MultiActionRunner(Hooks hooks) : m_hooks(std::move(hooks)) {}

MultiActionRunner::~MultiActionRunner()
{
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        // m_live also holds runners that stopAll() has already dropped from m_registered but that
        // have not ended yet.
        for (const std::shared_ptr<Flags> &flags : m_live)
            flags->stop = true;
        m_registered.clear();
    }
    {
        // Under the delay mutex, so a runner between its test and its wait cannot miss the wake.
        std::lock_guard<std::mutex> delay(m_delayMutex);
        m_delayCondition.notify_all();
    }
    // Joined with neither mutex held: an ending runner needs the delay mutex to come back from its
    // wait and the control mutex to unregister, so holding one here would block both threads.
    for (Worker &worker : m_workers)
        worker.thread.join();
}

void MultiActionRunner::publish(const Snapshot &snapshot)
{
    std::lock_guard<std::mutex> data(m_dataMutex);
    m_snapshot = snapshot;
}

void MultiActionRunner::start(int index)
{
    reapFinished();
    auto flags = std::make_shared<Flags>();
    {
        // Registered before the thread exists, so a stop that comes right after start() already
        // finds the runner.
        std::lock_guard<std::mutex> control(m_controlMutex);
        m_registered.push_back(flags);
        m_live.push_back(flags);
    }
    auto done = std::make_shared<std::atomic_bool>(false);
    m_workers.push_back({std::thread([this, flags, done, index] {
                             run(flags, index);
                             *done = true;
                         }),
                         done});
}

bool MultiActionRunner::stopOldest()
{
    std::shared_ptr<Flags> oldest;
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        if (m_registered.empty())
            return false;
        // The runner stays at the front until its run ends, so a second call before then finds the
        // same one again.
        oldest = m_registered.front();
        oldest->stop = true;
    }
    std::lock_guard<std::mutex> delay(m_delayMutex);
    m_delayCondition.notify_all();
    return true;
}

bool MultiActionRunner::stopAll()
{
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        if (m_registered.empty())
            return false;
        for (const std::shared_ptr<Flags> &flags : m_registered) {
            flags->stop = true;
        }
        // Cleared at once, so registeredCount() gives 0 even while the stopped runners are still
        // ending.
        m_registered.clear();
    }
    std::lock_guard<std::mutex> delay(m_delayMutex);
    m_delayCondition.notify_all();
    return true;
}

int MultiActionRunner::registeredCount() const
{
    std::lock_guard<std::mutex> control(m_controlMutex);
    return int(m_registered.size());
}

void MultiActionRunner::reapFinished()
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (*it->done) {
            // The join must come before the erase, because destroying a joinable std::thread
            // terminates the program. done is set after run() has returned, so the join hardly
            // waits.
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void MultiActionRunner::unregister(const std::shared_ptr<Flags> &flags)
{
    std::lock_guard<std::mutex> control(m_controlMutex);
    m_registered.erase(std::remove(m_registered.begin(), m_registered.end(), flags), m_registered.end());
    m_live.erase(std::remove(m_live.begin(), m_live.end(), flags), m_live.end());
}

bool MultiActionRunner::wait(std::unique_lock<std::mutex> &lock, const Flags &flags, int ms)
{
    // wait_for() gives up the delay mutex while it sleeps, which lets other runners and the stop
    // methods in. The predicate ignores wake-ups meant for another runner. With 0 ms or less the
    // mutex is kept and just the flag is tested.
    if (ms > 0)
        m_delayCondition.wait_for(lock, std::chrono::milliseconds(ms), [&flags] { return flags.stopped(); });
    return !flags.stopped();
}

void MultiActionRunner::run(const std::shared_ptr<Flags> &flags, int index)
{
    // Held for the whole run except in waits, so the runners' items interleave at waits alone.
    // Hooks are called with it held: one that waited for a thread inside stopOldest() or stopAll()
    // would lock both up.
    std::unique_lock<std::mutex> lock(m_delayMutex);
    Snapshot snapshot;
    {
        std::lock_guard<std::mutex> data(m_dataMutex);
        snapshot = m_snapshot;
    }
    const bool cycling = numberOf(snapshot.settings, "enablingCycle", 0) == 1;
    // An unset or zero count still means one pass. With 3, passes run while passesDone is 0, 1 and
    // 2, and the cycle wait follows the last pass too.
    const int passesWanted = std::max(1, numberOf(snapshot.settings, "cycleNumber", 0));
    int cycleWait = numberOf(snapshot.settings, "cycleDelay", 0);
    if (cycleWait < 1)
        cycleWait = 100;
    for (int passesDone = 0; !flags->stopped();) {
        runPass(lock, *flags, snapshot, index);
        if (!cycling)
            break;
        wait(lock, *flags, cycleWait);
        if (++passesDone >= passesWanted || flags->stopped())
            break;
        {
            // Items and settings published meanwhile take effect from the next pass, but the cycle
            // count, the cycle wait and the cycling choice stay as read at the start.
            std::lock_guard<std::mutex> data(m_dataMutex);
            snapshot = m_snapshot;
        }
        // A cycling toggle steps on to its next item each pass.
        if (snapshot.uuid == toggleIdentifier && index >= 0 && !snapshot.items.isEmpty()) {
            index = index + 1 < snapshot.items.size() ? index + 1 : 0;
            m_hooks.toggleAdvanced(index);
        }
    }
    // Unlocked first, so that no thread holds the delay and control mutexes together; the stop
    // methods take them one after the other as well.
    lock.unlock();
    unregister(flags);
}

void MultiActionRunner::runPass(std::unique_lock<std::mutex> &lock, const Flags &flags, const Snapshot &snapshot,
                                int index)
{
    const QJsonArray &items = snapshot.items;
    const bool routine = snapshot.uuid == routineIdentifier;
    if (snapshot.uuid == toggleIdentifier) {
        // A toggle runs its chosen item once; a delay item there runs nothing.
        if (index < 0 || index >= items.size())
            return;
        const QJsonObject item = items.at(index).toObject();
        if (item.value(QLatin1String("UUID")).toString() != delayIdentifier)
            runItem(lock, flags, snapshot, item, index);
        return;
    }
    for (int position = 0; position < items.size() && !flags.stopped(); ++position) {
        QJsonObject item = items.at(position).toObject();
        // A routine's own "delay" comes before the item, unlike the "Delay1" wait in runItem(),
        // which follows it.
        if (routine && !wait(lock, flags, numberOf(item.value(QLatin1String("Settings")).toObject(), "delay", 0)))
            return;
        int at = position;
        if (index >= 0 && index < items.size()) {
            at = index;
            item = items.at(index).toObject();
        }
        runItem(lock, flags, snapshot, item, at);
        // A restricted run takes one item, unless that item is a delay.
        if (index >= 0 && item.value(QLatin1String("UUID")).toString() != delayIdentifier)
            return;
    }
}

void MultiActionRunner::runItem(std::unique_lock<std::mutex> &lock, const Flags &flags, const Snapshot &snapshot,
                                const QJsonObject &item, int position)
{
    const QString uuid = item.value(QLatin1String("UUID")).toString();
    const int itemWait = numberOf(item.value(QLatin1String("MultiActionDelays")).toObject(), "Delay1", 1);
    if (uuid == delayIdentifier) {
        wait(lock, flags, numberOf(item.value(QLatin1String("Settings")).toObject(), "delay", 1000));
        return;
    }
    if (!uuid.isEmpty() && m_hooks.isPluginItem(uuid)) {
        m_hooks.sendPluginEvent(item, position, true);
        // The keyUp follows a stop at once, so the plugin never sees a key left down.
        wait(lock, flags, itemWait);
        m_hooks.sendPluginEvent(item, position, false);
        return;
    }
    if (isSuperHotkey(uuid) && snapshot.deviceOpen && m_hooks.pressedByDevice(item)) {
        // The device holds the keys 50 ms; the release ends the item without its wait.
        m_hooks.sendDeviceKeys(item, true);
        wait(lock, flags, 50);
        m_hooks.sendDeviceKeys(item, false);
        return;
    }
    if (!uuid.isEmpty())
        m_hooks.runItem(item, position);
    // An item without an identifier runs nothing yet still takes its wait, 1 ms unless "Delay1"
    // says otherwise.
    wait(lock, flags, itemWait);
}
