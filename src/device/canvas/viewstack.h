#pragma once

#include <QScrollArea>

class QStackedLayout;

// The canvas's device views, one shown at a time, in a scroll area: a view that needs clearly more
// room than the canvas has keeps its size and scrolls, instead of being squeezed until its keys
// overlap; one only a few pixels larger is laid out in the canvas as it is.
class ViewStack : public QScrollArea
{
    Q_OBJECT
public:
    explicit ViewStack(QWidget *parent);

    void addView(QWidget *view);
    void showView(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Gives the views the room the shown one needs along the directions where it is to scroll.
    void fitShownView();

    // Holds the views; as large as fitShownView says, not as the largest of them.
    class Views;
    Views *m_views;
    QStackedLayout *m_stack;
};
