#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class OVDevice;

// What the screen tools need of the device view that opened them: its device, and its background
// editor, which they replace with a new one holding the file they made. The view implements it.
class ScreenToolHost
{
public:
    virtual ~ScreenToolHost() = default;
    // The view's device; null once it is gone.
    virtual QPointer<OVDevice> getCurrentDevice() const = 0;
    // Replaces the open background editor by a new one for device and loads path into it; isTop is
    // the background area for the file, or empty to keep the editor's own choice (the top area).
    virtual void openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop) = 0;
};
