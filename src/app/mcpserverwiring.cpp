/*
 * Runs a start as a chain of callbacks: start() asks the secret store for the token, the answer or
 * a timeout leads to listen(), which creates the server, and a newly made token then goes to
 * keep(). The token and its keeping state are shared by these steps, and showServer() turns them
 * and the server's state into what the row shows. The attempt counter and the two single-shot
 * timers decide whether a late answer still counts, so a new path that stops or replaces the
 * server has to handle them too.
 */
#include "mcpserverwiring.h"

#include "applog.h"
#include "mcpaccesstoken.h"
#include "mcpserver.h"
#include "mcpsettings.h"

#include <QTcpServer>

namespace {
// How far past its own port the row looks for one to offer.
constexpr int portsTried = 100;

// Whether another program holds the loopback port.
bool isTaken(quint16 port)
{
    // The probe gives the port back when it goes out of scope. Errors other than an address in
    // use, such as a missing permission, do not count as taken, and showServer() then shows the
    // server's own error.
    QTcpServer probe;
    return !probe.listen(QHostAddress::LocalHost, port) && probe.serverError() == QAbstractSocket::AddressInUseError;
}

// The first loopback port after the taken one that nothing holds now; 0 when none is near.
quint16 freePortAfter(quint16 taken)
{
    // An int, so that the count can pass 65535 and end the loop instead of wrapping to 0: after
    // 65530 it tries 65531 to 65535, after 8000 it tries 8001 to 8100.
    for (int port = taken + 1; port <= 0xFFFF && port <= taken + portsTried; ++port) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, quint16(port)))
            return quint16(port);
    }
    return 0;
}

// How long a start waits for the secret store, which may be showing an unlock prompt nobody answers.
constexpr std::chrono::seconds keyringPatience{10};
}

McpServerWiring::McpServerWiring(McpSettingRow *row, QObject *parent)
    : QObject(parent)
{
    m_keyringPatience.setSingleShot(true);
    m_keyringPatience.setInterval(keyringPatience);
    // This token is not handed to keep(). The timer is no longer active by now, so an answer from
    // the store after this is dropped in start().
    connect(&m_keyringPatience, &QTimer::timeout, this, [this] {
        qCWarning(lcApp) << "MCP: the secret store did not answer in" << keyringPatience.count()
                         << "s; the token lasts for this run";
        listen(McpAccessToken::make(), McpSettingRow::TokenKeeping::KeyringSilent);
    });
    m_keepPatience.setSingleShot(true);
    m_keepPatience.setInterval(keyringPatience);
    connect(&m_keepPatience, &QTimer::timeout, this, [this] {
        if (m_keeping != McpSettingRow::TokenKeeping::Keeping)
            return;
        qCWarning(lcApp) << "MCP: the secret store did not keep the token in" << keyringPatience.count()
                         << "s; it lasts for this run unless the store answers later";
        // Only the status changes here: the request stays pending, and a late answer for the same
        // token still replaces this status in keep().
        m_keeping = McpSettingRow::TokenKeeping::KeyringSilent;
        if (m_row)
            m_row->setToken(m_token, m_keeping);
    });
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
    // Set before the signal is connected, so that showing the stored value on a new row does not
    // come back as a change by the user.
    m_row->setSwitchedOn(McpSettings::enabled());
    connect(m_row, &McpSettingRow::sigEnabledChanged, this, &McpServerWiring::onEnabledChanged);
    connect(m_row, &McpSettingRow::sigRenewTokenRequested, this, &McpServerWiring::renewToken);
    connect(m_row, &McpSettingRow::sigPortChosen, this, &McpServerWiring::usePort);
    showServer();
}

void McpServerWiring::start()
{
    // An active timer means that a start is already waiting for its token.
    if (m_server || m_keyringPatience.isActive())
        return;
    // Switching off and on again during the wait shows the need: the first start is attempt 1,
    // stop() makes it 2, the next start 3. The answer to attempt 1 is then refused although the
    // timer is running again.
    const quint64 attempt = ++m_attempt;
    m_keyringPatience.start();
    showServer();
    McpAccessToken::readLater(this, [this, attempt](const std::optional<QString> &stored) {
        // Switched off, or given up on, meanwhile.
        if (attempt != m_attempt || !m_keyringPatience.isActive())
            return;
        if (stored) {
            listen(*stored, McpSettingRow::TokenKeeping::Kept);
            return;
        }
        const QString token = McpAccessToken::make();
        listen(token, McpSettingRow::TokenKeeping::Keeping);
        // A token whose server could not listen is not stored yet. It stays marked as Keeping, and
        // usePort() stores it once a port works.
        if (m_server->isListening())
            keep(token);
    });
}

void McpServerWiring::listen(const QString &token, McpSettingRow::TokenKeeping keeping)
{
    // Stopped before showServer(), which would otherwise still show the wait.
    m_keyringPatience.stop();
    m_server = std::make_unique<mcpServer>(token, McpSettings::port());
    m_token = token;
    m_keeping = keeping;
    showServer();
}

void McpServerWiring::keep(const QString &token)
{
    m_keepPatience.start();
    McpAccessToken::keepLater(token, this, [this, token](bool kept) {
        // After a renewal m_token differs, so the answer for the older token cannot change the
        // status of the newer one.
        if (!m_server || !m_server->isListening() || m_token != token)
            return;
        m_keepPatience.stop();
        m_keeping = kept ? McpSettingRow::TokenKeeping::Kept : McpSettingRow::TokenKeeping::NotKept;
        if (m_row)
            m_row->setToken(m_token, m_keeping);
    });
}

void McpServerWiring::showServer()
{
    if (!m_row)
        return;
    if (m_keyringPatience.isActive()) {
        m_row->showWaitingForKeyring();
        return;
    }
    if (!m_server)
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
    m_row->setToken(m_token, m_keeping);
}

void McpServerWiring::stop()
{
    ++m_attempt;
    m_keyringPatience.stop();
    m_keepPatience.stop();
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
    // Destroyed before listen(), which constructs the new server before its assignment would
    // release the old one and its port.
    m_server.reset();
    if (!McpSettings::enabled())
        return;
    // While the first read is pending, start() returns at once, and listen() takes the new port
    // from the settings when the answer comes.
    if (m_token.isEmpty()) {
        start();
        return;
    }
    // The token read or made for the refused port serves the new one: no second wait on the keyring.
    const McpSettingRow::TokenKeeping keeping = m_keeping;
    listen(m_token, keeping);
    // Not confirmed as stored yet, so the store is asked again: keep() ignores an answer that
    // comes while no server listens.
    if (keeping == McpSettingRow::TokenKeeping::Keeping && m_server->isListening())
        keep(m_token);
}

void McpServerWiring::renewToken()
{
    if (!m_server)
        return;
    const QString token = McpAccessToken::make();
    // The running server takes the new token in place, without a restart or a new port.
    m_server->setToken(token);
    m_token = token;
    m_keeping = McpSettingRow::TokenKeeping::Keeping;
    if (m_row)
        m_row->setToken(token, m_keeping);
    keep(token);
}
