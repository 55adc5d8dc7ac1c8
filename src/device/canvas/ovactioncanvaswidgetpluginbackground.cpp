/*
 * Puts a plugin's picture on a device and later restores the device's own background. Both slots
 * search all keys for one whose device id matches, use it merely to reach the view, and stop after
 * that first match, so a device without keys is not reached. Setting works at once, while
 * restoring waits on a short timer.
 */
#include "ovactioncanvaswidget.h"

#include "backgroundmodels.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QTimer>

// A plugin that takes over a device's background: its picture fills the screen (with clearIcon
// the key pictures go and the device's key actions wait) until it gives the background back.

namespace {
// Time between a plugin's stop command and the restoring of the device's own background.
constexpr int restoreDelayMs = 50;

QString deviceIdOf(OVActionCanvasLabel *key)
{
    return OVPluginServer::deviceId(key->getCurrentDeviceUUID(), key->getThisSerialNumber());
}
}

void OVActionCanvasWidget::onSetBackGround(const QString &device, const QString &image, bool clearIcon)
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(key->getCurrentDevice());
        if (!view || !BackgroundModels::isPestowGroup(key->getCurrentDeviceUUID()) || deviceIdOf(key) != device)
            continue;
        // The mode has to be entered before the check below, which compares clearIcon with the
        // view's state.
        if (clearIcon) {
            enterScreenSaverMode(key->getCurrentDeviceUUID(), key->getThisSerialNumber());
            view->setDisabledFunction(true);
        }
        // Only a picture given inline is taken, never a path; its prefix in any case.
        const bool dataUri = image.isEmpty() || image.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive);
        // A picture without clearIcon is refused while the view is in screen saver mode, so it
        // does not replace what that mode shows.
        if (!dataUri || clearIcon != view->isScreenSaverMode())
            return;
        QImage picture;
        // Data that does not decode as a picture ends the call before the running background is
        // stopped.
        if (!picture.loadFromData(Utilities::getImageFromDataURIScheme(image)))
            return;
        // Video decoding ends before the picture goes out; a decoder still at work could draw over
        // it.
        view->StopVideoDecoderThreadAndDelete(true);
        view->StopVideoDecoderThreadAndDelete(false);
        view->StopVideoDecoderThreadAndDeleteFull();
        // copy() gives the signal pixels of its own, apart from the picture handed to the view
        // below.
        emit view->sigSendData2Dev_Vedio(picture.copy(), 0.0f, 0.0f, view->getCurrentDevice().data());
        view->setPluginBackGroundDisplayWidget(picture);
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
        // Taken as values because the key may be gone when the timer fires.
        const QString model = key->getCurrentDeviceUUID();
        const QString serialNumber = key->getThisSerialNumber();
        // The view is the timer's context, so the restoring is dropped if the view is destroyed
        // first.
        QTimer::singleShot(restoreDelayMs, view, [this, view, model, serialNumber, clearIcon, resumeInteractive] {
            view->UpDateBackGroundVedio_Send2Dev();
            view->UpDateBackGroundUI_Send2Dev();
            view->cleanPluginBackGroundDisplayWidget();
            // Undoes what clearIcon did on setting, so the stop command must carry the same flag.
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
