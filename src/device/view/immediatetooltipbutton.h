#pragma once

#include <QPushButton>
#include <QPointer>

class QLabel;

// A page arrow whose tool tip shows at once beside it, saying whether it turns pages or scenes.
class ImmediateToolTipButton : public QPushButton
{
    Q_OBJECT
public:
    ImmediateToolTipButton(bool left, QWidget *parent = nullptr);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateText();

    QPointer<QLabel> m_toolTip;
    bool m_left;
};
