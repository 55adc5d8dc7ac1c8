/*
 * Fixes the nlohmann options for both directions, so neither throws on malformed text.
 */
#include "mcpjson.h"

std::string McpJsonText::dump(const McpJson &value)
{
    return value.dump(-1, ' ', false, McpJson::error_handler_t::replace);
}

McpJson McpJsonText::parse(std::string_view text)
{
    return McpJson::parse(text, nullptr, false);
}
