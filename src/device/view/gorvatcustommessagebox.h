#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;

// The prompt shown when a keycap pack arrives for a keypad whose five style slots are taken:
// Confirm goes on to the slot choice; its "don't ask again" box is stored at once for the model.
class GorvatCustomMessageBox : public QDialog
{
    Q_OBJECT
public:
    GorvatCustomMessageBox(QString settingsFilePath, QString model, QWidget *parent);

    QCheckBox *askNoMoreBox() const;

private:
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QCheckBox *m_askNoMore = nullptr;
};
