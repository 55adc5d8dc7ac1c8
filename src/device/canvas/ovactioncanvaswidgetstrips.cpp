#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevicedisplaywidget.h"
#include "tovrin75showwidget.h"

#include <type_traits>

// The signals of a view's hosted strip (the touch strip or the card strip): audio, profile switches
// and the controller to the canvas, page steps to its view, the brightness save as a key's.

template <class Strip>
void OVActionCanvasWidget::connectHostedStrip(Strip *strip, OVDeviceDisplayWidget *view)
{
    using C = OVActionCanvasWidget;
    connect(strip, &Strip::sigStartAudioPlay, this, &C::startAudioPlay);
    connect(strip, &Strip::sigStopAudioPlay, this, &C::stopAudioPlay);
    connect(strip, &Strip::sigControllerChanged, this, &C::sigControllerChanged);
    connect(strip, &Strip::sigSwitchToDefaultProfile, this, &C::sigSwitchToDefaultProfile);
    connect(strip, &Strip::sigSwitchToPreviousProfile, this, &C::sigSwitchToPreviousProfile);
    connect(strip, &Strip::sigSwitchToNextProfile, this, &C::sigSwitchToNextProfile);
    connect(strip, &Strip::sigPreviousPage, view, &OVDeviceDisplayWidget::gotoPreviousPage);
    connect(strip, &Strip::sigNextPage, view, &OVDeviceDisplayWidget::gotoNextPage);
    connect(strip, &Strip::sigGotoPage, view, &OVDeviceDisplayWidget::gotoPage);
    connect(strip, &Strip::sigUpdateActionProgressDisplay, strip, [this](OVDevice *device) { saveChangedBrightness(device); },
            Qt::DirectConnection);
    connect(strip, qOverload<const QString &, const QString &, QString>(&Strip::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile));
    connect(strip, qOverload<const QString &, const QString &, int, QString>(&Strip::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile));
    // Only the card strip's items set an audio volume of their own.
    if constexpr (std::is_same_v<Strip, Tovrin75ShowWidget>)
        connect(strip, &Strip::sigAdjustAudioPlayVolume, this, &C::adjustAudioPlayVolume);
}

template void OVActionCanvasWidget::connectHostedStrip(Tovrin75ShowWidget *, OVDeviceDisplayWidget *);
template void OVActionCanvasWidget::connectHostedStrip(OVActionTouchBarWidget *, OVDeviceDisplayWidget *);
