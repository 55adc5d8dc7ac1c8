/*
 * Turns one parsed JSON-RPC message into a reply and the HTTP status that goes with it. answer()
 * tests the message step by step, from its JSON and nesting to its params, and each failed test
 * returns at once, so later steps rely on what earlier ones proved. Names, capabilities,
 * instructions and tools are read without a lock, so they must be set before several threads call
 * answer(). A tool call runs its registered handler on the caller's thread, and the outcome is
 * wrapped as a JSON-RPC result or error.
 */
#include "mcpprotocol.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
McpJson resultReply(const McpJson &id, McpJson result)
{
    return McpJson{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

// The default 200 also serves JSON-RPC errors found in a well-formed request, such as an unknown
// method or tool; callers pass 400 when the message itself is refused.
McpReply withBody(McpJson body, int status = 200)
{
    McpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Null, booleans and structures are refused as ids; fractions pass, since is_number() takes
// floating-point values too.
bool isValidId(const McpJson &id)
{
    return id.is_string() || id.is_number();
}

// Whether arrays and objects nest more than limit deep; walks with a stack of its own, so no depth
// of the value reaches the thread's stack.
bool nestsDeeperThan(const McpJson &value, int limit)
{
    std::vector<std::pair<const McpJson *, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        // The message itself has depth 0, so with limit 64 a structure at depth 63 passes and one
        // at depth 64 is refused. With limit 1, [1] passes, but the inner array of [[1]] has depth
        // 1 and is refused.
        if (depth >= limit)
            return true;
        for (const McpJson &child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

// Held as a static so that a reference to it stays valid after the call; answer() binds params to
// it when the message has none.
const McpJson &emptyObject()
{
    static const McpJson empty = McpJson::object();
    return empty;
}

const McpJson &nullValue()
{
    static const McpJson none;
    return none;
}
}

McpJson McpError::reply(const McpJson &id, int code, const std::string &message)
{
    return McpJson{{"jsonrpc", "2.0"}, {"id", id}, {"error", McpJson{{"code", code}, {"message", message}}}};
}

const std::vector<std::string> &McpProtocol::supportedVersions()
{
    static const std::vector<std::string> versions{"2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};
    return versions;
}

bool McpProtocol::isSupportedVersion(const std::string &version)
{
    const std::vector<std::string> &versions = supportedVersions();
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

// A missing or invalid id makes this false, so an initialize notification does not count. The
// jsonrpc member and params are not looked at, so answer() may still refuse a message that passes
// here.
bool McpProtocol::isInitializeRequest(const McpJson &message)
{
    if (!message.is_object())
        return false;
    const auto method = message.find("method");
    const auto id = message.find("id");
    return method != message.end() && *method == "initialize" && id != message.end() && isValidId(*id);
}

McpProtocol::McpProtocol(std::string name, std::string version)
    : m_name(std::move(name))
    , m_version(std::move(version))
{
}

void McpProtocol::setServerInfo(std::string name, std::string version)
{
    m_name = std::move(name);
    m_version = std::move(version);
}

void McpProtocol::setCapabilities(McpJson capabilities)
{
    m_capabilities = std::move(capabilities);
}

void McpProtocol::setInstructions(std::string instructions)
{
    m_instructions = std::move(instructions);
}

void McpProtocol::registerTool(McpTool tool, McpToolHandler handler)
{
    // Replacing in place keeps the tool's position in the tools/list answer; a new name goes to
    // the end. The search must finish before tool is moved from, since it compares against
    // tool.name.
    const auto same = std::find_if(m_tools.begin(), m_tools.end(),
                                   [&](const Entry &entry) { return entry.tool.name == tool.name; });
    if (same != m_tools.end())
        *same = Entry{std::move(tool), std::move(handler)};
    else
        m_tools.push_back(Entry{std::move(tool), std::move(handler)});
}

McpReply McpProtocol::answer(const McpJson &message, const std::string &sessionId) const
{
    if (message.is_discarded())
        return withBody(McpError::reply(nullptr, McpError::parseError, "Parse error"), 400);
    // Refused before anything of it is copied or written out again.
    if (nestsDeeperThan(message, maxNesting))
        return withBody(McpError::reply(nullptr, McpError::invalidRequest, "Invalid Request: nested too deeply"), 400);
    if (message.is_array())
        return withBody(McpError::reply(nullptr, McpError::invalidRequest, "Invalid Request: batches are not supported"),
                        400);
    if (!message.is_object())
        return withBody(McpError::reply(nullptr, McpError::invalidRequest, "Invalid Request: not an object"), 400);

    const auto idMember = message.find("id");
    const bool hasId = idMember != message.end();
    if (hasId && !isValidId(*idMember))
        return withBody(McpError::reply(nullptr, McpError::invalidRequest, "Invalid Request: id"), 400);
    // Null when the message has no id, and the error replies below then carry that null.
    const McpJson id = hasId ? *idMember : McpJson(nullptr);
    const auto jsonrpc = message.find("jsonrpc");
    if (jsonrpc == message.end() || *jsonrpc != "2.0")
        return withBody(McpError::reply(id, McpError::invalidRequest, "Invalid Request: jsonrpc must be \"2.0\""), 400);

    const auto methodMember = message.find("method");
    if (methodMember == message.end()) {
        // A client's response to a request of ours: this server sends none, so it is taken and dropped.
        if (hasId && (message.contains("result") || message.contains("error")))
            return McpReply{202, std::nullopt, false};
        return withBody(McpError::reply(id, McpError::invalidRequest, "Invalid Request: no method"), 400);
    }
    if (!methodMember->is_string())
        return withBody(McpError::reply(id, McpError::invalidRequest, "Invalid Request: method"), 400);
    const auto paramsMember = message.find("params");
    const McpJson &params = paramsMember != message.end() ? *paramsMember : emptyObject();
    if (!params.is_object() && !params.is_array())
        return withBody(McpError::reply(id, McpError::invalidRequest, "Invalid Request: params"), 400);
    // Notifications (initialized, cancelled, ...) need nothing from this server.
    if (!hasId)
        return McpReply{202, std::nullopt, false};

    const std::string method = methodMember->get<std::string>();
    // Tested ahead of the object check on params, so an unknown method with array params gets
    // methodNotFound and not invalidParams.
    if (method != "ping" && method != "tools/list" && method != "tools/call" && method != "initialize")
        return withBody(McpError::reply(id, McpError::methodNotFound, "Method not found: " + method));
    if (!params.is_object())
        return withBody(McpError::reply(id, McpError::invalidParams, "Invalid params: not an object"));
    if (method == "ping")
        return withBody(resultReply(id, McpJson::object()));
    if (method == "tools/list")
        return withBody(resultReply(id, toolsList()));
    if (method == "tools/call")
        return callTool(id, params, sessionId);
    // Only initialize is left here, as the list of known methods above lets nothing else through;
    // a method added there needs its own branch before this line.
    McpReply reply = withBody(resultReply(id, initializeResult(params)));
    reply.initialized = true;
    return reply;
}

McpJson McpProtocol::initializeResult(const McpJson &params) const
{
    const auto asked = params.find("protocolVersion");
    // An unsupported, missing or non-string version gets the newest one instead of an error:
    // asking for "2024-11-05" returns it, asking for "2023-01-01" returns "2025-11-25".
    // is_string() must come first, because the conversion to std::string throws on other types.
    const std::string version = asked != params.end() && asked->is_string() && isSupportedVersion(*asked)
                                    ? asked->get<std::string>()
                                    : supportedVersions().front();
    McpJson result{{"protocolVersion", version},
                   {"capabilities", m_capabilities},
                   {"serverInfo", McpJson{{"name", m_name}, {"version", m_version}}}};
    if (!m_instructions.empty())
        result["instructions"] = m_instructions;
    return result;
}

McpJson McpProtocol::toolsList() const
{
    // Starts as an array so that having no registered tools gives [] and not null.
    McpJson tools = McpJson::array();
    for (const Entry &entry : m_tools)
        tools.push_back(entry.tool.describe());
    return McpJson{{"tools", tools}};
}

McpReply McpProtocol::callTool(const McpJson &id, const McpJson &params, const std::string &sessionId) const
{
    const auto name = params.find("name");
    if (name == params.end() || !name->is_string())
        return withBody(McpError::reply(id, McpError::invalidParams, "Invalid params: name"));
    const auto entry = std::find_if(m_tools.begin(), m_tools.end(),
                                    [&](const Entry &candidate) { return candidate.tool.name == *name; });
    if (entry == m_tools.end())
        return withBody(McpError::reply(id, McpError::invalidParams, "Unknown tool: " + name->get<std::string>()));
    const auto arguments = params.find("arguments");
    const McpToolResult result = entry->handler(arguments != params.end() ? *arguments : nullValue(), sessionId);
    // A non-empty invalidParams overrides any content and becomes a JSON-RPC error, whereas
    // isError stays inside a successful result, so the client receives it as the tool's own
    // output.
    if (!result.invalidParams.empty())
        return withBody(McpError::reply(id, McpError::invalidParams, result.invalidParams));
    McpJson content{{"content", result.content}};
    if (result.isError)
        content["isError"] = true;
    return withBody(resultReply(id, std::move(content)));
}
