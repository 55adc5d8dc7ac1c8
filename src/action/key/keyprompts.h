#pragma once

#include <QString>

class QMenu;
class QMimeData;
class QPoint;

// The questions and notices a key puts to the user: message boxes, or scripted answers that tests install.
class KeyPrompts
{
public:
    enum class Question { Delete, Replace };
    struct Answer {
        bool confirmed = false;
        bool askNoMore = false; // the "AskNoMore" box was ticked
    };

    virtual ~KeyPrompts() = default;
    // The modal question with its "AskNoMore" box; closing the window answers Cancel.
    virtual Answer ask(Question question);
    // A non-modal warning that deletes itself when closed.
    virtual void tell(const QString &title, const QString &text);
    // The same warning told once for one drag, however many keys it enters on its way.
    void tellOncePerDrag(QMimeData &drag, const QString &title, const QString &text);
    // Shows the menu at the global position until it closes; a chosen entry has run by then.
    virtual void openMenu(QMenu &menu, const QPoint &at);

    // The prompts keys use; the real ones until a test installs others (not owned, null restores).
    static KeyPrompts &current();
    static void install(KeyPrompts *prompts);
};
