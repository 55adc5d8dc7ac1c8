#pragma once

#include <QWidget>

class QPushButton;

// The narrow button column of the navigation window: "Hot" and "Tutorial".
class PlaskirNavigationMenu : public QWidget
{
public:
    explicit PlaskirNavigationMenu(QWidget *parent = nullptr);

    QPushButton *hotBtn() const;
    QPushButton *tutorialBtn() const;

private:
    int m_width = 120;
    QPushButton *m_hotButton = nullptr;
    QPushButton *m_tutorialButton = nullptr;
};
