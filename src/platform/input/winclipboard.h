#pragma once

#include <QMimeData>
#include <QStringList>

#include <functional>

// A text on the clipboard that can tell when another window (or this program) fetches it.
class ClipboardText : public QMimeData
{
public:
    // fetched runs once, at the next fetch of the text.
    void onNextFetch(std::function<void()> fetched);

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    mutable std::function<void()> m_fetched;
};

// The system clipboard for the text actions; GUI thread only.
class WinClipboard
{
public:
    // Puts the text on the clipboard, where it stays; the clipboard owns what it returns.
    static ClipboardText *copy(const QString &text);
    // Puts a secret on the clipboard for one paste, marked for clipboard managers as a password,
    // and puts back what the clipboard held after SecretLifetimeMs, unless something else was
    // copied meanwhile.
    static ClipboardText *copySecret(const QString &text);
    // Takes the program's own key record ("ovCopyAction") off the clipboard; what another program
    // put there stays.
    static void clearClipboard();
    // The paste shortcut as key names of the hotkey table.
    static QStringList getPasteCommand();

    static constexpr int SecretLifetimeMs = 1000;
};
