#pragma once

#include <QWidget>

class PlaskirDiscoverPage;
class PlaskirTutorialPage;
class QStackedLayout;

// The stack of the navigation window's two pages: discovery at index 0, tutorial at index 1.
class PlaskirNavigationPageContainer : public QWidget
{
public:
    explicit PlaskirNavigationPageContainer(QWidget *parent = nullptr);

    int addPage(QWidget *page);
    void switchTo(int index);
    QStackedLayout *pageStack() const;

private:
    QStackedLayout *m_stack = nullptr;
};
