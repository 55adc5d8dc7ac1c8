#include "mcpserverwiring.h"

#include "mcpaccesstoken.h"
#include "mcpserver.h"
#include "mcpsettingrow.h"
#include "mcpsettings.h"

#include <QTcpServer>

namespace {
// How far past its own port the row looks for one to offer.
constexpr int portsTried = 100;

// Whether another program holds the loopback port.
bool isTaken(quint16 port)
{
    QTcpServer probe;
    return !probe.listen(QHostAddress::LocalHost, port) && probe.serverError() == QAbstractSocket::AddressInUseError;
}

// The first loopback port after the taken one that nothing holds now; 0 when none is near.
quint16 freePortAfter(quint16 taken)
{
    for (int port = taken + 1; port <= 0xFFFF && port <= taken + portsTried; ++port) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            return quint16(port);
    }
    return 0;
}
}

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
    connect(m_row, &McpSettingRow::sigPortChosen, this, &McpServerWiring::usePort);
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
        // A port another program holds is said as that, with a free one to take instead.
        const quint16 port = McpSettings::port();
        if (isTaken(port))
            m_row->showPortTaken(port, freePortAfter(port));
        else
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

void McpServerWiring::usePort(quint16 port)
{
    if (!McpSettings::setPort(port))
        return;
    m_server.reset();
    if (McpSettings::enabled())
        start();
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
