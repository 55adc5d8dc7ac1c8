#pragma once

#include <QPushButton>

class OVEmilyWidget;

// A support-strip button that shows its contact card while hovered; the card is a child of the
// strip's parent so that it can reach above the strip.
class OVEmilyButton : public QPushButton
{
public:
    OVEmilyButton(QWidget *parent, QWidget *cardParent, const QString &edition);
    ~OVEmilyButton() override;

    OVEmilyWidget *card() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OVEmilyWidget *m_card;
};
