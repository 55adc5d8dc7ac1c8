/*
 * Logs each notice, then opens a non-modal warning box unless the window already has a visible one
 * with the same title and text.
 */
#include "noticebox.h"

#include <QDebug>
#include <QMessageBox>

void NoticeBox::show(QWidget *window, const QString &title, const QString &text)
{
    qInfo().noquote() << "Notice:" << title << "-" << text;
    for (QMessageBox *open : window->findChildren<QMessageBox *>(QStringLiteral("noticeBox"))) {
        // A closed box may await deletion; being hidden, it does not hold back a repeat.
        if (open->isVisible() && open->windowTitle() == title && open->text() == text)
            return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box->setObjectName(QStringLiteral("noticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
