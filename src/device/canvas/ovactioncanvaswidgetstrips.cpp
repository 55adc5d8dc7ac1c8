#include "ovactioncanvaswidget.h"

#include "ovdevicedisplaywidget.h"
#include "tovrin75showwidget.h"

// The signals of a view's hosted strip: audio, profile switches and the controller to the canvas,
// page steps to its view, the brightness save as a key's.

void OVActionCanvasWidget::connectHostedStrip(Tovrin75ShowWidget *strip, OVDeviceDisplayWidget *view)
{
    using S = Tovrin75ShowWidget;
    using C = OVActionCanvasWidget;
    connect(strip, &S::sigStartAudioPlay, this, &C::startAudioPlay);
    connect(strip, &S::sigAdjustAudioPlayVolume, this, &C::adjustAudioPlayVolume);
    connect(strip, &S::sigStopAudioPlay, this, &C::stopAudioPlay);
    connect(strip, &S::sigControllerChanged, this, &C::sigControllerChanged);
    connect(strip, &S::sigSwitchToDefaultProfile, this, &C::sigSwitchToDefaultProfile);
    connect(strip, &S::sigSwitchToPreviousProfile, this, &C::sigSwitchToPreviousProfile);
    connect(strip, &S::sigSwitchToNextProfile, this, &C::sigSwitchToNextProfile);
    connect(strip, &S::sigPreviousPage, view, &OVDeviceDisplayWidget::gotoPreviousPage);
    connect(strip, &S::sigNextPage, view, &OVDeviceDisplayWidget::gotoNextPage);
    connect(strip, &S::sigGotoPage, view, &OVDeviceDisplayWidget::gotoPage);
    connect(strip, &S::sigUpdateActionProgressDisplay, strip, [this](OVDevice *device) { saveChangedBrightness(device); },
            Qt::DirectConnection);
    connect(strip, qOverload<const QString &, const QString &, QString>(&S::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile));
    connect(strip, qOverload<const QString &, const QString &, int, QString>(&S::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile));
}
