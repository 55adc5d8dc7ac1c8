#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The one door to the user's secret store (the Secret Service on this system). Entries live under
// the service "Orvane", one per account text; secrets are never logged. Calls wait for the store,
// so they run on a thread with an event loop.
class SecretStore
{
public:
    // False, with a log line, when the store refused or cannot be reached.
    static bool write(const QString &account, const QString &secret);
    // Empty when there is no entry or the store cannot be reached (the latter logged).
    static std::optional<QString> read(const QString &account);
    // The same without waiting: done gets the answer later on context's thread, unless context is gone.
    // A store that is asking to be unlocked answers only once somebody has answered it.
    static void readLater(const QString &account, QObject *context, std::function<void(std::optional<QString>)> done);
    static void writeLater(const QString &account, const QString &secret, QObject *context,
                           std::function<void(bool written)> done);
    // True when the entry is gone afterwards (also when there was none).
    static bool remove(const QString &account);

    // The account of a password action: its profile folder and its ActionID.
    static QString actionAccount(const QString &profileFolder, const QString &actionID);

    static inline const QString service = QStringLiteral("Orvane");
};
