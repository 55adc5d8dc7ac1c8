#pragma once

#include <QScrollArea>

class QStackedLayout;

// The canvas's device views, one shown at a time, in a scroll area: a view that needs more room than
// the canvas has keeps its size and scrolls, instead of being squeezed until its keys overlap.
class ViewStack : public QScrollArea
{
    Q_OBJECT
public:
    explicit ViewStack(QWidget *parent);

    void addView(QWidget *view);
    void showView(QWidget *view);

private:
    // Holds the views; only the shown one sets how large it must be.
    class Views;
    Views *m_views;
    QStackedLayout *m_stack;
};
