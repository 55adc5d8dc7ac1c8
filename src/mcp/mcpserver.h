#pragma once

#include <QObject>
#include <QString>

#include <memory>

class McpGuiBridge;
class McpHttpServer;
class McpProtocol;

// The MCP server that lets an AI assistant on this computer list and run the current device's
// actions: created on the GUI thread, it serves on 127.0.0.1 at once on threads of its own, answers
// only clients holding the token, and stops in its destructor.
class mcpServer : public QObject
{
    Q_OBJECT
public:
    mcpServer(const QString &token, quint16 port, QObject *parent = nullptr);
    ~mcpServer() override;

    // What this server answers with: its name, capabilities, instructions and tools, whose work
    // reaches the program through bridge.
    static void describe(McpProtocol &protocol, McpGuiBridge &bridge);

    bool isListening() const;
    // Why the port could not be bound; empty while listening.
    QString listenError() const;
    // The base address clients connect to.
    QString address() const;
    void setToken(const QString &token);

private:
    const quint16 m_port;
    std::unique_ptr<McpProtocol> m_protocol;
    std::unique_ptr<McpGuiBridge> m_bridge;
    std::unique_ptr<McpHttpServer> m_server;
};
