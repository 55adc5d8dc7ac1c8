#pragma once

#include <QDialog>

// The note that a keycap pack replaced a style slot.
class OkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OkDialog(QWidget *parent);
};
