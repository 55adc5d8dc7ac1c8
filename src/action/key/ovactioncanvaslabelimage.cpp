#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "canvascornerradius.h"
#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keyimagecomposer.h"
#include "keypicturefiles.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pluginremovedimage.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QReadLocker>
#include <QThread>

#include <climits>


// The picture a key shows: an override picture, or its state picture found by name, fitted to the
// key image size and titled.

namespace {

QString modelOf(const OVActionCanvasLabel &key)
{
    return key.getCurrentDevice() ? key.getCurrentDevice()->getCurrentDeviceUUID() : QString();
}

// The picture of a resource, or of a file whose real path lies inside one of the folders; a null
// picture otherwise.
QImage readImage(const QString &path, const QStringList &folders)
{
    const QString file = KeyPictureFiles::readable(path, folders);
    return file.isEmpty() ? QImage() : DecodedPictures::fromFile(file);
}

// The key image size; 140 x 140 for the large key of family 4, 80 x 80 for three keys of family 5.
QSize keyImageSize(OVActionCanvasLabel &key, bool temporary)
{
    const QString model = modelOf(key);
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    if (origin == 4 && key.getLocation() == DeviceDatasheet::getLocationByCoordinates(model, 3, 0))
        return QSize(140, 140);
    if (!temporary && origin == 5 && key.getLocation() >= 16 && key.getLocation() <= 18)
        return QSize(80, 80);
    return Utilities::getDeviceSize(model, key.getController(), key.size(), 0);
}

// A plugin picture, placeholder or animation frame fitted to the key, titled (unless item is
// noTitle), rounded on family 8.
constexpr int noTitle = INT_MIN;
// An animation frame of a hosted key lies on the state's ground and takes the key's own border.
QImage finishTemporary(OVActionCanvasLabel &key, const QImage &source, int item, bool animationFrame = false)
{
    KeyImageFrame frame;
    frame.size = keyImageSize(key, true);
    if (animationFrame)
        frame.background = key.hostedGround(frame.size);
    QImage picture = KeyImageComposer::compose(source, frame);
    key.hostedBorder(picture, animationFrame || item == noTitle ? -2 : item);
    if (item != noTitle)
        key.drawTextToImage(picture, true, item);
    const QString model = modelOf(key);
    if (!picture.isNull() && !model.isEmpty() && DeviceDatasheet::getOriginType(model) == 8)
        ImageDecorations::addRoundedCorners(picture, picture.height() / 9, picture.height() / 9);
    return picture;
}

}

void OVActionCanvasLabel::onKeyThread(std::function<void()> change)
{
    if (QThread::currentThread() == thread())
        change();
    else
        QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

QImage OVActionCanvasLabel::getThisImage(bool withFrame)
{
    const KeyPictureInputs inputs = pictureInputs(withFrame);
    bool pluginPicture = false;
    QImage pluginImage;
    {
        QReadLocker locker(&tmpDisplayLock);
        pluginPicture = !tmpDisplayImageData.isEmpty();
        pluginImage = tmpDisplayImage;
    }
    if (alertMark)
        return rememberPicture(inputs, finishTemporary(*this, warnImg, -2), false);
    if (okMark)
        return rememberPicture(inputs, finishTemporary(*this, OKImg, -2), false);
    if (inputs.pluginRemoved)
        return rememberPicture(inputs, getTmpDisplayImage(PluginRemovedImage::pngBytes(), -2), false);
    if (!tmpBackgroundImage.isEmpty())
        return rememberPicture(inputs, getTmpDisplayImage(tmpBackgroundImage, -2), false);
    if (withFrame && !tmpMotionGraphImage.isNull())
        return getTmpDisplayImage(getTmpMotionGraphImage());
    if (pluginPicture)
        return rememberPicture(inputs, finishTemporary(*this, pluginImage, -2), false);

    const int state = repairedState();

    // A knob group, a toggle and a stepping carousel show one of their items.
    const int items = int(actionData.Actions.size());
    if (withFrame && items > 0) {
        const int index = actionData.Settings.value("Index").toInt(0);
        QImage item;
        if (actionData.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup") && index >= 0)
            item = getMultiActionSendItemImage(index);
        else if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle"))
            item = getMultiActionSendItemImage(((items + index) % items + items) % items);
        else if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo") && carouselPosition > 0)
            item = getMultiActionItemImage_DontSet((carouselPosition + items - 1) % items);
        if (!item.isNull())
            return item;
    }
    if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        const QImage face = getActionWheelImage(withFrame);
        if (!face.isNull())
            return face;
    }
    if (withFrame && actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger")) {
        const QImage face = getActionTriggerImage(withFrame);
        if (!face.isNull())
            return face;
    }

    const QImage picture = statePicture(state, true);
    emit sigIconChanged(picture, location);
    return rememberPicture(inputs, picture, true);
}

int OVActionCanvasLabel::repairedState()
{
    // A stored state outside the key's states reads as state 0.
    const int state = actionData.State;
    if (state >= 0 && (state == 0 || state < actionData.States.size()))
        return state;
    onKeyThread([this] { setState(0); });
    return 0;
}

QImage OVActionCanvasLabel::statePicture(int state, bool decorated)
{
    QString path = actionData.States.at(state).toObject().value("Image").toString();
    changeDeviceImage(path, actionData.UUID);
    getProcessImage(path, actionData.UUID, -2);

    QImage picture;
    // A scrambled animation of the page shows its first frame.
    if (path.endsWith(QLatin1String(".mbg"))) {
        const QString scrambled = getCustomImagesAbsolutePath(path);
        if (!scrambled.isEmpty())
            picture = DecodedPictures::fromData(Utilities::decryptImageGif(scrambled));
    }
    if (picture.isNull() && path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive)) {
        picture = DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    } else if (picture.isNull()) {
        const QJsonObject description =
            OVPluginManager::instance() ? OVPluginManager::instance()->findActionDataFromPluginByUUID(actionData.UUID)
                                        : QJsonObject();
        const QJsonArray defaults = description.value("States").toArray();
        if (path.isEmpty())
            path = defaults.at(state).toObject().value("Image").toString();
        const QStringList profileFolder{Utilities::getOrvaneProfilePath()};
        const QStringList pluginFolder{pluginFilePath};
        picture = readImage(getCustomImagesAbsolutePath(path), profileFolder);
        if (picture.isNull() && QDir::isAbsolutePath(path) && QFileInfo::exists(path))
            picture = readImage(path, {Utilities::getOrvaneProfilePath(), pluginFilePath});
        const QString inPlugin = KeyPictureFiles::insidePluginFolder(pluginFilePath, path);
        if (picture.isNull())
            picture = readImage(inPlugin, pluginFolder);
        if (picture.isNull() && !inPlugin.isEmpty())
            picture = readImage(inPlugin + "@2x", pluginFolder);
        if (picture.isNull() && state < defaults.size()) {
            const QString fallback = defaults.at(state).toObject().value("Image").toString();
            onKeyThread([this, state, fallback] {
                QJsonArray states = actionData.States;
                if (state < 0 || state >= states.size())
                    return;
                QJsonObject object = states.at(state).toObject();
                object.insert("Image", fallback);
                states.replace(state, object);
                setStates(states, -2);
            });
            picture = readImage(KeyPictureFiles::insidePluginFolder(pluginFilePath, fallback), pluginFolder);
        }
    }

    if (!picture.isNull()) {
        KeyImageFrame frame;
        frame.size = keyImageSize(*this, false);
        if (decorated)
            frame.background = hostedGround(frame.size);
        picture = KeyImageComposer::compose(picture, frame);
        if (decorated) {
            drawTextToImage(picture, true, -2);
            progressBar(picture, QString(), -2);
        }
    }
    if (decorated)
        hostedBorder(picture, -2);
    return picture;
}

QImage OVActionCanvasLabel::hostedGround(const QSize &size)
{
    if (!hostedItem)
        return {};
    const int state = actionData.State;
    const QJsonObject current =
        state >= 0 && state < actionData.States.size() ? actionData.States.at(state).toObject() : QJsonObject();
    QImage picture;
    const QString name = current.contains(QLatin1String("Image"))
                             ? current.value(QLatin1String("backGroundImage")).toString()
                             : QString();
    if (!name.isEmpty())
        picture = readImage(getCustomImagesAbsolutePath(name), {Utilities::getOrvaneProfilePath()});
    return KeyImageComposer::hostedBackground(size, getbackgroundColor(-1), picture, getbackgroundTransparency(-1));
}

void OVActionCanvasLabel::hostedBorder(QImage &picture, int item) const
{
    if (!hostedItem)
        return;
    const QJsonObject settings = getSettings(item);
    const int width = settings.value(QLatin1String("borderWidth")).toInt(0);
    if (width > 0)
        picture = ImageDecorations::addBorderToImage(
            picture, width, QColor(settings.value(QLatin1String("borderColor")).toString(QStringLiteral("#ffffff"))),
            settings.value(QLatin1String("borderStyle")).toInt(0));
}

void OVActionCanvasLabel::updateThisPixmap()
{
    // While the inspector edits an item of the selected key, only its preview follows the item;
    // the key keeps its picture.
    if (multiActionItemIndex != -1 && onClickStyles) {
        emit sigUpdatePropertyInspectorPixmap(this, QPixmap::fromImage(getMultiActionSendItemImage(multiActionItemIndex)));
        return;
    }
    // Keys standing for buttons of a model view show no picture of their own.
    if (controller == QLatin1String("btn"))
        return;
    const QImage picture = currentImage(false);
    if (picture.isNull()) {
        clear();
    } else {
        // An unchanged picture keeps its rounded copy.
        const int radius = CanvasCornerRadius::radius(modelOf(*this), controller, location, picture.size());
        if (picture.cacheKey() != canvasPictureKey || radius != canvasRadius || canvasPixmap.isNull()) {
            canvasPixmap = QPixmap::fromImage(picture);
            ImageDecorations::addRoundedCorners(canvasPixmap, radius, radius);
            canvasPictureKey = picture.cacheKey();
            canvasRadius = radius;
        }
        setPixmap(canvasPixmap);
    }
    emit sigUpdatePropertyInspectorPixmap(this, pixmap());
    emit sigUpdateTouchbarWidget();
    for (const QPointer<OVActionCanvasLabel> &slotKey : std::as_const(triggerSlotKeys)) {
        if (slotKey)
            emit slotKey->sigActionTriggerImage();
    }
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QByteArray &bytes, int item)
{
    return finishTemporary(*this, DecodedPictures::fromData(bytes), item);
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QImage &image)
{
    // A knob group or toggle titles its frame with the item on show, or not at all.
    int item = -2;
    if (actionData.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup")
        || actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle")) {
        const int index = actionData.Settings.value("Index").toInt(0);
        item = index >= 0 && !actionData.Actions.isEmpty() ? index : noTitle;
    }
    return finishTemporary(*this, image, item, true);
}

QPixmap OVActionCanvasLabel::getTmpDisplayPixmap(const QByteArray &bytes)
{
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes))
        return QPixmap();
    const QSize size = keyImageSize(*this, false);
    if (pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawTextToPixmap(pixmap, true);
    const QString model = modelOf(*this);
    if (!model.isEmpty() && DeviceDatasheet::getOriginType(model) == 8)
        ImageDecorations::addRoundedCorners(pixmap, pixmap.height() / 9, pixmap.height() / 9);
    return pixmap;
}

QPixmap OVActionCanvasLabel::getPluginRemovedPixmap()
{
    return QPixmap::fromImage(getPluginRemovedImage());
}

QImage OVActionCanvasLabel::getPluginRemovedImage()
{
    return PluginRemovedImage::image(Utilities::getDeviceSize(modelOf(*this), controller, size(), 0));
}

int OVActionCanvasLabel::getMultimediaActionIndex(int index) const
{
    const QJsonValue value = getSettings(index).value("actionIdx");
    const double number = value.toDouble(0.5);
    return value.isDouble() && number == double(qint64(number)) ? int(number) : 0;
}

void OVActionCanvasLabel::changeDeviceImage(QString &image, const QString &actionUUID)
{
    if (image.isEmpty())
        return;
    const QString suffix = BuiltinImageNames::deviceVariantSuffix(modelOf(*this));
    if (suffix.isEmpty() || !OVPluginManager::instance())
        return;
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(actionUUID);
    const QString base = KeyPictureFiles::insidePluginFolder(folder, image + suffix);
    if (!base.isEmpty() && (QFileInfo::exists(base + ".png") || QFileInfo::exists(base + ".gif")))
        image += suffix;
}

void OVActionCanvasLabel::getProcessImage(QString &image, const QString &actionUUID, int item)
{
    if (image.isEmpty()) {
        if (actionUUID == QLatin1String("com.verrow.orvane.system.multimedia"))
            image = getMultimediaActionImage(getMultimediaActionIndex(item));
        else if (actionUUID == QLatin1String("com.verrow.orvane.device.brightness"))
            image = getDeviceBrightnessActionImage(getDeviceBrightnessActionIndex(item));
        else if (actionUUID == QLatin1String("com.verrow.orvane.page.change"))
            image = getDevicePageChangeActionImage();
        else if (actionUUID == QLatin1String("com.verrow.orvane.system.volume"))
            image = getSystemvolumeActionImage();
        else if (actionUUID == QLatin1String("com.verrow.orvane.profile.rotate"))
            image = getSwitchProfileActionImage(item);
    }
    const BuiltinImageKey key = builtinImageKey();
    const bool muted = BuiltinImageNames::showsMicrophoneMute(actionUUID, key) && VolumeController().isMicrophoneMute();
    image = BuiltinImageNames::knobImage(image, actionUUID, key, muted);
}
