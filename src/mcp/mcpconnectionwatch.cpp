/*
 * Counts and times connections from beside the server's own threads. A connection enters the map
 * with admit, which may first shut an older one; awaitRequest and requestRead then start and stop
 * its deadline, and the thread in run shuts what is overdue. One mutex guards the map and the
 * counters. Shutting only ends the traffic: entry and descriptor stay until forget, which every
 * admitted handle needs once.
 */
#include "mcpconnectionwatch.h"

#include "mcplog.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Connections closed for newer ones are counted in one log line at most this often.
constexpr std::chrono::seconds displacedLogInterval{1};
}

// The thread starts inside the initializer list and uses the mutex and the map at once, so
// m_thread has to stay the last member declared.
McpConnectionWatch::McpConnectionWatch(std::chrono::milliseconds deadline, int maxConnections, int maxConnectionsPerPeer)
    : m_deadline(deadline)
    , m_maxConnections(maxConnections)
    , m_maxConnectionsPerPeer(maxConnectionsPerPeer)
    , m_thread([this] { run(); })
{
}

McpConnectionWatch::~McpConnectionWatch()
{
    {
        // Set under the mutex, so that the wake cannot fall between run's test of the flag and its
        // wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

int McpConnectionWatch::admit(int socket, const std::string &peer)
{
    const int handle = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counted before the new connection is entered, so it cannot be chosen as the one to go.
    const bool room = makeRoom(peer);
    Connection &connection = m_connections[handle];
    connection = Connection{peer, ++m_accepted, false, false, false, {}};
    // A connection without a place is entered all the same: forget later closes its descriptor
    // like any other.
    if (!room)
        close(handle, connection, "every place is held by a client with the token");
    return handle;
}

bool McpConnectionWatch::makeRoom(const std::string &peer)
{
    // Each pass shuts at most one connection and counts again without it, until both caps have a
    // place free.
    for (;;) {
        int all = 0;
        int fromPeer = 0;
        for (const auto &[handle, connection] : m_connections) {
            if (connection.closing)
                continue;
            ++all;
            fromPeer += connection.peer == peer ? 1 : 0;
        }
        const bool peerFull = fromPeer >= m_maxConnectionsPerPeer;
        if (!peerFull && all < m_maxConnections)
            return true;
        // The oldest without the token: from the same peer when that peer's places are full.
        auto oldest = m_connections.end();
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            const Connection &connection = it->second;
            // With 2 places a peer and both taken, that peer's oldest connection without the token
            // goes, even if another peer has an older one. When only the total is full, the oldest
            // of any peer goes.
            if (connection.closing || connection.showedToken || (peerFull && connection.peer != peer))
                continue;
            if (oldest == m_connections.end() || connection.order < oldest->second.order)
                oldest = it;
        }
        if (oldest == m_connections.end())
            return false;
        close(oldest->first, oldest->second, nullptr);
        ++m_displaced;
        const Clock::time_point now = Clock::now();
        if (now - m_displacedLogged >= displacedLogInterval) {
            qCInfo(lcMcp) << "MCP:" << m_displaced << "connection(s) without the token closed for newer ones";
            m_displaced = 0;
            m_displacedLogged = now;
        }
    }
}

void McpConnectionWatch::close(int handle, Connection &connection, const char *why)
{
    ::shutdown(handle, SHUT_RDWR);
    connection.closing = true;
    connection.awaiting = false;
    if (why)
        qCInfo(lcMcp) << "MCP connection closed:" << why;
}

void McpConnectionWatch::awaitRequest(int handle)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_connections.find(handle);
        // A handle of -1 is not in the map and ends here too. A closing connection gets no new
        // deadline, or run would shut it again.
        if (found == m_connections.end() || found->second.closing)
            return;
        found->second.awaiting = true;
        found->second.due = Clock::now() + m_deadline;
    }
    m_wake.notify_all();
}

void McpConnectionWatch::requestRead(int handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_connections.find(handle);
    if (found != m_connections.end())
        found->second.awaiting = false;
}

void McpConnectionWatch::showedToken(int handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_connections.find(handle);
    if (found != m_connections.end())
        found->second.showedToken = true;
}

void McpConnectionWatch::forget(int handle)
{
    if (handle < 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Erased before the descriptor is closed: from then on the system may give the same number to
    // another connection.
    m_connections.erase(handle);
    ::close(handle);
}

void McpConnectionWatch::run()
{
    const std::string late = "no complete request within " + std::to_string(m_deadline.count()) + " ms";
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        // Sleeps until the earliest due time: with a 10 s deadline and one request due in 3 s, for
        // 3 s. With none awaited it sleeps a whole deadline, unless awaitRequest wakes it.
        Clock::time_point next = now + m_deadline;
        for (auto &[handle, connection] : m_connections) {
            if (!connection.awaiting)
                continue;
            if (connection.due > now)
                next = std::min(next, connection.due);
            else
                close(handle, connection, late.c_str());
        }
        m_wake.wait_until(lock, next);
    }
}
