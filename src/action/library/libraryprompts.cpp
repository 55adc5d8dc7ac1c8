/*
 * Builds a fresh warning box per call: confirm blocks on a stack box, tell returns at once and
 * leaves a heap box on screen.
 */
#include "libraryprompts.h"

#include <QMessageBox>

bool LibraryPrompts::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::NoButton);
    // Escape counts as Cancel, so dismissing the box is a refusal.
    return box.exec() == QMessageBox::Ok;
}

void LibraryPrompts::tell(const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
