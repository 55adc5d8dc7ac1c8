#include "mcpserverwiring.h"

#include "mcpaccesstoken.h"
#include "mcpserver.h"
#include "mcpsettingrow.h"
#include "mcpsettings.h"

McpServerWiring::McpServerWiring(McpSettingRow *row, QObject *parent)
    : QObject(parent)
    , m_row(row)
{
    const bool on = McpSettings::enabled();
    if (m_row) {
        m_row->setSwitchedOn(on);
        connect(m_row, &McpSettingRow::sigEnabledChanged, this, &McpServerWiring::onEnabledChanged);
        connect(m_row, &McpSettingRow::sigRenewTokenRequested, this, &McpServerWiring::renewToken);
    }
    if (on)
        start();
}

McpServerWiring::~McpServerWiring() = default;

mcpServer *McpServerWiring::server() const
{
    return m_server.get();
}

void McpServerWiring::start()
{
    if (m_server)
        return;
    const McpAccessToken token = McpAccessToken::load();
    m_server = std::make_unique<mcpServer>(token.text(), McpSettings::port());
    if (!m_row)
        return;
    if (!m_server->isListening()) {
        m_row->showFailure(m_server->listenError());
        return;
    }
    m_row->showListening(m_server->address());
    m_row->setToken(token.text(), token.isKept());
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
    if (m_row)
        m_row->setToken(token.text(), token.isKept());
}
