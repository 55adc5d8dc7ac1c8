#pragma once

#include <QDialog>

// The small dark frame of the keypad pack dialogs: title, size and style, with extraStyle after it.
void dressKeypadDialog(QDialog *dialog, const QString &extraStyle = QString());

// The note that a keycap pack replaced a style slot.
class OkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OkDialog(QWidget *parent);
};
