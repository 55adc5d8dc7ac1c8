#pragma once

#include "mcpjson.h"

#include <functional>
#include <string>

// What a tool call answers: its content items, or the reason its arguments are refused.
struct McpToolResult
{
    McpJson content = McpJson::array();
    bool isError = false;
    // Not empty: the call is answered with the protocol error -32602 and this message.
    std::string invalidParams;

    // One text content item, {"type":"text","text":text}.
    static McpToolResult text(const std::string &text, bool isError = false);
    static McpToolResult refuse(const std::string &message);
};

// A tool's handler: the call's arguments (null when the call names none) and the session it came on.
using McpToolHandler = std::function<McpToolResult(const McpJson &arguments, const std::string &sessionId)>;

// One tool as tools/list describes it.
struct McpTool
{
    std::string name;
    std::string description;
    McpJson inputSchema;

    McpJson describe() const;
};

// Builds a tool's description and its input schema, one parameter at a time.
class McpToolBuilder
{
public:
    explicit McpToolBuilder(std::string name);
    McpToolBuilder &withDescription(std::string description);
    McpToolBuilder &withStringParam(const std::string &name, const std::string &description, bool required = true);
    McpTool build() const;

private:
    McpTool m_tool;
};
