/*
 * Asks the libraries' questions through a replaceable object, with a shared default that shows a
 * real warning box.
 */
#include "backgroundlibraryprompts.h"

#include "custommessagebox.h"
#include "languageutilities.h"

namespace {
BackgroundLibraryPrompts *installed = nullptr;
}

bool BackgroundLibraryPrompts::confirm(const QString &title, const QString &text)
{
    return CustomMessageBox::showWarning(LanguageUtilities::instance(), nullptr, title, text,
                                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
           == QMessageBox::Ok;
}

BackgroundLibraryPrompts &BackgroundLibraryPrompts::current()
{
    static BackgroundLibraryPrompts real;
    return installed ? *installed : real;
}

// The pointer is kept as given, so an installed object must be replaced or reset with null before
// it is destroyed.
void BackgroundLibraryPrompts::install(BackgroundLibraryPrompts *prompts) { installed = prompts; }
