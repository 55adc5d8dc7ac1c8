#include "custommessagebox.h"

QMessageBox::StandardButton CustomMessageBox::showError(LanguageUtilities *, QWidget *parent, const QString &title,
                                                        const QString &text, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::critical(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showInformation(LanguageUtilities *, QWidget *parent,
                                                              const QString &title, const QString &text,
                                                              QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::information(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showWarning(LanguageUtilities *, QWidget *parent, const QString &title,
                                                          const QString &text, QMessageBox::StandardButtons buttons,
                                                          QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showCritical(LanguageUtilities *language, QWidget *parent,
                                                           const QString &title, const QString &text,
                                                           QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton)
{
    return showError(language, parent, title, text, buttons, defaultButton);
}
