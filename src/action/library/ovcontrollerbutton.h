#pragma once

#include <QPushButton>

class QLabel;

// One controller tab: a text, with a selected and an unselected style.
class OVControllerButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OVControllerButton(QWidget *parent);

    void changeStyles(bool selected);
    bool isOnClickStyles() const { return m_selected; }
    void setDisplayText(const QString &text);
    QString displayText() const;

private:
    QLabel *m_text = nullptr;
    QString m_backgroundColour;
    bool m_selected = false;
};
