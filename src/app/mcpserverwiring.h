#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class McpSettingRow;
class mcpServer;

// The MCP server's owner: creates it while "MCP/Enabled" is on (at start and when the settings row is
// switched on), destroys it when switched off and with itself, and shows in the row the address,
// the token (renewed from the row) and a start that failed.
class McpServerWiring : public QObject
{
    Q_OBJECT
public:
    McpServerWiring(McpSettingRow *row, QObject *parent);
    ~McpServerWiring() override;

    mcpServer *server() const;

private:
    void start();
    void stop();
    void onEnabledChanged(bool on);
    void renewToken();

    QPointer<McpSettingRow> m_row;
    std::unique_ptr<mcpServer> m_server;
};
