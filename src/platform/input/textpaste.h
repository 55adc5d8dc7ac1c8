#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <optional>

class ClipboardText;

// Enters texts into the focused window through the clipboard: the paste shortcut, then Return when
// asked once the window fetched the text. A text goes in once or not at all: a window busy for a
// while pastes it late and gets Return after it; one that fetches nothing within FetchWaitMs, or
// while the clipboard holds the text, gets no Return, and should it fetch later its shortcut still
// brings this text once (a secret: nothing), never what the clipboard holds by then (PasteLedger);
// the log says which. Only a text replaced on the clipboard before the shortcut is typed instead, as
// is one the clipboard never took. The clipboard keeps a text afterwards, a secret only until its
// paste ended. One text at a time, in the order given; called on any thread, works on the GUI thread.
class TextPaste : public QObject
{
public:
    // A clipboard manager that copies every new text is given this long before the shortcut.
    static constexpr int ManagerWaitMs = 50;
    // How many copies a text gets, ManagerWaitMs apart, while the X server refuses them, before it is
    // typed instead.
    static constexpr int CopyAttempts = 3;
    // How long a window has to fetch the text after the shortcut; a busy one fetches late.
    static constexpr int FetchWaitMs = 5000;
    // Between the fetch and Return, so that the window has the text in before the key.
    static constexpr int SettleMs = 50;

    static TextPaste &instance();
    // The lock held while text or Return is typed, shared with the typed text entry.
    static QRecursiveMutex &typingLock();

    // The secret goes on the clipboard for this paste only (WinClipboard::copySecret).
    void paste(const QString &text, bool sendEnter, bool secret);

private:
    struct Job
    {
        QString text;
        bool sendEnter = false;
        bool secret = false;
    };
    enum class Outcome {
        Pasted,   // the window fetched the text
        Typed,    // replaced on the clipboard before the shortcut: typed instead
        NotTaken, // no fetch in time, or the clipboard lost the text first
    };

    TextPaste();
    void startNext();
    void copy();
    void placed(quint64 job, int attempt);
    void pressShortcut(quint64 job);
    void fetched(quint64 job);
    void end(quint64 job, Outcome outcome, const char *why = nullptr);

    QList<Job> m_waiting;
    std::optional<Job> m_current;
    QPointer<ClipboardText> m_placed;
    // The clipboard did not hold the text right after the copy.
    bool m_refused = false;
    bool m_fetched = false;
    quint64 m_job = 0;
};
