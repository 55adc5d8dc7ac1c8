#pragma once

#include <functional>

namespace OneShotThread {
// Runs the task on a thread of its own that deletes itself when done; nobody waits for it.
void run(std::function<void()> task);
}
