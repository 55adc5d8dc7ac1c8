#pragma once

#include <QString>

#include <functional>

// Where the background parts' short notices go (the main window's sliding notice registers itself
// at start-up); nothing is shown until one is registered. Any thread may ask; the sink only hands
// the notice on (it runs under a lock).
class BackgroundNotice
{
public:
    using Sink = std::function<void(const QString &text, int timeoutMs)>;
    static void setSink(Sink sink);
    static void show(const QString &text, int timeoutMs);
};
