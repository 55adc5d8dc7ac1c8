#include "custommessagebox.h"

namespace {
CustomMessageBox::Answerer &answerer()
{
    static CustomMessageBox::Answerer installed;
    return installed;
}
}

void CustomMessageBox::setAnswerer(Answerer answer)
{
    answerer() = std::move(answer);
}

QMessageBox::StandardButton CustomMessageBox::ask(Kind kind, QWidget *parent, const QString &title,
                                                  const QString &text, QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    if (answerer())
        return answerer()({kind, parent, title, text, buttons});
    switch (kind) {
    case Kind::Information:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Kind::Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    case Kind::Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Kind::Error:
    case Kind::Critical:
        break;
    }
    return QMessageBox::critical(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showError(LanguageUtilities *, QWidget *parent, const QString &title,
                                                        const QString &text, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    return ask(Kind::Error, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showInformation(LanguageUtilities *, QWidget *parent,
                                                              const QString &title, const QString &text,
                                                              QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton)
{
    return ask(Kind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showCritical(LanguageUtilities *, QWidget *parent, const QString &title,
                                                           const QString &text, QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton)
{
    return ask(Kind::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showQuestion(LanguageUtilities *, QWidget *parent, const QString &title,
                                                           const QString &text, QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton)
{
    return ask(Kind::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::showWarning(LanguageUtilities *, QWidget *parent, const QString &title,
                                                          const QString &text, QMessageBox::StandardButtons buttons,
                                                          QMessageBox::StandardButton defaultButton)
{
    return ask(Kind::Warning, parent, title, text, buttons, defaultButton);
}
