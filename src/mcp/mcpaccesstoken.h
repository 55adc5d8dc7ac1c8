#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The token an MCP client must send: 32 random bytes as hex, kept in the user's secret store. Nothing
// here waits for the store, which may be asking somebody to unlock it.
class McpAccessToken
{
public:
    // The stored token, or nothing when none is stored or the store refused, handed to done later on
    // context's thread.
    static void readLater(QObject *context, std::function<void(std::optional<QString> token)> done);
    // Stores the token; done learns whether the store kept it.
    static void keepLater(const QString &token, QObject *context, std::function<void(bool kept)> done);
    // A new token; it admits nobody else's client.
    static QString make();

    static inline const QString account = QStringLiteral("MCP/Token");
};
