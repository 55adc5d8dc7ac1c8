/*
 * Gives the small keypad dialogs a shared look and builds the success note from it, a text over
 * one OK button that closes the dialog as accepted.
 */
#include "okdialog.h"

#include "languageutilities.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void dressKeypadDialog(QDialog *dialog, const QString &extraStyle)
{
    // A zero-width space: the title looks blank without being an empty string.
    dialog->setWindowTitle(QString(QChar(0x200B)));
    // Flags already set are carried over, as setWindowFlags() replaces them all. It also hides a
    // visible window, so dress the dialog before showing it.
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(205, 120);
    // The extra rules come last, so they win over shared rules of equal specificity.
    dialog->setStyleSheet(
        QStringLiteral(
            "QDialog { background-color: #2D2D2D; color: white; border: 1px solid #555; border-radius: 8px; }"
            "QLabel { color: white; }"
            "QPushButton { background-color: #555555; color: white; font-size: 9pt; min-width: 40px; "
            "min-height: 15px; border-radius: 4px; }"
            "QPushButton:hover { background-color: #45a049; } QPushButton:pressed { background-color: #388E3C; }")
        + extraStyle);
}

OkDialog::OkDialog(QWidget *parent) : QDialog(parent)
{
    dressKeypadDialog(this);
    auto *text = new QLabel(
        LanguageUtilities::instance()->getTranslation(QStringLiteral("ReplaceSuccTips"), QStringLiteral("替换成功。")),
        this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setFixedWidth(80);
    auto *column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
