#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "datafolders.h"
#include "decodedpictures.h"
#include "folderwatch.h"
#include "keyplacement.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "volumecontroller.h"

#include <QMutexLocker>

#include <utility>

namespace {
// Changes of the settings folder: the key image size follows a setting (large icons).
quint64 settingsGeneration()
{
    static FolderWatch watch;
    return watch.generationIn(DataFolders::appData(), &DataFolders::config);
}
}

// The key's last composed picture and device payload, kept while nothing that shapes them changes,
// so that a press or a second redraw of an unchanged key costs a comparison.

KeyPictureInputs OVActionCanvasLabel::pictureInputs(bool withFrame) const
{
    // The folder counts below are taken with one read of the change queue.
    const FolderWatch::Moment moment;
    KeyPictureInputs inputs;
    inputs.model = getCurrentDeviceUUID();
    inputs.uuid = actionData.UUID;
    inputs.pluginRemoved = !inputs.uuid.isEmpty() && OVPluginManager::isPluginRemoved(inputs.model, inputs.uuid);
    inputs.state = actionData.State;
    // A state that needs repair, an animation frame and the page numbers (read from the profile) are
    // composed every time.
    // Item pictures hang on the items' plugin pictures too: composed every time.
    const bool itemPicture = !actionData.Actions.isEmpty()
                             && (inputs.uuid == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.toggle")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.LunBo")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")
                                 || inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger")
                                 || (inputs.uuid == QLatin1String("com.verrow.orvane.multiactions.routine")
                                     && actionData.Settings.value("Step").toInt(0) == 1));
    inputs.cacheable = !itemPicture && !(withFrame && !getTmpMotionGraphImage().isNull())
                       && inputs.uuid != QLatin1String("com.verrow.orvane.page.indicator")
                       && inputs.uuid != QLatin1String("com.verrow.orvane.page.change")
                       && (inputs.state == 0 || inputs.state < actionData.States.size());
    if (!inputs.cacheable)
        return inputs;
    inputs.controller = getController();
    inputs.location = getLocation();
    inputs.widgetSize = size();
    inputs.alertMark = withFrame && alertMark;
    inputs.okMark = withFrame && okMark;
    inputs.background = getTmpBackgroundImage();
    inputs.pluginPicture = getTmpDisplayImageData();
    inputs.states = actionData.States;
    inputs.settings = actionData.Settings;
    inputs.actions = actionData.Actions;
    inputs.userTitleEnabled = actionData.UserTitleEnabled;
    inputs.item = multiActionItemIndex;
    inputs.pluginTitle = getTmpDisplayString();
    inputs.target = getTarget();
    inputs.pageGotoChecked = m_placement->pageGotoChecked();
    inputs.hosted = hostedItem;
    inputs.pluginFolder = getPluginFilePath();
    inputs.profilePath = getCurrentProfilePath();
    inputs.deviceTitleStyle = FontStyleGlobalWidget::styleOf(inputs.model, getSerialNumber());
    inputs.pictureFolders = DecodedPictures::folderGeneration();
    inputs.settingsFolder = settingsGeneration();
    inputs.microphoneMuted =
        BuiltinImageNames::showsMicrophoneMute(inputs.uuid, builtinImageKey()) && VolumeController().isMicrophoneMute();
    inputs.level = progressLevel(QString(), -2);
    return inputs;
}

QImage OVActionCanvasLabel::rememberPicture(const KeyPictureInputs &inputs, const QImage &picture, bool announced)
{
    if (!inputs.cacheable)
        return picture;
    QMutexLocker locker(&pictureMemoLock);
    // The same pixels again keep the remembered image, and with it the payload encoded from it.
    if (pictureMemo.picture.isNull() || !(pictureMemo.picture == picture)) {
        // A new picture: the one before stays at hand, with its payloads, should the inputs return.
        if (pictureMemo.inputs.cacheable)
            previousPictureMemo = std::exchange(pictureMemo, KeyPictureMemo());
        pictureMemo.picture = picture;
    }
    pictureMemo.inputs = inputs;
    pictureMemo.announced = announced;
    return pictureMemo.picture;
}

QImage OVActionCanvasLabel::currentImage(bool withFrame)
{
    const KeyPictureInputs inputs = pictureInputs(withFrame);
    if (inputs.cacheable) {
        QMutexLocker locker(&pictureMemoLock);
        if (!(pictureMemo.inputs == inputs) && previousPictureMemo.inputs == inputs) {
            std::swap(pictureMemo, previousPictureMemo);
            // A held key sends a returning picture as a new one, then its pressed look.
            pictureMemo.pressedPicture = 0;
        }
        if (pictureMemo.inputs == inputs) {
            const QImage picture = pictureMemo.picture;
            const bool announced = pictureMemo.announced;
            locker.unlock();
            if (announced)
                emit sigIconChanged(picture, getLocation());
            return picture;
        }
    }
    return getThisImage(withFrame);
}

QByteArray OVActionCanvasLabel::rememberedPayload(const QImage &picture, const QString &model, int cap,
                                                  qint64 orientation)
{
    QMutexLocker locker(&pictureMemoLock);
    if (picture.cacheKey() == pictureMemo.encodedPicture && model == pictureMemo.encodedModel
        && cap == pictureMemo.encodedCap && orientation == pictureMemo.encodedOrientation)
        return pictureMemo.payload;
    return {};
}

void OVActionCanvasLabel::rememberPayload(const QImage &picture, const QString &model, int cap,
                                          qint64 orientation, const QByteArray &payload)
{
    QMutexLocker locker(&pictureMemoLock);
    // Only the key's own picture: a one-off picture would push it out.
    if (picture.cacheKey() != pictureMemo.picture.cacheKey())
        return;
    pictureMemo.encodedPicture = picture.cacheKey();
    pictureMemo.encodedModel = model;
    pictureMemo.encodedCap = cap;
    pictureMemo.encodedOrientation = orientation;
    pictureMemo.payload = payload;
}
