#pragma once

#include "actiondata.h"

class KeyData;
class KeyHandOver;
class KeyPlacement;
class KeyPointer;
class OVActionCanvasLabel;
class QMouseEvent;

// Moving the key's action by drag: the drag out with its archive, and the move or swap where it lands.
class KeyMove
{
public:
    KeyMove(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPointer &pointer,
            KeyHandOver &handOver);

    // A left drag far enough from the press starts dragging the action out, its archive attached.
    void dragOut(QMouseEvent *event);
    // The moved key landed here: the exchange with it, the profile written, both pictures to the device.
    void land(OVActionCanvasLabel *source);

    // The two keys' temporary title, picture and target change places.
    static void exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b);
    // The key emptied by a move: its action leaves the profile and the picture.
    void emptyAfterMove();
    // Both keys' pictures to the device in one list.
    void handOverWith(OVActionCanvasLabel *source);
    // A routine landed on takes the dragged action as a new item; false when it is no such drop.
    bool addAsRoutineItem(OVActionCanvasLabel *source, const ActionData &routine, ActionData dragged);
    // Moves a "state0.png" picture of the old layout into Images before the action leaves the key.
    void moveLegacyPictures();
    // A knob's page change sits at the same knob on every page: it takes its new place on each page,
    // and what each page held there takes its old place.
    void exchangePageChangeOnEveryPage(OVActionCanvasLabel *source);

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyPointer &m_pointer;
    KeyHandOver &m_handOver;
};
