#pragma once

#include <QWidget>

class CollapseButton;
class MiddleMenuGroup;
class MiddleMenuItem;
class QSpacerItem;
class QVBoxLayout;

// The collapsible panel on the left of the tutorial page: the collapse button above the tutorial menu.
class MiddleMenu : public QWidget
{
public:
    explicit MiddleMenu(QWidget *parent = nullptr);

    void expandMiddleMenu();
    void collapseMiddleMenu();
    MiddleMenuItem *mainMenuItem() const;
    MiddleMenuGroup *menuGroup() const;
    CollapseButton *toggleBtn() const;
    int menuSpacing() const;

private:
    // The spacer grows while the group is hidden, so the button stays at the top.
    void setCollapsed(bool collapsed);

    QVBoxLayout *m_layout = nullptr;
    CollapseButton *m_button = nullptr;
    QSpacerItem *m_spacer = nullptr;
    MiddleMenuGroup *m_group = nullptr;
};
