#include "mcptool.h"

McpToolResult McpToolResult::text(const std::string &text, bool isError)
{
    McpToolResult result;
    result.content.push_back(McpJson{{"type", "text"}, {"text", text}});
    result.isError = isError;
    return result;
}

McpToolResult McpToolResult::refuse(const std::string &message)
{
    McpToolResult result;
    result.invalidParams = message;
    return result;
}

McpJson McpTool::describe() const
{
    return McpJson{{"name", name}, {"description", description}, {"inputSchema", inputSchema}};
}

McpToolBuilder::McpToolBuilder(std::string name)
{
    m_tool.name = std::move(name);
    m_tool.inputSchema = McpJson{{"type", "object"}, {"properties", McpJson::object()}};
}

McpToolBuilder &McpToolBuilder::withDescription(std::string description)
{
    m_tool.description = std::move(description);
    return *this;
}

McpToolBuilder &McpToolBuilder::withStringParam(const std::string &name, const std::string &description,
                                                bool required)
{
    m_tool.inputSchema["properties"][name] = McpJson{{"type", "string"}, {"description", description}};
    if (required)
        m_tool.inputSchema["required"].push_back(name);
    return *this;
}

McpTool McpToolBuilder::build() const
{
    return m_tool;
}
