/*
 * Makes random tokens and passes them to and from the secret store through callbacks. A stored
 * value without the form of a token is reported as none.
 */
#include "mcpaccesstoken.h"

#include "mcplog.h"
#include "mcprandom.h"
#include "secretstore.h"

#include <QRegularExpression>

namespace {
constexpr int tokenBytes = 32;

bool isToken(const QString &text)
{
    // Two digits stand for each byte, so 32 bytes ask for 64 of them; a stored value of 63 digits,
    // or with an upper-case letter, is no token.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{%1}$").arg(2 * tokenBytes));
    return hex.match(text).hasMatch();
}
}

void McpAccessToken::readLater(QObject *context, std::function<void(std::optional<QString>)> done)
{
    SecretStore::readLater(account, context, [done = std::move(done)](const std::optional<QString> &stored) {
        done(stored && isToken(*stored) ? stored : std::nullopt);
    });
}

void McpAccessToken::keepLater(const QString &token, QObject *context, std::function<void(bool)> done)
{
    SecretStore::writeLater(account, token, context, [done = std::move(done)](bool kept) {
        if (!kept)
            qCWarning(lcMcp) << "MCP token not kept in the secret store: it lasts for this run";
        done(kept);
    });
}

QString McpAccessToken::make()
{
    return QString::fromStdString(McpRandom::hex(tokenBytes));
}
