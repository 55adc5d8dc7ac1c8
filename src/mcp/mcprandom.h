#pragma once

#include <string>

namespace McpRandom {
// bytes bytes from the system's random source, as lower-case hex.
std::string hex(int bytes);
}
