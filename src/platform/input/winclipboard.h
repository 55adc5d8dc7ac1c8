#pragma once

#include <QStringList>

// The system clipboard for the text actions; GUI thread only.
class WinClipboard
{
public:
    // Puts the text on the clipboard, where it stays.
    static void copy(const QString &text);
    // Puts a secret on the clipboard for one paste, marked for clipboard managers as a password,
    // and puts back what the clipboard held after SecretLifetimeMs, unless something else was
    // copied meanwhile.
    static void copySecret(const QString &text);
    // Takes the program's own key record ("ovCopyAction") off the clipboard; what another program
    // put there stays.
    static void clearClipboard();
    // The paste shortcut as key names of the hotkey table.
    static QStringList getPasteCommand();

    static constexpr int SecretLifetimeMs = 1000;
};
