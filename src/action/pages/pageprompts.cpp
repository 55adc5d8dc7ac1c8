/*
 * Shows message boxes and menus through nested event loops, so the caller resumes only after the
 * user has answered.
 */
#include "pageprompts.h"

#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

void PagePrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setStyleSheet(QStringLiteral("QLabel { color: white;}"));
    const QPixmap icon = box.iconPixmap();
    // A box without an icon gives a null pixmap, which is left alone rather than scaled.
    if (!icon.isNull())
        box.setIconPixmap(icon.scaled(25, 25, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (QAbstractButton *ok = box.button(QMessageBox::Ok)) {
        ok->setFixedSize(30, 30);
        ok->setStyleSheet(QStringLiteral("QLabel { color: white;}"));
    }
    box.exec();
}

QAction *PagePrompts::execMenu(QMenu *menu, const QPoint &globalPosition)
{
    return menu->exec(globalPosition);
}
