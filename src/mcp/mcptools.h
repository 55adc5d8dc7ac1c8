#pragma once

#include "mcptool.h"

#include <string>

class McpGuiBridge;

// The MCP tools over the current device: "get_orvane_tool" lists the context and current title of
// every action on every page of the device's profiles; "use_orvane_tool" runs the action with a
// given context on the device's view's transfer key. Both run on the server's threads and reach
// the program's objects only through the bridge.
namespace McpTools {
McpTool getTool();
McpTool useTool();
}

McpToolResult get_orvane_handler(McpGuiBridge &bridge, const McpJson &arguments, const std::string &sessionId);
McpToolResult use_orvane_handler(McpGuiBridge &bridge, const McpJson &arguments, const std::string &sessionId);
