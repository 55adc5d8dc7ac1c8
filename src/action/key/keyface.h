#pragma once

#include "keyframelayer.h"
#include "recentpair.h"

#include <QEvent>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>
#include <utility>

class OVActionCanvasLabel;
class QPainter;

// What the key shows on screen: its style sheet, canvas copy, painted face and selected look.
class KeyFace
{
public:
    // drawFrame draws the label's own frame into a painter.
    KeyFace(OVActionCanvasLabel &key, std::function<void(QPainter &)> drawFrame);

    // Paints the key's face; false when the label is to paint its contents over what was painted.
    bool paint();
    // The frame's layer is drawn again after a style, palette or font change of the label.
    void changed(QEvent::Type type);
    // What lies beneath the key, painted into a painter in the key's own coordinates: given one, the
    // key paints it under its face and so paints every pixel of its own, and nothing beneath it is
    // painted again when it changes. Given none, what lies beneath is painted before the key.
    void setGround(std::function<void(QPainter &)> ground);

    // The on-screen copy of the current picture, its corners rounded, shown by the label.
    void refreshCanvasPixmap();
    // The copy made now, or once the window is shown again while it is out of sight.
    void refreshWhenShown();
    // The copy the window missed while out of sight, made now; false when none was missed.
    bool refreshMissed();

    // The style sheet by controller kind, model group and place; the frame the painting clips to.
    void changeStyles(bool selected);
    void changeToClickStyles();
    void changeToReleaseStyles();
    bool isOnClickStyles() const;
    // An item of a hosted view (touch strip, strip keyboard) rather than a key of the device grid.
    void setHostedItem(bool hosted);
    bool isHostedItem() const;
    // The frame changeStyles chose, which the painting clips a shared picture to; -1 when not set.
    qreal keypadBorderWidth() const;
    qreal keypadCornerRadius() const;
    qreal knobCornerRadius() const;
    // The gap between neighbouring keys (or strip slots) of a picture shared by several keys, and
    // that shared picture; the key paints its own slice of it under its face.
    void setGridGap(int gap);
    void setStripGap(int gap);
    void setKeypadBackgroundPixmap(const QPixmap &picture);
    void setKnobBackgroundPixmap(const QPixmap &picture);

private:
    // The common face: the frame's layer under the picture, scaled as the label scales its contents.
    void paintFace();
    // What the kept layers are drawn for besides the size.
    KeyFrameLayer::Look look() const;
    int styleState() const;
    // The frame's layer with the picture (if any) scaled to the contents and drawn over it where the
    // label draws it.
    QPixmap wholeFace(const QPixmap &frame, const QPixmap &picture, const QRect &contents) const;
    // The ground beneath the key when it has one, then the styled background, which the key paints
    // itself (Qt paints none under it).
    void paintStyledBackground(QPainter &painter);

    OVActionCanvasLabel &m_key;
    const std::function<void(QPainter &)> m_drawFrame;
    std::function<void(QPainter &)> m_ground;
    int m_groundCount = 0; // grounds given so far: the frame's layer is drawn again for a new one
    // The canvas pictures with their rounded corners, by the picture and radius they were made from.
    RecentPair<std::pair<qint64, int>, QPixmap> m_canvasPixmaps;
    bool m_canvasStale = false; // the picture changed while the window was out of sight
    // The frame drawn once for the face.
    KeyFrameLayer m_frameLayer;
    KeyFrameLayer m_groundLayer; // the styled background alone, under the faces the label paints
    // What a whole face is made from: the frame's layer, the label's picture (0 for none), where and
    // how the picture lies.
    struct WholeFace
    {
        qint64 frame = 0;
        qint64 picture = 0;
        QRect contents;
        Qt::Alignment alignment;
        bool enabled = true;
        bool operator==(const WholeFace &other) const
        {
            return frame == other.frame && picture == other.picture && contents == other.contents
                   && alignment == other.alignment && enabled == other.enabled;
        }
    };
    // The last two whole faces: a key that shows two pictures in turn repaints either by a copy.
    RecentPair<WholeFace, QPixmap> m_wholeFaces;
    QPixmap m_keypadBackgroundPixmap;
    QPixmap m_knobBackgroundPixmap;
    bool m_hostedItem = false;
    bool m_onClickStyles = false;
    qreal m_keypadBorderWidth = -1.0;
    qreal m_keypadCornerRadius = -1.0;
    int m_keypadSpacing = -1;
    qreal m_knobBorderWidth = -1.0;
    qreal m_knobCornerRadius = -1.0;
    int m_knobSpacing = -1;
};
