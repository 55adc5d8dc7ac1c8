#pragma once

#include "mcpjson.h"
#include "mcptool.h"

#include <optional>
#include <string>
#include <vector>

// The answer to one message: the HTTP status it goes with and the JSON-RPC reply, if any.
struct McpReply
{
    // 200 with a reply, 202 without one (a notification or a client's response), 400 for a
    // message that is not a JSON-RPC request.
    int status = 200;
    std::optional<McpJson> body;
    // The message was an initialize request that was answered: a session begins with it.
    bool initialized = false;
};

// The JSON-RPC 2.0 side of the MCP server, free of any transport: initialize, ping, tools/list
// and tools/call over the registered tools. Answers every message, never throws.
class McpProtocol
{
public:
    // The protocol versions answered as asked, newest first.
    static const std::vector<std::string> &supportedVersions();
    static bool isSupportedVersion(const std::string &version);
    // Whether the message is a request with the method "initialize".
    static bool isInitializeRequest(const McpJson &message);

    McpProtocol(std::string name, std::string version);
    void setServerInfo(std::string name, std::string version);
    void setCapabilities(McpJson capabilities);
    void setInstructions(std::string instructions);
    // A tool of the same name is replaced.
    void registerTool(McpTool tool, McpToolHandler handler);

    // Arrays and objects a message may nest, the message itself counting as one.
    static constexpr int maxNesting = 64;

    // The reply to one parsed HTTP body (a discarded value when it was not JSON).
    McpReply answer(const McpJson &message, const std::string &sessionId) const;

private:
    struct Entry
    {
        McpTool tool;
        McpToolHandler handler;
    };

    McpJson initializeResult(const McpJson &params) const;
    McpJson toolsList() const;
    McpReply callTool(const McpJson &id, const McpJson &params, const std::string &sessionId) const;

    std::string m_name;
    std::string m_version;
    McpJson m_capabilities = McpJson::object();
    std::string m_instructions;
    std::vector<Entry> m_tools;
};

// JSON-RPC error codes the server answers with.
namespace McpError {
constexpr int parseError = -32700;
constexpr int invalidRequest = -32600;
constexpr int methodNotFound = -32601;
constexpr int invalidParams = -32602;
// Refusals of the transport (session, access, size), as the MCP reference servers send them.
constexpr int serverError = -32000;
// {"jsonrpc":"2.0","id":id,"error":{"code":code,"message":message}}
McpJson reply(const McpJson &id, int code, const std::string &message);
}
