#include "mcpserverwiring.h"

#include "mcpaccesstoken.h"
#include "mcpserver.h"
#include "mcpsettingrow.h"
#include "mcpsettings.h"

McpServerWiring::McpServerWiring(McpSettingRow *row, QObject *parent)
    : QObject(parent)
{
    if (McpSettings::enabled())
        start();
    setRow(row);
}

McpServerWiring::~McpServerWiring() = default;

mcpServer *McpServerWiring::server() const
{
    return m_server.get();
}

void McpServerWiring::setRow(McpSettingRow *row)
{
    m_row = row;
    if (!m_row)
        return;
    m_row->setSwitchedOn(McpSettings::enabled());
    connect(m_row, &McpSettingRow::sigEnabledChanged, this, &McpServerWiring::onEnabledChanged);
    connect(m_row, &McpSettingRow::sigRenewTokenRequested, this, &McpServerWiring::renewToken);
    showServer();
}

void McpServerWiring::start()
{
    if (m_server)
        return;
    const McpAccessToken token = McpAccessToken::load();
    m_server = std::make_unique<mcpServer>(token.text(), McpSettings::port());
    m_token = token.text();
    m_tokenKept = token.isKept();
    showServer();
}

void McpServerWiring::showServer()
{
    if (!m_row || !m_server)
        return;
    if (!m_server->isListening()) {
        m_row->showFailure(m_server->listenError());
        return;
    }
    m_row->showListening(m_server->address());
    m_row->setToken(m_token, m_tokenKept);
}

void McpServerWiring::stop()
{
    m_server.reset();
    if (m_row)
        m_row->showOff();
}

void McpServerWiring::onEnabledChanged(bool on)
{
    McpSettings::setEnabled(on);
    if (on)
        start();
    else
        stop();
}

void McpServerWiring::renewToken()
{
    if (!m_server)
        return;
    const McpAccessToken token = McpAccessToken::renew();
    m_server->setToken(token.text());
    m_token = token.text();
    m_tokenKept = token.isKept();
    if (m_row)
        m_row->setToken(token.text(), token.isKept());
}
