/*
 * Spaces a thread's hand-overs through a thread-local pointer to its pacer, which nested scopes
 * set and restore.
 */
#include "handoverpacer.h"

#include <thread>

namespace {
thread_local HandOverPacer *current = nullptr;
}

HandOverPacer::HandOverPacer(std::chrono::microseconds period)
    : m_period(period)
{
}

void HandOverPacer::wait()
{
    if (m_last)
        std::this_thread::sleep_until(*m_last + m_period);
    // Taken after the sleep, so a late hand-over shifts the next one instead of letting it catch
    // up in a burst.
    m_last = std::chrono::steady_clock::now();
}

HandOverPacer::Scope::Scope(HandOverPacer *pacer)
    : m_outer(current)
{
    current = pacer;
}

HandOverPacer::Scope::~Scope() { current = m_outer; }

void HandOverPacer::paceHere()
{
    if (current)
        current->wait();
}
