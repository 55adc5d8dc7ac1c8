#pragma once

#include <QPoint>

class GorvatCustomMessageBox;
class OkDialog;
class QInputDialog;

// The dialogs of placing a keycap pack into a style slot. The real ones run modally; tests install
// scripted ones that answer without a screen.
class KeypadPackPrompts
{
public:
    virtual ~KeypadPackPrompts() = default;
    // The slots-are-full prompt at the point; true on Confirm.
    virtual bool confirmReplace(GorvatCustomMessageBox &prompt, const QPoint &at);
    // The slot-choice dialog at the point; the chosen slot, -1 when cancelled.
    virtual int chooseSlot(QInputDialog &dialog, const QPoint &at);
    // The success note, modal.
    virtual void showSuccess(OkDialog &note);

    // The prompts in use; the real ones until a test installs others (not owned, null restores).
    static KeypadPackPrompts &current();
    static void install(KeypadPackPrompts *prompts);
};
