#pragma once

#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <optional>

// Enters texts into the focused window through the clipboard: the paste shortcut, then Return when
// asked. A window that does not paste on the shortcut (a terminal pastes with Shift+Insert or the
// primary selection) never fetches the clipboard: it gets the text typed once FetchWaitMs went by.
// One text at a time, in the order given; called on any thread, works on the GUI thread.
class TextPaste : public QObject
{
public:
    // A clipboard manager that copies every new text is given this long before the shortcut.
    static constexpr int ManagerWaitMs = 50;
    // How long a window has to fetch the text after the shortcut.
    static constexpr int FetchWaitMs = 700;
    // Between the fetch and Return, so that the window has the text in before the key.
    static constexpr int SettleMs = 50;

    static TextPaste &instance();
    // The lock held while text or Return is typed, shared with the typed text entry.
    static QRecursiveMutex &typingLock();

    // The secret goes on the clipboard for one paste only (WinClipboard::copySecret).
    void paste(const QString &text, bool sendEnter, bool secret);

private:
    struct Job
    {
        QString text;
        bool sendEnter = false;
        bool secret = false;
    };

    TextPaste();
    void startNext();
    void pressShortcut(quint64 job);
    // The window fetched the text (typeText false) or did not in time (true).
    void end(quint64 job, bool typeText);

    QList<Job> m_waiting;
    std::optional<Job> m_current;
    quint64 m_job = 0;
};
