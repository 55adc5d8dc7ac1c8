#pragma once

#include "mcpsettingrow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class mcpServer;

// The MCP server's owner: creates it while "MCP/Enabled" is on (at start and when the settings row is
// switched on), destroys it when switched off and with itself, and shows in the row the address,
// the token (renewed from the row) and a start that failed: a port another program holds with a
// free one, which the row can make the server's port. The token comes from the secret store without
// waiting on it: a store that does not answer in time gives a token for this run only.
class McpServerWiring : public QObject
{
    Q_OBJECT
public:
    // The row may be null (no settings window yet): the server runs without it.
    McpServerWiring(McpSettingRow *row, QObject *parent);
    ~McpServerWiring() override;

    mcpServer *server() const;
    // The settings row from now on: it shows the switch and the running server's state.
    void setRow(McpSettingRow *row);

private:
    void start();
    void listen(const QString &token, McpSettingRow::TokenKeeping keeping);
    // Stores the token; the row learns whether it was kept.
    void keep(const QString &token);
    void stop();
    void onEnabledChanged(bool on);
    void renewToken();
    // Makes the port "MCP/Port" and starts the server on it again.
    void usePort(quint16 port);
    // The running server's address and token, its failure, or the wait for its token, in the row.
    void showServer();

    QPointer<McpSettingRow> m_row;
    std::unique_ptr<mcpServer> m_server;
    QString m_token;
    McpSettingRow::TokenKeeping m_keeping = McpSettingRow::TokenKeeping::NotKept;
    // Runs while the secret store is asked for the token, and while it is asked to keep a new one.
    QTimer m_keyringPatience;
    QTimer m_keepPatience;
    // Counts starts, so that the answer to an earlier one is not taken.
    quint64 m_attempt = 0;
};
