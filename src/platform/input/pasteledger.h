#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Which paste shortcut a fetch of the program's clipboard text answers. Each shortcut is noted with
// the X client whose window had the focus; that client's fetches answer its shortcuts in the order
// they were pressed, so a window busy past the wait gets what its own shortcut pasted, once: the
// text, or nothing for a password, never what the clipboard holds by then. Any other fetch answers
// the shortcut still waited for. GUI thread only.
class PasteLedger
{
public:
    // After a late fetch, the same client's further fetches this soon are its window asking again
    // for that paste (in other text types, when it got nothing), and get the same answer.
    static constexpr int RetryMs = 1000;
    // Shortcuts kept at most; the oldest goes first.
    static constexpr int MaxShortcuts = 16;

    static PasteLedger &instance();

    // A shortcut about to be pressed towards client (0: not known); fetched runs at its fetch while
    // it is waited for.
    void pressed(quint64 job, quint32 client, const QString &text, bool secret, std::function<void()> fetched);
    // Its wait ran out without a fetch: a later fetch of its client gets the text once (a secret:
    // nothing), said in the log.
    void expire(quint64 job);
    // What a fetch of text gets in place of the clipboard's own content, if anything; external when
    // another X client asks, client 0 when that cannot be told.
    std::optional<QString> answer(quint32 client, bool external);

private:
    struct Shortcut
    {
        quint64 job = 0;
        quint32 client = 0;
        QString text;
        bool secret = false;
        bool expired = false;
        QElapsedTimer since;
        std::function<void()> fetched;
    };

    std::optional<QString> take(qsizetype index, quint32 client);

    QList<Shortcut> m_shortcuts; // oldest first
    // The last late fetch: who asked, what it got, when.
    quint32 m_lateClient = 0;
    QString m_lateAnswer;
    QElapsedTimer m_lateAt;
};
