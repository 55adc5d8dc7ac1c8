#pragma once

#include <QWidget>

class MiddleMenu;
class PlaskirTutorialContent;
class QStackedLayout;

// The tutorial page: the collapsible tutorial menu beside a stack of content pages, one per menu entry after
// the overview page.
class PlaskirTutorialPage : public QWidget
{
public:
    explicit PlaskirTutorialPage(QWidget *parent = nullptr);

    // Builds a content page for every menu entry; the overview page gets every picture.
    void renderPage();
    int addPage(QWidget *page);
    void switchTo(QWidget *page);
    void switchTo(int index);
    // Folds the menu down to its button, or opens it again.
    void toggleMiddleMenu();
    MiddleMenu *middleMenu() const;
    QStackedLayout *pageStack() const;

private:
    int m_contentStretch = 4;
    int m_animationDuration = 300;
    MiddleMenu *m_menu = nullptr;
    QStackedLayout *m_stack = nullptr;
    PlaskirTutorialContent *m_overview = nullptr;
};
