#include "mcpsessions.h"

#include "mcprandom.h"

#include <algorithm>

namespace {
constexpr int sessionIdBytes = 16;
}

McpSessions::McpSessions(int maxStreams, int maxSessions, std::chrono::milliseconds idleLimit)
    : m_maxStreams(maxStreams)
    , m_maxSessions(std::max(1, maxSessions))
    , m_idleLimit(idleLimit)
{
}

std::string McpSessions::open(Clock::time_point now)
{
    std::string id = McpRandom::hex(sessionIdBytes);
    std::lock_guard<std::mutex> lock(m_mutex);
    dropExpired(now);
    if (int(m_sessions.size()) >= m_maxSessions) {
        const auto idlest = std::min_element(m_sessions.begin(), m_sessions.end(), [](const auto &a, const auto &b) {
            if (a.second.usedSinceOpen != b.second.usedSinceOpen)
                return !a.second.usedSinceOpen;
            return a.second.used < b.second.used;
        });
        m_sessions.erase(idlest);
    }
    m_sessions[id] = Session{now, false};
    return id;
}

bool McpSessions::use(const std::string &id, Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto session = m_sessions.find(id);
    if (session == m_sessions.end())
        return false;
    if (now - session->second.used > m_idleLimit) {
        m_sessions.erase(session);
        return false;
    }
    session->second = Session{now, true};
    return true;
}

int McpSessions::sessionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_sessions.size());
}

void McpSessions::dropExpired(Clock::time_point now)
{
    for (auto session = m_sessions.begin(); session != m_sessions.end();) {
        if (now - session->second.used > m_idleLimit)
            session = m_sessions.erase(session);
        else
            ++session;
    }
}

bool McpSessions::close(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions.erase(id) > 0;
}

std::optional<std::string> McpSessions::openStream()
{
    std::string id = McpRandom::hex(sessionIdBytes);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_shutDown || int(m_streams.size()) >= m_maxStreams)
        return std::nullopt;
    m_streams[id];
    return id;
}

bool McpSessions::hasStream(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_streams.count(id) > 0;
}

bool McpSessions::post(const std::string &id, std::string event)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto stream = m_streams.find(id);
        if (stream == m_streams.end())
            return false;
        stream->second.push_back(std::move(event));
    }
    m_wake.notify_all();
    return true;
}

McpSessions::Next McpSessions::next(const std::string &id, std::string &event, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto ready = [&] {
        const auto stream = m_streams.find(id);
        return m_shutDown || stream == m_streams.end() || !stream->second.empty();
    };
    m_wake.wait_for(lock, timeout, ready);
    const auto stream = m_streams.find(id);
    if (m_shutDown || stream == m_streams.end())
        return Next::Closed;
    if (stream->second.empty())
        return Next::Idle;
    event = std::move(stream->second.front());
    stream->second.pop_front();
    return Next::Event;
}

void McpSessions::closeStream(const std::string &id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_streams.erase(id);
    }
    m_wake.notify_all();
}

int McpSessions::streamCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_streams.size());
}

void McpSessions::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shutDown = true;
    }
    m_wake.notify_all();
}
