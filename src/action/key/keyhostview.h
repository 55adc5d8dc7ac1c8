#pragma once

// What a key asks of the device view its device belongs to; the view implements it.
class KeyHostView
{
public:
    virtual ~KeyHostView();
    // Whether the view has switched its keys' functions off: a key then skips its action's dispatch.
    virtual bool getDisabledFunction() const = 0;
};
