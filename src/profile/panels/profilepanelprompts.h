#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QMenu;
class QMessageBox;
class QPoint;
class QWidget;

// The scene panels' modal menus and dialogs; tests install scripted answers.
class ProfilePanelPrompts
{
public:
    virtual ~ProfilePanelPrompts() = default;
    // Runs the menu at the global position, which triggers the chosen entry; that entry, null when none.
    virtual QAction *chooseFromMenu(QMenu &menu, const QPoint &globalPos);
    // A Yes/No question; true only for Yes.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &text);
    // File dialogs without a parent; empty when cancelled.
    virtual QString saveFileName(const QString &caption, const QString &path, const QString &filter);
    virtual QString existingDirectory(const QString &caption, const QString &folder);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
    virtual QStringList openFileNames(const QString &caption, const QString &folder, const QString &filter);
    // Asks whether to replace an existing file; askNoMore tells whether "Don't Ask Again" was ticked.
    virtual bool confirmReplace(const QString &title, const QString &text, const QString &askNoMoreText, bool &askNoMore);
    // Tells how a backup went; true when the user asks to see the folder.
    virtual bool reportBackup(const QString &title, const QString &text, const QString &okText, const QString &checkText);
    // A warning with an Ok button, without a parent.
    virtual void warn(const QString &title, const QString &text);
    // Runs a prepared message box modally.
    virtual void showMessage(QMessageBox &box);
    // Runs a dialog modally until it closes.
    virtual void runDialog(QDialog &dialog);
};
