/*
 * Gives the two pickers their default bodies, Qt's own dialogs opened without a parent window; as
 * they are plain assignable function objects, callers get whichever body was set last.
 */
#include "pathdialogs.h"

#include <QFileDialog>

std::function<QString(const QString &, const QString &)> PathDialogs::chooseFolder =
    [](const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
    };

std::function<QString(const QString &, const QString &, const QString &)> PathDialogs::chooseFile =
    [](const QString &title, const QString &start, const QString &filters) {
        return QFileDialog::getOpenFileName(nullptr, title, start, filters);
    };
