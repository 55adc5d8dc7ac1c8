/*
 * Forwards each request to a modal Qt menu, file dialog or message box and returns the user's
 * answer. The methods block in a local event loop until the user is done, so callers must expect
 * other events to be handled meanwhile.
 */
#include "profilepanelprompts.h"

#include "custommessagebox.h"
#include "languageutilities.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QMenu>

QAction *ProfilePanelPrompts::chooseFromMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

bool ProfilePanelPrompts::confirm(QWidget *parent, const QString &title, const QString &text)
{
    // Closing the box or any answer other than Yes counts as a refusal.
    return CustomMessageBox::showInformation(LanguageUtilities::instance(), parent, title, text,
                                             QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

QString ProfilePanelPrompts::saveFileName(const QString &caption, const QString &path, const QString &filter)
{
    return QFileDialog::getSaveFileName(nullptr, caption, path, filter);
}

QString ProfilePanelPrompts::existingDirectory(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, folder, QFileDialog::ShowDirsOnly);
}

QString ProfilePanelPrompts::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                          const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList ProfilePanelPrompts::openFileNames(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileNames(nullptr, caption, folder, filter);
}

bool ProfilePanelPrompts::reportBackup(const QString &title, const QString &text, const QString &okText,
                                       const QString &checkText)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.addButton(okText, QMessageBox::AcceptRole);
    QPushButton *check = box.addButton(checkText, QMessageBox::ActionRole);
    box.exec();
    // The result of exec is not meaningful for buttons added with their own text, so the clicked
    // button is compared. Closing the box therefore gives false.
    return box.clickedButton() == check;
}

bool ProfilePanelPrompts::confirmReplace(const QString &title, const QString &text, const QString &askNoMoreText,
                                         bool &askNoMore)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No);
    // The box owns the check box, so its state has to be read before the box goes out of scope.
    auto *check = new QCheckBox(askNoMoreText, &box);
    box.setCheckBox(check);
    const bool yes = box.exec() == QMessageBox::Yes;
    // Written for No as well as Yes; the caller decides whether a ticked box counts after a
    // refusal.
    askNoMore = check->isChecked();
    return yes;
}

void ProfilePanelPrompts::warn(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::NoButton);
    box.exec();
}

void ProfilePanelPrompts::showMessage(QMessageBox &box)
{
    box.exec();
}

void ProfilePanelPrompts::runDialog(QDialog &dialog)
{
    dialog.exec();
}
