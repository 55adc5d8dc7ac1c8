#pragma once

#include <QString>

// The questions the action library puts to the user. The library holds the real message boxes;
// tests install scripted ones that answer without a screen.
class LibraryPrompts
{
public:
    virtual ~LibraryPrompts() = default;
    // A modal warning with OK and Cancel; true for OK.
    virtual bool confirm(const QString &title, const QString &text);
    // A non-modal warning that deletes itself when closed.
    virtual void tell(const QString &title, const QString &text);
};
