/*
 * Holds the waiting side of the bridge: a pause, a turn for one caller at a time, and the shutdown
 * that ends both. All waits share one condition variable, so each tests its own condition again
 * after a wake, and wakes go to every waiter.
 */
#include "mcpguibridge.h"

McpGuiBridge::McpGuiBridge(QObject *guiObject, std::chrono::milliseconds timeout)
    : m_guiObject(guiObject)
    , m_timeout(timeout)
    , m_core(std::make_shared<Core>())
{
}

bool McpGuiBridge::pause(std::chrono::milliseconds time)
{
    // The end of somebody's turn wakes this wait as well, but only shutdown cuts it short.
    std::unique_lock<std::mutex> lock(m_core->mutex);
    return !m_core->wake.wait_for(lock, time, [&] { return m_core->shutDown; });
}

bool McpGuiBridge::takeTurn()
{
    std::unique_lock<std::mutex> lock(m_core->mutex);
    m_core->wake.wait(lock, [&] { return !m_core->turnTaken || m_core->shutDown; });
    if (m_core->shutDown)
        return false;
    m_core->turnTaken = true;
    return true;
}

void McpGuiBridge::endTurn()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->turnTaken = false;
    }
    m_core->wake.notify_all();
}

void McpGuiBridge::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->shutDown = true;
    }
    m_core->wake.notify_all();
}

bool McpGuiBridge::isShutDown() const
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->shutDown;
}
