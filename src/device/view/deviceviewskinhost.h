#pragma once

#include "skinpanelhost.h"

class OVDeviceDisplayWidget;

// The keycap skin panel reaches its device view through this: device, model, picture mode, the
// skin picture label, the error box and the keys' animations.
class DeviceViewSkinHost : public SkinPanelHost
{
public:
    explicit DeviceViewSkinHost(OVDeviceDisplayWidget *view);

    QPointer<OVDevice> device() const override;
    QString model() const override;
    int displayMode() const override;
    void showPreview(const QPixmap &picture) override;
    void tickMessageError(const QString &title, const QString &content) override;
    void stopKeyAnimations() override;

private:
    OVDeviceDisplayWidget *m_view;
};
