#pragma once

#include <QMimeData>
#include <QStringList>

#include <memory>

// What this program puts on the clipboard for the text actions: a fetch of its text is answered as
// the paste shortcut it belongs to says (PasteLedger), else with the content.
class ClipboardText : public QMimeData
{
protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    friend class WinClipboard;
    // What the clipboard held before a secret, for WinClipboard::putBack.
    std::unique_ptr<ClipboardText> m_previous;
};

// The system clipboard for the text actions; GUI thread only.
class WinClipboard
{
public:
    // Puts the text on the clipboard, where it stays; the clipboard owns what it returns.
    static ClipboardText *copy(const QString &text);
    // Puts a secret on the clipboard for one paste, marked for clipboard managers as a password;
    // putBack ends it.
    static ClipboardText *copySecret(const QString &text);
    // Puts back what the clipboard held before the secret, unless something else was copied since.
    static void putBack(ClipboardText *secret);
    // Whether the system clipboard holds the text now (asked of the X server, not of what this
    // program set last).
    static bool holds(const ClipboardText *text);
    // Takes the program's own key record ("ovCopyAction") off the clipboard; what another program
    // put there stays.
    static void clearClipboard();
    // The paste shortcut as key names of the hotkey table.
    static QStringList getPasteCommand();

    // Who fetches the clipboard now: the X client whose request is being answered (external), or
    // this program itself; client 0 when there is no X display.
    struct Fetcher
    {
        quint32 client = 0;
        bool external = false;
    };
    static Fetcher fetcher();
    // The X client whose window has the keyboard focus (or, with the focus following the pointer,
    // is under the pointer): the one keys pressed now go to; 0 when none can be told.
    static quint32 focusedClient();
};
