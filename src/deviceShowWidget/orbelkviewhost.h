#pragma once

#include <QList>
#include <QString>

class OVActionCanvasLabel;
class OVDevice;

// What the dial pod's panel needs of the device view that hosts it; the view's side implements it.
class OrbelkViewHost
{
public:
    virtual ~OrbelkViewHost() = default;
    // The view's device object; null when it is gone.
    virtual OVDevice *device() const = 0;
    // The view's model identifier becomes the model a page stands for.
    virtual void setModel(const QString &model) = 0;
    // A key of the panel joins the view's key list and is filtered by the view.
    virtual void addKey(OVActionCanvasLabel *key) = 0;
    // The view's key list.
    virtual QList<OVActionCanvasLabel *> keys() const = 0;
};
