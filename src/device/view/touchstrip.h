#pragma once

// The touch strip of a device view as the key routing drives it.
class TouchStrip
{
public:
    virtual ~TouchStrip() = default;
    // Follows a slide to x.
    virtual void setCoreX(int x) = 0;
    // Records x as the touch position; the index of the item under x, -1 for none.
    virtual int getTouchbarLoactionFromX(int x) = 0;
    // Press and release of an item; -1 does nothing.
    virtual void performActionKeyDownItem(int index) = 0;
    virtual void performActionKeyUpItem(int index) = 0;
    // Whether the strip's picture goes to the device.
    virtual void setImageSending(bool on) = 0;
};
