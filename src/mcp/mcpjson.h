#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The JSON type of the MCP server: members keep the order they were added in.
using McpJson = nlohmann::ordered_json;

namespace McpJsonText {
// The JSON text of a value, compact; ill-formed UTF-8 is replaced, never thrown on.
std::string dump(const McpJson &value);
// The value of a JSON text; a discarded value when the text is not JSON.
McpJson parse(std::string_view text);
}
