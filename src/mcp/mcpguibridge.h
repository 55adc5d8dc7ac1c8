#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Hands work from the MCP server's threads to the GUI thread and waits for its result, for a
// limited time. shutdown() wakes every wait at once, so the GUI thread can stop the server while
// calls wait on it.
class McpGuiBridge
{
public:
    // guiObject lives on the GUI thread and outlives every call.
    McpGuiBridge(QObject *guiObject, std::chrono::milliseconds timeout);

    // The work's result; nothing when it did not run in time or the bridge was shut down. Work not
    // yet started by then never runs.
    template <typename Result>
    std::optional<Result> call(std::function<Result()> work);
    // Waits for the time to pass; false when the bridge was shut down meanwhile.
    bool pause(std::chrono::milliseconds time);
    // One caller at a time holds the turn; false when the bridge was shut down while waiting for it.
    bool takeTurn();
    void endTurn();

    void shutdown();
    bool isShutDown() const;

private:
    struct Core
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool shutDown = false;
        bool turnTaken = false;
    };
    template <typename Result>
    struct Job
    {
        bool started = false;
        bool done = false;
        bool cancelled = false;
        std::optional<Result> result;
    };

    QObject *m_guiObject;
    const std::chrono::milliseconds m_timeout;
    std::shared_ptr<Core> m_core;
};

template <typename Result>
std::optional<Result> McpGuiBridge::call(std::function<Result()> work)
{
    if (QThread::currentThread() == m_guiObject->thread())
        return work();
    const std::shared_ptr<Core> core = m_core;
    const auto job = std::make_shared<Job<Result>>();
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        if (core->shutDown)
            return std::nullopt;
    }
    QMetaObject::invokeMethod(
        m_guiObject,
        [core, job, work = std::move(work)] {
            {
                std::lock_guard<std::mutex> lock(core->mutex);
                if (job->cancelled || core->shutDown)
                    return;
                job->started = true;
            }
            Result result = work();
            {
                std::lock_guard<std::mutex> lock(core->mutex);
                job->result = std::move(result);
                job->done = true;
            }
            core->wake.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(core->mutex);
    core->wake.wait_for(lock, m_timeout, [&] { return job->done || core->shutDown; });
    if (!job->done) {
        job->cancelled = true;
        return std::nullopt;
    }
    return std::move(job->result);
}
