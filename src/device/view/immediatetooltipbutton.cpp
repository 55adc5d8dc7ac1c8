/*
 * Replaces the delayed system tool tip with a label of its own, shown on enter and hidden on
 * leave. The label is a child of the window, not of the button, so it can extend past the button;
 * a QPointer tracks it because the window may delete it first.
 */
#include "immediatetooltipbutton.h"

#include "languageutilities.h"
#include "utilities.h"

#include <QLabel>

ImmediateToolTipButton::ImmediateToolTipButton(bool left, QWidget *parent)
    : QPushButton(parent)
    , m_toolTip(new QLabel(window()))
    , m_left(left)
{
    setMouseTracking(true);
    m_toolTip->setAlignment(Qt::AlignCenter);
    m_toolTip->hide();
    m_toolTip->setFixedHeight(30);
    m_toolTip->setStyleSheet("QLabel { color: white; background: transparent; border: none;"
                             " border-bottom: 2px solid gray; padding-bottom: 4px; }");
    updateText();
}

// With the switch on, the left arrow reads TogglePage and the right one ToggleScene; with it off
// they swap.
void ImmediateToolTipButton::updateText()
{
    LanguageUtilities *language = LanguageUtilities::instance();
    m_toolTip->setText(m_left == Utilities::getTeskarToggleSwitch()
                           ? language->getTranslation("TogglePage", "切换页码")
                           : language->getTranslation("ToggleScene", "切换场景"));
    m_toolTip->adjustSize();
}

void ImmediateToolTipButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    if (!m_toolTip)
        return;
    // Read again on each entry in case the switch or language changed, and before placing, which
    // needs the label's adjusted width.
    updateText();
    QWidget *top = window();
    const QPoint corner = mapTo(top, QPoint(0, 0));
    // The grandparent's left and right sides bound the label, in window coordinates.
    QWidget *grandparent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const int edge = grandparent ? grandparent->mapTo(top, QPoint(0, 0)).x() : 0;
    int x = 0;
    if (m_left) {
        // A button at 50 with a label 60 wide gives -10; with the edge at 0 the label moves to 2.
        x = corner.x() - m_toolTip->width();
        if (x < edge)
            x = edge + 2;
    } else {
        x = corner.x() + width();
        if (grandparent && x + m_toolTip->width() >= edge + grandparent->width())
            x = edge + grandparent->width() - m_toolTip->width() - 2;
    }
    m_toolTip->move(x, corner.y() - m_toolTip->height() - 2);
    m_toolTip->raise();
    m_toolTip->show();
}

void ImmediateToolTipButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_toolTip)
        m_toolTip->hide();
}
