#pragma once

#include <QString>

// The token an MCP client must send: 32 random bytes as hex, kept in the user's secret store. Without
// a secret store a new token is made for each run.
class McpAccessToken
{
public:
    // The stored token, or a new one stored now. GUI thread (the store is waited for).
    static McpAccessToken load();
    // A new token in place of the old one, which no longer admits anybody.
    static McpAccessToken renew();

    QString text() const { return m_text; }
    // False when the secret store could not keep it: it lasts for this run only.
    bool isKept() const { return m_kept; }

    static inline const QString account = QStringLiteral("MCP/Token");

private:
    McpAccessToken(QString text, bool kept);
    QString m_text;
    bool m_kept = false;
};
