#pragma once

#include <chrono>
#include <optional>

// Keeps the video frames a thread hands to a device at least one frame period apart, timed where they
// are handed over: after their scaling and encoding, whose time varies from frame to frame, so the
// device receives them evenly. The thread that plays a video makes a pacer its own for the hand-overs
// it runs (a Scope); the code that hands a frame over waits on it (paceHere) without knowing who plays.
class HandOverPacer
{
public:
    explicit HandOverPacer(std::chrono::microseconds period);

    // Waits until a period has passed since the last hand-over, then counts this one as handed over.
    void wait();

    // The calling thread's pacer while the scope lives.
    class Scope
    {
    public:
        explicit Scope(HandOverPacer *pacer);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        HandOverPacer *m_outer;
    };

    // Waits on the calling thread's pacer; returns at once on a thread without one.
    static void paceHere();

private:
    std::chrono::steady_clock::duration m_period;
    std::optional<std::chrono::steady_clock::time_point> m_last;
};
