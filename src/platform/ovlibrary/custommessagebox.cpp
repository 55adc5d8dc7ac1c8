/*
 * Puts modal message boxes to the user, or to an installed answerer in their place. The show
 * wrappers for the single kinds only fix the Kind and call ask, which bundles the request into an
 * Asked and returns either the answerer's reply or the result of show, which blocks until the box
 * is closed. The answerer is the one piece of shared state and lasts for the whole process, so it
 * has to be installed before the boxes it is meant to answer.
 */
#include "custommessagebox.h"

#include "dialoglook.h"

namespace {
// Keeps the answerer in a function-local static, built on the first call, so it exists whenever
// setAnswerer or ask reaches for it. It starts empty, which ask takes as the sign to show the box.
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
    // The default button is not part of the record: an answerer does not learn it, and one that
    // passes the record on to show has to name its own.
    const Asked asked{kind, parent, title, text, buttons};
    if (answerer())
        return answerer()(asked);
    return show(asked, defaultButton);
}

QMessageBox::StandardButton CustomMessageBox::show(const Asked &asked, QMessageBox::StandardButton defaultButton)
{
    // Error and Critical both keep this starting value, so the two look alike on screen; only an
    // answerer, which gets the kind, can tell them apart.
    QMessageBox::Icon icon = QMessageBox::Critical;
    switch (asked.kind) {
    case Kind::Information:
        icon = QMessageBox::Information;
        break;
    case Kind::Question:
        icon = QMessageBox::Question;
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Kind::Error:
    case Kind::Critical:
        break;
    }
    QMessageBox box(icon, asked.title, asked.text, asked.buttons, asked.parent);
    // Texts hold names that pages, servers and files give: shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // NoButton matches no button of the box, which leaves the choice of the default to Qt.
    box.setDefaultButton(defaultButton);
    DialogLook::apply(&box);
    // As the standard boxes answer: the button pressed, or the escape button when closed.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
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

// Compare the result with Yes, not with No: show can also return Cancel, even when only Yes and No
// were offered.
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
