#pragma once

#include <atomic>

// Holds the back end of one kind: a stand-in a test put in place, else the machine's own, made on
// first use and kept for the process.
template <typename Interface, typename Machine>
class BackendSlot
{
public:
    static Interface &get()
    {
        if (Interface *backend = s_override.load())
            return *backend;
        static Machine machine;
        return machine;
    }

    static void set(Interface *backend) { s_override.store(backend); }

private:
    static inline std::atomic<Interface *> s_override{nullptr};
};
