#pragma once

#include <QMimeData>
#include <QStringList>

#include <functional>
#include <memory>

// A text on the clipboard that can tell when another window (or this program) fetches it.
class ClipboardText : public QMimeData
{
public:
    // fetched runs once, at the next fetch of the text; an empty function disarms it.
    void onNextFetch(std::function<void()> fetched);

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    friend class WinClipboard;
    mutable std::function<void()> m_fetched;
    // What the clipboard held before a secret, for WinClipboard::putBack.
    std::unique_ptr<QMimeData> m_previous;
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
};
