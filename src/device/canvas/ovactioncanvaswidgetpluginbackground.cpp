#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"

#include <QTimer>

// A plugin that takes over a device's background: with clearIcon the key pictures go from the
// screen and the device's key actions wait until the plugin gives the background back.

namespace {
constexpr int restoreDelayMs = 50;

bool isBackgroundModel(const QString &model)
{
    return model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
           || model == QLatin1String("PlaskirKivvel");
}

QString deviceIdOf(OVActionCanvasLabel *key)
{
    return OVPluginServer::deviceId(key->getCurrentDeviceUUID(), key->getThisSerialNumber());
}
}

void OVActionCanvasWidget::onSetBackGround(const QString &device, const QString &, bool clearIcon)
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(key->getCurrentDevice());
        if (!view || !isBackgroundModel(key->getCurrentDeviceUUID()) || deviceIdOf(key) != device)
            continue;
        if (clearIcon) {
            enterScreenSaverMode(key->getCurrentDeviceUUID(), key->getThisSerialNumber());
            view->setDisabledFunction(true);
        }
        return;
    }
}

void OVActionCanvasWidget::onStopBackGround(const QString &device, bool clearIcon, bool resumeInteractive)
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (deviceIdOf(key) != device)
            continue;
        const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(key->getCurrentDevice());
        if (!view)
            return;
        const QString model = key->getCurrentDeviceUUID();
        const QString serialNumber = key->getThisSerialNumber();
        QTimer::singleShot(restoreDelayMs, view, [this, view, model, serialNumber, clearIcon, resumeInteractive] {
            if (clearIcon) {
                closeScreenSaverMode(model, serialNumber);
                view->setDisabledFunction(false);
            }
            OVActionCanvasLabel *interactive = view->getInteractiveBackgroundLabel();
            if (resumeInteractive && interactive && interactive->haveAction())
                view->performActionInteractiveBackgroundLabel();
        });
        return;
    }
}
