#pragma once

#include <QPointer>
#include <QString>

class OVDevice;
class QPixmap;

// What the keycap skin panel needs of the device view that holds it; the view's side implements it.
// Every member may be called from a transfer's pool thread except showPreview (GUI thread).
class SkinPanelHost
{
public:
    virtual ~SkinPanelHost() = default;
    // The view's device object; null when it is gone.
    virtual QPointer<OVDevice> device() const = 0;
    // The view's model identifier.
    virtual QString model() const = 0;
    // The picture mode the view shows: 187 (number pad), 204 (calculator) or 170 (keys).
    virtual int displayMode() const = 0;
    // Shows the picture in the view's skin picture label.
    virtual void showPreview(const QPixmap &picture) = 0;
    // Queues the view's error box on the GUI thread and returns at once.
    virtual void tickMessageError(const QString &title, const QString &content) = 0;
    // Every key of the view stops its animation (on the GUI thread).
    virtual void stopKeyAnimations() = 0;
};
