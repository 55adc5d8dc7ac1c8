#pragma once

#include "qeltraorbelkparent.h"

#include <QPoint>
#include <QTimer>

class MyHLine;
class OrbelkActionRingActionCanvasLabel;
class OVDevice;
class QPropertyAnimation;
class QPushButton;
class RotaryWidget;

// The action-ring page: the ring's eight slot keys, docked around the ring's picture in the main
// window, or open in the round overlay above every window, where the dial pod's second knob moves
// the selection and the action-ring key runs the selected slot. The animations are in
// qeltraorbelkactionringwidgetanimations.cpp.
class QeltraOrbelkActionRingWidget : public QeltraOrbelkParent
{
    Q_OBJECT
public:
    static constexpr const char *model = "Qeltra-Orbelk-ActionRing";
    static constexpr int slotCount = 8;
    static constexpr int openingMs = 105;
    static constexpr int closingMs = 90;
    // Knob turns: counter-clockwise and clockwise.
    static constexpr int turnCounterClockwise = 96;
    static constexpr int turnClockwise = 97;

    QeltraOrbelkActionRingWidget(OrbelkViewHost *host, QWidget *parent);
    ~QeltraOrbelkActionRingWidget() override;

    void setCurrentDevice() override;

    void showActionRingWidget();
    // Closes at once: the overlay hides, the keys dock on the page and the panel shows the dial pod.
    void closeActionRingWidgetSteps();
    // Runs the selected slot's action: a press, the release 50 ms later.
    void clickedCanvasLabel();
    // Places the keys and lines for the current state.
    void updateWidgetsCoordinates();
    // Slides the keys out (true, opening) or in (false, closing).
    void ActionRingShoworCloseAnimation(bool isShow);
    // Turns line index into the selection bar (true) or back into a dot; the third argument is not used.
    void LineAnimation(bool select, int index, bool = false);
    bool RRotaryWidgetIsShow() const;
    void setRingShowPos(QPoint point);
    QPoint ringShowPos() const;
    // The ActionID of the action-ring key whose ring this is; empty while closed.
    void setOpenActionID(const QString &actionID);
    QString openActionID() const;
    // Derived from the position: (-position) mod 8.
    int selectedIndex() const;
    int position() const;
    OVActionCanvasLabel *selectedKey() const;
    RotaryWidget *overlay() const;
    MyHLine *line(int index) const;
    // The opening and closing animations of slot 0 (the others run alongside).
    bool isAnimating() const;
    // From the opening until the slide's end 105 ms later, when the selected slot grows.
    bool isOpening() const;
    // Where the slots stand on the page and in the overlay.
    static QPoint pagePosition(int index);
    static QPoint overlayPosition(int index);

public slots:
    // Every key event of the device view; acts on the knob turns 96 and 97 while the ring is open.
    void RotationOfKnob(OVDevice *tmpDevice, int actionLocation, int keyEvent);
    void closeActionRingWidgetAnimation();

signals:
    // The ring docked: the panel goes back to the dial-pod page.
    void sigShowDialpodPage();

private:
    OrbelkActionRingActionCanvasLabel *slotKey(int index) const;
    void onTimerStep();

    QPoint m_showPoint{-1, -1};
    int m_position = 0;
    int m_turnCounter = 0;
    bool m_shown = false;
    RotaryWidget *m_overlay = nullptr; // a window of its own, deleted with the page
    QPushButton *m_closeButton = nullptr;
    QString m_openActionID;
    OVActionCanvasLabel *m_selectedKey = nullptr;
    QList<QPropertyAnimation *> m_lineGeometryAnimations;
    QList<QPropertyAnimation *> m_lineColourAnimations;
    QList<QPropertyAnimation *> m_openingAnimations;
    QList<QPropertyAnimation *> m_closingAnimations;
    QList<MyHLine *> m_lines;
    QTimer m_timer;
    QList<QPoint> m_overlayPositions;
};
