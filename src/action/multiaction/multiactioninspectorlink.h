#pragma once

class OVActionCanvasLabel;

// What the editor windows ask of the property inspector; the window hands over the inspector's.
class MultiActionInspectorLink
{
public:
    virtual ~MultiActionInspectorLink() = default;
    // The key the inspector's preview shows; null when none.
    virtual OVActionCanvasLabel *previewedKey() const = 0;
    // Shows or hides the carousel's step-time field with its label.
    virtual void setCycleFieldVisible(bool visible) = 0;
    // Switches the inspector to its multi-action mode and shows it.
    virtual void showMultiActionMode() = 0;
    // Leaves that mode: the inspector shows the key's own settings again.
    virtual void leaveMultiActionMode() = 0;
};
