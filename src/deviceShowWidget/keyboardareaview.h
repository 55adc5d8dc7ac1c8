#pragma once

// The keyboard view of a device view: the keys on its screens tell their plugins the active area.
class KeyboardAreaView
{
public:
    virtual ~KeyboardAreaView() = default;
    virtual void sendKeyboardAreaEvent(int area) = 0;
};
