#pragma once

#include <QMessageBox>
#include <QString>

class LanguageUtilities;
class QWidget;

// Modal message boxes in the program's look.
class CustomMessageBox
{
public:
    // Shows a modal error box and returns the button pressed.
    static QMessageBox::StandardButton showError(LanguageUtilities *language, QWidget *parent, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Shows a modal critical box and returns the button pressed.
    static QMessageBox::StandardButton showCritical(LanguageUtilities *language, QWidget *parent, const QString &title,
                                                    const QString &text,
                                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Shows a modal warning box and returns the button pressed.
    static QMessageBox::StandardButton showWarning(LanguageUtilities *language, QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Shows a modal information box and returns the button pressed.
    static QMessageBox::StandardButton showInformation(LanguageUtilities *language, QWidget *parent,
                                                       const QString &title, const QString &text,
                                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};
