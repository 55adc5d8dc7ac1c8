#include "mcpaccesstoken.h"

#include "mcplog.h"
#include "mcprandom.h"
#include "secretstore.h"

#include <QRegularExpression>

namespace {
constexpr int tokenBytes = 32;

bool isToken(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{%1}$").arg(2 * tokenBytes));
    return hex.match(text).hasMatch();
}
}

McpAccessToken::McpAccessToken(QString text, bool kept)
    : m_text(std::move(text))
    , m_kept(kept)
{
}

McpAccessToken McpAccessToken::load()
{
    const std::optional<QString> stored = SecretStore::read(account);
    if (stored && isToken(*stored))
        return McpAccessToken(*stored, true);
    return renew();
}

McpAccessToken McpAccessToken::renew()
{
    const QString text = QString::fromStdString(McpRandom::hex(tokenBytes));
    const bool kept = SecretStore::write(account, text);
    if (!kept)
        qCWarning(lcMcp) << "MCP token not kept in the secret store: it lasts for this run";
    return McpAccessToken(text, kept);
}
