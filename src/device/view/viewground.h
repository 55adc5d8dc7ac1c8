#pragma once

#include <QList>
#include <QPointer>

class OVActionCanvasLabel;
class QEvent;
class QObject;
class QWidget;

// The view's styled ground: paints it, marks the view opaque while that ground hides everything
// beneath it, and has each key that stands on the ground alone paint its own piece of it.
class ViewGround
{
public:
    explicit ViewGround(QWidget &view);

    // Paints the style sheet's background and border of the view.
    void paint();
    // An event of the view or of one of its children (the view watches them all). After a resize,
    // polish, style, palette or enabled change of the view: whether its parents may skip the repaint
    // under each changed key. After any change of what lies where: the keys leave the ground to the
    // view at once, and paint their pieces again once the view has settled.
    void onViewEvent(QObject *watched, const QEvent *event);

private:
    // Whether the widget's own styled ground leaves no pixel of what lies beneath it showing.
    bool coversView() const;
    void withdraw();
    void handOut();
    // Whether nothing but the view's ground lies beneath the key.
    bool standsOnGround(const QWidget *key) const;

    QWidget &m_view;
    bool m_covers = false;
    bool m_handOutQueued = false;
    QList<QPointer<OVActionCanvasLabel>> m_grounded; // the keys that paint their piece
};
