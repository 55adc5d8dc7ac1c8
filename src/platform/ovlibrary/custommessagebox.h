#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class LanguageUtilities;
class QWidget;

// Modal message boxes in the program's look, their texts plain. Tests install an answerer that
// answers the boxes without showing them.
class CustomMessageBox
{
public:
    enum class Kind { Error, Critical, Information, Question, Warning };
    // What a box put to the user.
    struct Asked
    {
        Kind kind;
        QWidget *parent;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    using Answerer = std::function<QMessageBox::StandardButton(const Asked &asked)>;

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
    // Shows a modal information box and returns the button pressed.
    static QMessageBox::StandardButton showInformation(LanguageUtilities *language, QWidget *parent,
                                                       const QString &title, const QString &text,
                                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Shows a modal question and returns the button pressed; only Yes is consent.
    static QMessageBox::StandardButton showQuestion(LanguageUtilities *language, QWidget *parent, const QString &title,
                                                    const QString &text,
                                                    QMessageBox::StandardButtons buttons = QMessageBox::Yes
                                                                                           | QMessageBox::No,
                                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Shows a modal warning box and returns the button pressed.
    static QMessageBox::StandardButton showWarning(LanguageUtilities *language, QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Every box is answered by the answerer instead of being shown; an empty one shows them again.
    static void setAnswerer(Answerer answerer);
    // Shows the box as asked, past any answerer.
    static QMessageBox::StandardButton show(const Asked &asked,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

private:
    static QMessageBox::StandardButton ask(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);
};
