#pragma once

#include <QString>

// The questions the background libraries ask: a warning box with OK and Cancel; tests install
// scripted answers.
class BackgroundLibraryPrompts
{
public:
    virtual ~BackgroundLibraryPrompts() = default;
    // True for OK.
    virtual bool confirm(const QString &title, const QString &text);

    // The prompts the libraries use; the real ones until a test installs others (not owned, null restores).
    static BackgroundLibraryPrompts &current();
    static void install(BackgroundLibraryPrompts *prompts);
};
