#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// The sessions of the MCP server: those of the Streamable HTTP transport (an id) and the event
// streams of the SSE transport (an id and the events waiting to be sent). Used from the server's
// threads at once; shutdown() wakes every stream's wait.
class McpSessions
{
public:
    enum class Next { Event, Idle, Closed };
    using Clock = std::chrono::steady_clock;

    // At most maxSessions Streamable HTTP sessions live at once; one unused for idleLimit ends.
    McpSessions(int maxStreams, int maxSessions, std::chrono::milliseconds idleLimit);

    // A new Streamable HTTP session; its id. With maxSessions live, the one idle longest ends
    // first, preferring one never used since it opened.
    std::string open(Clock::time_point now = Clock::now());
    // Whether the session lives; it counts as used now.
    bool use(const std::string &id, Clock::time_point now = Clock::now());
    // False when there was no such session.
    bool close(const std::string &id);
    int sessionCount() const;

    // A new event stream; nothing when maxStreams are open or the table is shut down.
    std::optional<std::string> openStream();
    bool hasStream(const std::string &id) const;
    // Queues a complete event for the stream; false when there is no such stream.
    bool post(const std::string &id, std::string event);
    // Waits up to timeout for the stream's next event: Event with it, Idle when none came, Closed
    // when the stream or the table is gone.
    Next next(const std::string &id, std::string &event, std::chrono::milliseconds timeout);
    void closeStream(const std::string &id);
    int streamCount() const;

    void shutdown();

private:
    struct Session
    {
        Clock::time_point used;
        bool usedSinceOpen = false;
    };
    void dropExpired(Clock::time_point now);

    const int m_maxStreams;
    const int m_maxSessions;
    const std::chrono::milliseconds m_idleLimit;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Session> m_sessions;
    std::map<std::string, std::deque<std::string>> m_streams;
    bool m_shutDown = false;
};
