#pragma once

#include <QPushButton>

// The capture field of a hotkey row: shows the hotkey text elided to fit, swallows key presses so
// typed keys never click it, and reports losing the focus.
class ListenHotKeyInputButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ListenHotKeyInputButton(QWidget *parent = nullptr);

    // The text elided at the right to the button's width, again whenever the width changes; the
    // whole text as tooltip.
    void setDisplayText(const QString &text);

signals:
    void listenHotKeyFocusOut();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showElided();

    QString m_fullText;
};
