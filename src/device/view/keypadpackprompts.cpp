/*
 * Runs the pack dialogs modally and turns their outcome into plain values. Callers go through
 * current(), which prefers an installed replacement to the built-in object.
 */
#include "keypadpackprompts.h"

#include "gorvatcustommessagebox.h"
#include "okdialog.h"

#include <QComboBox>
#include <QInputDialog>

namespace {
// Returned by reference so that install() can assign through it.
KeypadPackPrompts *&installed()
{
    static KeypadPackPrompts *prompts = nullptr;
    return prompts;
}
}

bool KeypadPackPrompts::confirmReplace(GorvatCustomMessageBox &prompt, const QPoint &at)
{
    prompt.show();
    prompt.move(at);
    return prompt.exec() == QDialog::Accepted;
}

int KeypadPackPrompts::chooseSlot(QInputDialog &dialog, const QPoint &at)
{
    dialog.move(at);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // The index is read, not the text, so slots with equal names stay distinct. A dialog without a
    // list counts as cancelled.
    const QComboBox *list = dialog.findChild<QComboBox *>();
    return list ? list->currentIndex() : -1;
}

void KeypadPackPrompts::showSuccess(OkDialog &note)
{
    note.exec();
}

KeypadPackPrompts &KeypadPackPrompts::current()
{
    static KeypadPackPrompts real;
    return installed() ? *installed() : real;
}

void KeypadPackPrompts::install(KeypadPackPrompts *prompts)
{
    installed() = prompts;
}
