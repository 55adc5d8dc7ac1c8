#pragma once

#include "orbelkviewhost.h"

class OVDeviceDisplayWidget;

// The dial pod's panel reaches its device view through this: the view's device, model and keys.
class DeviceViewOrbelkHost : public OrbelkViewHost
{
public:
    explicit DeviceViewOrbelkHost(OVDeviceDisplayWidget *view);

    OVDevice *device() const override;
    void setModel(const QString &model) override;
    void addKey(OVActionCanvasLabel *key) override;
    QList<OVActionCanvasLabel *> keys() const override;

private:
    OVDeviceDisplayWidget *m_view;
};
