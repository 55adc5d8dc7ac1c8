/*
 * Keeps the full hotkey text apart from the shortened one on the button, so that each resize can
 * shorten it afresh, and turns a loss of focus into a signal.
 */
#include "listenhotkeyinputbutton.h"

ListenHotKeyInputButton::ListenHotKeyInputButton(QWidget *parent)
    : QPushButton(parent)
{
    setStyleSheet("QPushButton {    background-color: rgb(61, 61, 61);   border: 1px solid rgb(122, 122, 122);"
                  "   color: rgb(255, 255, 255);}QPushButton:hover {    background-color: rgb(71, 71, 71);}");
}

void ListenHotKeyInputButton::setDisplayText(const QString &text)
{
    // Stored whole because an elided text cannot be widened again when the button grows.
    m_fullText = text;
    setToolTip(text);
    showElided();
}

void ListenHotKeyInputButton::showElided()
{
    // Laid out later than filled: a width taken before the layout ran would cut a text that fits.
    constexpr int border = 4;
    // The border is taken off the width: a button 100 pixels wide leaves 96 for the text.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, width() - border));
}

void ListenHotKeyInputButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    showElided();
}

void ListenHotKeyInputButton::keyPressEvent(QKeyEvent *) {}

void ListenHotKeyInputButton::focusOutEvent(QFocusEvent *)
{
    emit listenHotKeyFocusOut();
}
