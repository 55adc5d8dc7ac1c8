/*
 * Joins the settings window and the canvas in both directions, mostly signal to signal, so that
 * neither has to know the other. Two static hooks also let the device display widgets ask the
 * window for its system choice box and its skin pictures. Connecting the same pair twice would
 * deliver each change twice.
 */
#include "canvassettingwiring.h"

#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "sibrowprokeycapskinwidget.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace CanvasSettingWiring {

void connect(OVSetting *setting, OVActionCanvasWidget *canvas)
{
    using S = OVSetting;
    using C = OVActionCanvasWidget;
    QObject::connect(setting, &S::sigOSComboxIndexChanged, canvas, &C::sigOSComboxIndexChanged);
    // A static setter keeps no tie to the window's lifetime; once the box is destroyed the
    // QPointer turns null and the function returns null.
    OVDeviceDisplayWidget::setSystemChoiceBox([box = QPointer<QComboBox>(setting->osComboBox())] { return box.data(); });
    QObject::connect(setting, &S::sigDisplayAngleChanged, canvas, &C::refreshAllDisplay);
    QObject::connect(setting, &S::sigFontStyleGlobalChanged, canvas, &C::updateAllAndDeviceDisplayWidget);
    QObject::connect(setting, &S::sigUpdateDeviceBrightnessDisplay, canvas, &C::onUpdateDeviceBrightnessDisplay);
    QObject::connect(canvas, &C::sigUpdateSettingBrightDisply, setting, &S::updateDeviceBrightDisplay);
    QObject::connect(canvas, &C::sigUpdateKeycapSkinWidget, setting, &S::sigUpdateKeycapSkinWidget);
    QObject::connect(setting, &S::sigActionRingShowPos, canvas, &C::sigActionRingShowPos);
    // After the page is destroyed the answer is an empty list.
    OVDeviceDisplayWidget::setKeycapSkinPictures([page = QPointer<SibrowProKeycapSkinWidget>(setting->keycapSkinWidget())] {
        return page ? page->storedStylePictures() : QStringList();
    });
    // The views hear the keycap style with the device shown now, whatever the window names.
    QObject::connect(setting, &S::sigComboxIdxChanged, canvas, [canvas](int index, const QString &, const QString &) {
        // Only the index comes from the signal; device and serial number are looked up at each
        // emission, not at connect time.
        emit canvas->sigComboxIdxChanged(index, Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
    });
    // Touch-strip slides and taps run their actions while their box is ticked.
    QObject::connect(setting->touchSlideBox(), &QCheckBox::stateChanged, canvas,
                     [](int state) { Utilities::setTouchSlide(state == Qt::Checked); });
    // Qt::Checked alone counts as on. Connecting passes nothing on; only later changes of the box
    // arrive here.
    QObject::connect(setting->touchClickBox(), &QCheckBox::stateChanged, canvas,
                     [](int state) { Utilities::setTouchClick(state == Qt::Checked); });
}

}
