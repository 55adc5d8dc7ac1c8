#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Keeps the MCP server's connections in bounds. A request, head and body, must be read within the
// deadline from the connection's accept or from its previous answer, or the connection is closed.
// Past the caps, in all or from one address, a new connection takes the place of the oldest one
// that has not shown the token; when every one has, the new one is closed. Holds its own descriptor
// of each socket, so it never shuts a socket that was closed and its number reused.
class McpConnectionWatch
{
public:
    McpConnectionWatch(std::chrono::milliseconds deadline, int maxConnections, int maxConnectionsPerPeer);
    ~McpConnectionWatch();

    // A connection was accepted from the peer address: the handle the other calls take, -1 when
    // the socket cannot be watched (it is then served without a deadline or a place).
    int admit(int socket, const std::string &peer);
    // A request is awaited on the connection from now.
    void awaitRequest(int handle);
    // The request was read whole: no deadline until the next one is awaited.
    void requestRead(int handle);
    // A request on the connection carried the token: it keeps its place.
    void showedToken(int handle);
    // The connection ended: no longer watched.
    void forget(int handle);

private:
    using Clock = std::chrono::steady_clock;
    struct Connection
    {
        std::string peer;
        std::uint64_t order = 0;
        bool showedToken = false;
        // Shut by this watch; its server thread closes it soon.
        bool closing = false;
        bool awaiting = false;
        Clock::time_point due;
    };
    // Shuts the connection down (the server's thread of it sees the end and closes it).
    void close(int handle, Connection &connection, const char *why);
    // Makes room for a connection from the peer; false when every place is held by the token.
    bool makeRoom(const std::string &peer);
    void run();

    const std::chrono::milliseconds m_deadline;
    const int m_maxConnections;
    const int m_maxConnectionsPerPeer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<int, Connection> m_connections;
    std::uint64_t m_accepted = 0;
    // Connections closed for newer ones since the last log line, and when it was written.
    int m_displaced = 0;
    Clock::time_point m_displacedLogged;
    bool m_stopping = false;
    std::thread m_thread;
};
