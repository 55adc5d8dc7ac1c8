#pragma once

class QEvent;
class QObject;
class QWidget;

// The view's styled ground: paints it, and marks the view opaque while that ground hides everything beneath it.
class ViewGround
{
public:
    explicit ViewGround(QWidget &view);

    // Paints the style sheet's background and border of the view.
    void paint();
    // After a resize, polish, style, palette or enabled change of the view: whether its parents may
    // skip the repaint under each changed key.
    void onViewEvent(const QObject *watched, const QEvent *event);

private:
    // Whether the widget's own styled ground leaves no pixel of what lies beneath it showing.
    bool coversView() const;

    QWidget &m_view;
};
