#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// Closes the MCP server's connections whose request head does not arrive in time: a head is awaited
// from the connection's accept, and again from each answer sent on it, until it is complete. Holds
// its own descriptor of each socket, so it never shuts a socket that was closed and its number reused.
class McpHeadDeadline
{
public:
    explicit McpHeadDeadline(std::chrono::milliseconds deadline);
    ~McpHeadDeadline();

    // Starts watching the connection's socket; the handle the other calls take, -1 when the
    // socket cannot be watched (it is then served without a deadline).
    int watch(int socket);
    // A head is awaited on the connection from now.
    void awaitHead(int handle);
    // The head arrived: no deadline until the next one is awaited.
    void headArrived(int handle);
    // The connection ended: no longer watched.
    void forget(int handle);

private:
    using Clock = std::chrono::steady_clock;
    void run();

    const std::chrono::milliseconds m_deadline;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // The connections awaiting a head, by handle, with the time it must be complete by.
    std::map<int, Clock::time_point> m_awaited;
    bool m_stopping = false;
    std::thread m_thread;
};
