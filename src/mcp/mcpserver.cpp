/*
 * Builds the MCP server out of the protocol core, the bridge to the GUI thread and the HTTP
 * listener, and ties them to one QObject. Construction registers the tools, sets the token and
 * then starts listening; a failed start leaves the object alive, with the reason in listenError().
 * Tool calls arrive through the protocol and go to handlers that are given the bridge.
 */
#include "mcpserver.h"

#include "mcpguibridge.h"
#include "mcphttpserver.h"
#include "mcplog.h"
#include "mcpprotocol.h"
#include "mcptools.h"

namespace {
// How long a call waits for one step on the GUI thread.
constexpr std::chrono::milliseconds guiTimeout{5000};
const char instructions[] =
    "Orvane drives the user's key-pad. get_orvane_tool lists the actions of the current device's profiles "
    "as [{\"context\",\"describe\"}] (describe is the key's title); use_orvane_tool runs the action whose "
    "context it is given on that device.";
}

mcpServer::mcpServer(const QString &token, quint16 port, QObject *parent)
    : QObject(parent)
    , m_port(port)
    , m_protocol(std::make_unique<McpProtocol>("MCP Server", "0.0.1"))
    , m_bridge(std::make_unique<McpGuiBridge>(this, guiTimeout))
{
    // Must come before start(), because connection threads read the protocol's members without a
    // lock.
    describe(*m_protocol, *m_bridge);

    McpHttpOptions options;
    options.port = port;
    m_server = std::make_unique<McpHttpServer>(*m_protocol, options);
    m_server->setToken(token.toStdString());
    if (m_server->start())
        qCInfo(lcMcp) << "MCP server listening on" << address();
    else
        qCWarning(lcMcp).noquote() << "MCP server:" << listenError();
}

void mcpServer::describe(McpProtocol &protocol, McpGuiBridge &bridge)
{
    // Replaces the name and version the constructor gave the protocol.
    protocol.setServerInfo("ExampleServer", "1.0.0");
    protocol.setCapabilities(McpJson{{"tools", McpJson::object()}});
    protocol.setInstructions(instructions);
    // The handlers keep this bare pointer inside the protocol, so the bridge must live for as long
    // as calls can arrive.
    McpGuiBridge *gui = &bridge;
    protocol.registerTool(McpTools::useTool(), [gui](const McpJson &arguments, const std::string &session) {
        qCDebug(lcMcp) << "Tool call use_orvane";
        return use_orvane_handler(*gui, arguments, session);
    });
    protocol.registerTool(McpTools::getTool(), [gui](const McpJson &arguments, const std::string &session) {
        qCDebug(lcMcp) << "Tool call get_orvane";
        return get_orvane_handler(*gui, arguments, session);
    });
}

mcpServer::~mcpServer()
{
    // Calls waiting on this thread give up first, then the threads are joined.
    m_bridge->shutdown();
    m_server->stop();
    qCInfo(lcMcp) << "MCP server stopped";
}

bool mcpServer::isListening() const
{
    return m_server->isListening();
}

QString mcpServer::listenError() const
{
    return QString::fromStdString(m_server->errorString());
}

QString mcpServer::address() const
{
    // Gives the requested port whether or not listening succeeded; the host matches the default in
    // McpHttpOptions, which the constructor leaves unchanged.
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void mcpServer::setToken(const QString &token)
{
    m_server->setToken(token.toStdString());
}
