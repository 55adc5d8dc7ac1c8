#pragma once

class OVActionCanvasWidget;

// What the action library needs of the window that holds it; the main window implements it.
class ActionLibraryHost
{
public:
    virtual ~ActionLibraryHost() = default;
    // The canvas whose shown device view receives double-clicked actions; null when there is none.
    virtual OVActionCanvasWidget *actionCanvas() const = 0;
    // Reapplies the stored action visibility of the current device to the library.
    virtual void updateActionState() = 0;
    // Refreshes the device view the canvas shows (after a plugin import).
    virtual void displayAngleChanged() = 0;
};
