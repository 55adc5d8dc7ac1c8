#include "mcpsessions.h"

#include "mcprandom.h"

namespace {
constexpr int sessionIdBytes = 16;
}

McpSessions::McpSessions(int maxStreams)
    : m_maxStreams(maxStreams)
{
}

std::string McpSessions::open()
{
    std::string id = McpRandom::hex(sessionIdBytes);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions.insert(id);
    return id;
}

bool McpSessions::contains(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions.count(id) > 0;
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
