#include "mcpjson.h"

std::string McpJsonText::dump(const McpJson &value)
{
    return value.dump(-1, ' ', false, McpJson::error_handler_t::replace);
}

McpJson McpJsonText::parse(const std::string &text)
{
    return McpJson::parse(text, nullptr, false);
}
