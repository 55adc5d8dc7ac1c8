/*
 * Filters typed keys so that the field takes hexadecimal digits and puts a space between the
 * pairs. Editing keys and Ctrl+A or Ctrl+C go to the base class, Ctrl+V is dropped, a digit is
 * inserted with a space if needed, and other keys bring up an error message.
 */
#include "ovtextedit.h"

#include "custommessagebox.h"
#include "languageutilities.h"

#include <QKeyEvent>
#include <QSet>

namespace {
bool isEditingKey(int key)
{
    static const QSet<int> keys = {
        Qt::Key_Tab,   Qt::Key_Backspace, Qt::Key_Insert,   Qt::Key_Delete,    Qt::Key_Pause,      Qt::Key_Home,
        Qt::Key_End,   Qt::Key_Left,      Qt::Key_Up,       Qt::Key_Right,     Qt::Key_Down,       Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Shift,  Qt::Key_Control,  Qt::Key_Meta,      Qt::Key_Alt,        Qt::Key_CapsLock,
        Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Menu,
    };
    return keys.contains(key);
}

bool isHexDigit(const QString &text)
{
    // Keys that produce no text, and input of several characters, do not count as a digit.
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
}

OVTextEdit::OVTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void OVTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEditingKey(event->key())) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Matches Ctrl alone; with a further modifier held, the key goes on to the digit test.
    if (event->modifiers() == Qt::ControlModifier) {
        if (event->key() == Qt::Key_A || event->key() == Qt::Key_C) {
            QTextEdit::keyPressEvent(event);
            return;
        }
        if (event->key() == Qt::Key_V)
            return;
    }
    if (isHexDigit(event->text())) {
        const QString plain = toPlainText();
        const int length = int(plain.size());
        // A space is due when the last two characters form a full pair. After "01" a typed 0 gives
        // "01 0"; there the last but one character is a space, so a typed a gives "01 0a" without
        // another one.
        if ((length >= 3 && plain.at(length - 2) != QLatin1Char(' ')) || length == 2)
            insertPlainText(QStringLiteral(" "));
        insertPlainText(event->text());
        event->accept();
        return;
    }
    // An ignored key event is offered to the parent widget.
    event->ignore();
    LanguageUtilities *language = LanguageUtilities::instance();
    CustomMessageBox::showError(
        language, nullptr, language->getTranslation(QStringLiteral("Error"), QStringLiteral("错误")),
        language->getTranslation(QStringLiteral("PleaseEnterCorrectFormat"),
                                 QStringLiteral("请输入正确的格式 0-9 a-f A-F 例如01 0a 0F")),
        QMessageBox::Ok, QMessageBox::NoButton);
}
