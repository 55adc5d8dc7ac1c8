/*
 * Times the arrival of request heads with one thread over a map of due times. awaitHead enters a
 * handle, headArrived takes it out, and run shuts the sockets still there when their time has
 * come. The map holds only awaited heads, so the descriptor from watch stays open, whatever
 * becomes of its entry, until forget closes it.
 */
#include "mcpheaddeadline.h"

#include "mcplog.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

McpHeadDeadline::McpHeadDeadline(std::chrono::milliseconds deadline)
    : m_deadline(deadline)
    , m_thread([this] { run(); })
{
}

McpHeadDeadline::~McpHeadDeadline()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

int McpHeadDeadline::watch(int socket)
{
    return ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
}

void McpHeadDeadline::awaitHead(int handle)
{
    if (handle < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Awaiting again on the same handle replaces its due time.
        m_awaited[handle] = Clock::now() + m_deadline;
    }
    m_wake.notify_all();
}

void McpHeadDeadline::headArrived(int handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_awaited.erase(handle);
}

void McpHeadDeadline::forget(int handle)
{
    if (handle < 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken out before the close, after which the number may belong to another socket.
    m_awaited.erase(handle);
    ::close(handle);
}

void McpHeadDeadline::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + m_deadline;
        for (auto awaited = m_awaited.begin(); awaited != m_awaited.end();) {
            if (awaited->second > now) {
                next = std::min(next, awaited->second);
                ++awaited;
                continue;
            }
            // The server's thread of the connection sees the end and closes it.
            ::shutdown(awaited->first, SHUT_RDWR);
            qCInfo(lcMcp) << "MCP connection closed: no complete request head within" << m_deadline.count() << "ms";
            // Taken out once shut, so the next pass does not shut it again; erase gives the entry
            // to go on with.
            awaited = m_awaited.erase(awaited);
        }
        m_wake.wait_until(lock, next);
    }
}
