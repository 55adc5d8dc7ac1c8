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
    const Asked asked{kind, parent, title, text, buttons};
    if (answerer())
        return answerer()(asked);
    return show(asked, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::show(const Asked &asked, QMessageBox::StandardButton defaultButton)
{
    switch (asked.kind) {
    case Kind::Information:
        return QMessageBox::information(asked.parent, asked.title, asked.text, asked.buttons, defaultButton);
    case Kind::Question:
        return QMessageBox::question(asked.parent, asked.title, asked.text, asked.buttons, defaultButton);
    case Kind::Warning:
        return QMessageBox::warning(asked.parent, asked.title, asked.text, asked.buttons, defaultButton);
    case Kind::Error:
    case Kind::Critical:
        break;
    }
    return QMessageBox::critical(asked.parent, asked.title, asked.text, asked.buttons, defaultButton);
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
