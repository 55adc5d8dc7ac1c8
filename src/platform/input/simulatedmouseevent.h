#pragma once

#include <QObject>

// Clicks, moves and scrolls the pointer at global screen points. Buttons: 0 left, 1 right,
// 2 vertical-wheel button, 3 horizontal-wheel button, 4 and 5 side buttons. Wheels: 2 vertical
// (positive up), 3 horizontal (positive left). Made per use, on any thread; false when nothing was sent.
class SimulatedMouseEvent : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedMouseEvent(QObject *parent = nullptr);

    // The final flags are kept for callers; points are always global.
    bool simulateMouseClick(int button, int x, int y, bool press, bool release, bool local = false);
    bool simulateMouseDoubleClick(int button, int x, int y, bool local = false);
    bool simulateMouseMove(int x, int y, bool absolute = true);
    bool simulateMouseWheelMovement(int wheel, int amount);

    // The X pointer button of a button index; 0 for an index outside 0 to 5.
    static int xButton(int button);
};
