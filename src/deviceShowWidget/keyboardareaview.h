#pragma once

class QImage;

// The keyboard view of a device view: the keys on its screens tell their plugins the active area.
class KeyboardAreaView
{
public:
    virtual ~KeyboardAreaView() = default;
    virtual void sendKeyboardAreaEvent(int area) = 0;
    // The background picture behind its keys (a frame of a background video); called on the GUI thread.
    virtual void setBackgroundImage(const QImage &) {}
};
