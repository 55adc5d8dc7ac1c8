#include "pasteledger.h"

#include "inputlog.h"

#include <utility>

PasteLedger &PasteLedger::instance()
{
    static PasteLedger ledger;
    return ledger;
}

void PasteLedger::pressed(quint64 job, quint32 client, const QString &text, bool secret, std::function<void()> fetched)
{
    Shortcut shortcut;
    shortcut.job = job;
    shortcut.client = client;
    shortcut.text = text;
    shortcut.secret = secret;
    shortcut.since.start();
    shortcut.fetched = std::move(fetched);
    m_shortcuts.append(std::move(shortcut));
    // A window that never pastes on the shortcut leaves it unanswered for good.
    while (m_shortcuts.size() > MaxShortcuts)
        m_shortcuts.removeFirst();
}

void PasteLedger::expire(quint64 job)
{
    for (Shortcut &shortcut : m_shortcuts) {
        if (shortcut.job == job) {
            shortcut.expired = true;
            shortcut.fetched = {};
            // A late fetch of a secret gets nothing: the secret itself is not kept.
            if (shortcut.secret)
                shortcut.text.clear();
        }
    }
}

std::optional<QString> PasteLedger::answer(quint32 client, bool external)
{
    // The client's own shortcuts, oldest first: a busy window works through its keys in order.
    for (qsizetype i = 0; i < m_shortcuts.size(); ++i) {
        if (client != 0 && m_shortcuts.at(i).client == client)
            return take(i, client);
    }
    if (client != 0 && client == m_lateClient && m_lateAt.isValid() && m_lateAt.elapsed() < RetryMs)
        return m_lateAnswer;
    // A shortcut whose window could not be told may be any other program's.
    for (qsizetype i = 0; external && i < m_shortcuts.size(); ++i) {
        if (m_shortcuts.at(i).expired && m_shortcuts.at(i).client == 0)
            return take(i, client);
    }
    // Otherwise the shortcut still waited for takes the fetch, wherever it comes from.
    for (qsizetype i = 0; i < m_shortcuts.size(); ++i) {
        if (!m_shortcuts.at(i).expired)
            return take(i, client);
    }
    return std::nullopt;
}

std::optional<QString> PasteLedger::take(qsizetype index, quint32 client)
{
    Shortcut shortcut = m_shortcuts.takeAt(index);
    if (!shortcut.expired) {
        if (shortcut.fetched)
            shortcut.fetched();
        return shortcut.text;
    }
    const qint64 late = shortcut.since.elapsed();
    if (shortcut.secret)
        qCWarning(lcInput).nospace() << "Text entry: a window fetched the password " << late
                                     << " ms after its paste shortcut, past the wait: it got nothing, so nothing was entered";
    else
        qCWarning(lcInput).nospace() << "Text entry: a window fetched the pasted text " << late
                                     << " ms after its paste shortcut, past the wait: the text was entered late, without Return";
    m_lateClient = client;
    m_lateAnswer = shortcut.text; // a secret's is empty by now
    m_lateAt.start();
    return shortcut.text;
}
