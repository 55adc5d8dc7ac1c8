#pragma once

#include "actiondata.h"

class KeyCarousel;
class KeyCustomImages;
class KeyData;
class KeyHandOver;
class KeyInstall;
class KeyPlacement;
class KeyPluginEvents;
class KeyPluginPictures;
class KeyPointer;
class KeyTriggerSlots;
class OVActionCanvasLabel;
class QMouseEvent;
struct ImageStruct;

// Moving the key's action by drag: the drag out with its archive, and the move or swap where it lands.
// The dragged key takes part in a move through its own KeyMove (the key lets it in as a friend).
class KeyMove
{
public:
    KeyMove(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPointer &pointer,
            KeyHandOver &handOver, KeyInstall &install, KeyPluginPictures &pluginPictures, KeyCarousel &carousel,
            KeyPluginEvents &pluginEvents, KeyCustomImages &customImages, KeyTriggerSlots &triggerSlots);

    // A left drag far enough from the press starts dragging the action out, its archive attached.
    void dragOut(QMouseEvent *event);
    // The moved key landed here: the exchange with it, the profile written, both pictures to the device.
    void land(OVActionCanvasLabel *source);

    // The two keys' temporary title, picture and target change places.
    static void exchangeTmpDisplayData(OVActionCanvasLabel *a, OVActionCanvasLabel *b);

private:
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
    // The other key's own mover.
    static KeyMove &of(OVActionCanvasLabel *key);
    // This key's half of a swap of the temporary title, picture and target with the other's.
    void exchangeDisplayWith(KeyMove &other);
    // The key's current picture as a device record, announced to the view when it has one.
    ImageStruct announcedRecord();

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyPointer &m_pointer;
    KeyHandOver &m_handOver;
    KeyInstall &m_install;
    KeyPluginPictures &m_pluginPictures;
    KeyCarousel &m_carousel;
    KeyPluginEvents &m_pluginEvents;
    KeyCustomImages &m_customImages;
    KeyTriggerSlots &m_triggerSlots;
};
