#pragma once

#include "ovactioncanvaslabel.h"

#include <QPoint>
#include <QSize>

class QGraphicsDropShadowEffect;
class QPropertyAnimation;

// A key of the dial pod's panel: one of the six controls of the dial-pod page or one of the eight
// slots of the action ring. Round or rounded-square looks by where it sits, an enlarge animation
// for the selected ring slot and its way back, and a drop shadow while it is enlarged.
class OrbelkActionRingActionCanvasLabel : public OVActionCanvasLabel
{
    Q_OBJECT
public:
    static constexpr int enlargeMs = 200;
    static constexpr int returnMs = 100;

    OrbelkActionRingActionCanvasLabel(OVDevice *device, QWidget *parent);

    void changeStyles(bool clicked) override;
    void updateThisPixmap() override;

    // Enlarges (true) or goes back to the normal rectangle (false); the second argument is not used.
    void ChangeAnimation(bool clicked, bool);
    // The enlarge animation: 1.2 times the normal size, centred on the normal rectangle.
    void clickedAnimation();
    void setIsActionRingMode(bool on);
    bool isActionRingMode() const;
    // A ring slot (true) or a control of the dial pod (false); set by the page that makes the key.
    void setRingKey(bool ring);
    bool isRingKey() const;
    // Stores the place as the normal position and moves the key there.
    void move(int x, int y);
    QPoint normalPosition() const;
    QSize normalSize() const;
    // Lifts the size limits and puts the key back to its normal rectangle at once.
    void DefaultGeometry();
    // Stops the enlarge and return animations where they are.
    void stopAnimations();
    bool isEnlarging() const;
    bool isShadowShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPropertyAnimation *m_returnAnimation;
    QPropertyAnimation *m_enlargeAnimation;
    QSize m_normalSize{45, 45};
    QPoint m_normalPosition;
    bool m_ringMode = false;
    QGraphicsDropShadowEffect *m_shadow;
    bool m_ringKey = false;
};
