#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "datafolders.h"
#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keycarousel.h"
#include "keyface.h"
#include "keyimagecomposer.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keyrecord.h"
#include "keytriggerslots.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pluginremovedimage.h"
#include "profilepaths.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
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

// The plugin's scrambled animation of a name without suffix, when it is a file inside the plugin
// folder; empty otherwise.
QString scrambledInPlugin(const QString &inPlugin, const QString &folder)
{
    const QString file = inPlugin + ".mbg";
    return KeyPictureFiles::exists(file) && ProfilePaths::isInside(folder, file) ? file : QString();
}

// The key image size; 140 x 140 for the large key of family 4, 80 x 80 for three keys of family 5. A
// hosted item (a strip's) asks for its own widget's size, so a widened item keeps its icon's shape.
QSize keyImageSize(OVActionCanvasLabel &key, bool temporary)
{
    const QString model = modelOf(key);
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    if (origin == 4 && key.getLocation() == DeviceDatasheet::getLocationByCoordinates(model, 3, 0))
        return QSize(140, 140);
    if (!temporary && origin == 5 && key.getLocation() >= 16 && key.getLocation() <= 18)
        return QSize(80, 80);
    return Utilities::getDeviceSize(model, key.getController(), key.size(), key.isHostedItem() ? 1 : 0);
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

// Runs a change of the key's stored data on the key's own thread: composition may run elsewhere.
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
    // An alert or OK mark lies over the device picture; the canvas keeps the key's own.
    if (withFrame && (isAlertMarked() || isOkMarked())) {
        KeyPictureInputs unmarked = inputs;
        unmarked.cacheable = false;
        const QImage picture = composeKeyPicture(unmarked, withFrame);
        return m_record->rememberPicture(inputs, m_record->marked(picture), false);
    }
    return composeKeyPicture(inputs, withFrame);
}

// The override picture when one applies: the removed plugin's, a shared-background slice, the
// animation frame (withFrame), the plugin's picture.
std::optional<QImage> OVActionCanvasLabel::overridePicture(bool withFrame, bool pluginRemoved)
{
    const QByteArray pluginBytes = getTmpDisplayImageData();
    if (pluginRemoved)
        return getTmpDisplayImage(PluginRemovedImage::pngBytes(), -2);
    if (!getTmpBackgroundImage().isEmpty())
        return getTmpDisplayImage(getTmpBackgroundImage(), -2);
    if (withFrame && !getTmpMotionGraphImage().isNull())
        return getTmpDisplayImage(getTmpMotionGraphImage());
    // Decoded here, not when the plugin set it: a picture the key showed before is remembered whole.
    if (!pluginBytes.isEmpty())
        return getTmpDisplayImage(pluginBytes, -2);
    return std::nullopt;
}

// The multi-action items' pictures and faces; everyTrigger (the cached variant) leaves the
// carousel out and takes the trigger's face whatever withFrame is.
QImage OVActionCanvasLabel::specialPicture(bool withFrame, bool everyTrigger)
{
    // A knob group, a toggle and (live only) a stepping carousel show one of their items.
    const int items = int(actionData.Actions.size());
    if (withFrame && items > 0) {
        const int index = actionData.Settings.value("Index").toInt(0);
        QImage item;
        if (actionData.UUID == QLatin1String("com.verrow.orvane.system.KnobOperatingGroup") && index >= 0)
            item = getMultiActionSendItemImage(index);
        else if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle"))
            item = getMultiActionSendItemImage(((items + index) % items + items) % items);
        else if (!everyTrigger && actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo")
                 && m_carousel->position() > 0)
            item = getMultiActionItemImage_DontSet((m_carousel->position() + items - 1) % items);
        if (!item.isNull())
            return item;
    }
    if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionWheel")) {
        const QImage face = getActionWheelImage(withFrame);
        if (!face.isNull())
            return face;
    }
    if ((withFrame || everyTrigger) && actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))
        return getActionTriggerImage(withFrame);
    return {};
}

// The key's picture without the alert and OK marks.
QImage OVActionCanvasLabel::composeKeyPicture(const KeyPictureInputs &inputs, bool withFrame)
{
    // An animation frame is never remembered: its inputs are not cacheable.
    if (const std::optional<QImage> override = overridePicture(withFrame, inputs.pluginRemoved))
        return m_record->rememberPicture(inputs, *override, false);

    const int state = repairedState();

    const QImage special = specialPicture(withFrame, false);
    if (!special.isNull())
        return special;

    const QImage picture = statePicture(state, true, false, withFrame);
    emit sigIconChanged(picture, getLocation());
    return m_record->rememberPicture(inputs, picture, true);
}

// The key's state index, state 0 in place of one outside its states (stored on the key's thread).
int OVActionCanvasLabel::repairedState()
{
    // A stored state outside the key's states reads as state 0.
    const int state = actionData.State;
    if (state >= 0 && (state == 0 || state < actionData.States.size()))
        return state;
    onKeyThread([this] { setState(0); });
    return 0;
}

// The state picture found by name, fitted to the key image size, with decorated its device title
// and level bar; null when none loads. A state whose stored picture is gone takes the plugin's
// default, with everyState every state the plugin describes does. forDevice: the picture the
// device shows (a stepping routine shows its item).
QImage OVActionCanvasLabel::statePicture(int state, bool decorated, bool everyState, bool forDevice)
{
    QString path = actionData.States.at(state).toObject().value("Image").toString();
    // Pictures chosen by the settings (built-in names, an application's icon) are never stored.
    const bool openApplication = path.isEmpty() && actionData.UUID == QLatin1String("com.verrow.orvane.system.openApps");
    const bool builtIn = takesBuiltinPicture(path, actionData.UUID) || openApplication;
    changeDeviceImage(path, actionData.UUID);
    getProcessImage(path, actionData.UUID, -2);

    QImage picture;
    // A scrambled animation of the page shows its first frame.
    if (path.endsWith(QLatin1String(".mbg"))) {
        const QString scrambled = getCustomImagesAbsolutePath(path);
        if (!scrambled.isEmpty())
            picture = DecodedPictures::fromData(Utilities::decryptImageGif(scrambled));
    }
    if (openApplication)
        picture = applicationIconImage(getSettings(-2));
    // A routine that runs one item per press shows the item the next press runs.
    const int items = int(actionData.Actions.size());
    if (picture.isNull() && forDevice && items > 0
        && actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.routine")
        && actionData.Settings.value("Step").toInt(0) == 1) {
        const int index = actionData.Settings.value("Index").toInt(0);
        picture = getMultiActionItemImage((index % items + items) % items);
    }
    if (path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive)) {
        picture = DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    } else if (picture.isNull()) {
        const QJsonObject description =
            OVPluginManager::instance() ? OVPluginManager::instance()->findActionDataFromPluginByUUID(actionData.UUID)
                                        : QJsonObject();
        const QJsonArray defaults = description.value("States").toArray();
        if (path.isEmpty())
            path = defaults.at(state).toObject().value("Image").toString();
        const QStringList profileFolder{Utilities::getOrvaneProfilePath()};
        const QStringList pluginFolder{getPluginFilePath()};
        picture = readImage(getCustomImagesAbsolutePath(path), profileFolder);
        if (picture.isNull() && QDir::isAbsolutePath(path) && QFileInfo::exists(path))
            picture = readImage(path, {Utilities::getOrvaneProfilePath(), getPluginFilePath()});
        const QString inPlugin = KeyPictureFiles::insidePluginFolder(getPluginFilePath(), path);
        // Models that show animated pictures take the plugin's scrambled animation of the name first.
        if (picture.isNull() && !inPlugin.isEmpty() && QFileInfo(inPlugin).suffix().isEmpty() && getCurrentDevice()
            && Utilities::isSupportMotionGraphDevices(getCurrentDevice()->getCurrentDeviceUUID(),
                                                      getCurrentDevice()->getFirmwareVersion())) {
            const QString scrambled = scrambledInPlugin(inPlugin, getPluginFilePath());
            if (!scrambled.isEmpty())
                picture = DecodedPictures::fromData(Utilities::decryptImageGif(scrambled));
        }
        if (picture.isNull())
            picture = readImage(inPlugin, pluginFolder);
        if (picture.isNull() && !inPlugin.isEmpty())
            picture = readImage(inPlugin + "@2x", pluginFolder);
        // A picture the settings chose that is not there shows the plugin's icon; nothing is stored.
        if (picture.isNull() && builtIn)
            picture = pluginDefaultPicture(actionData.UUID, getPluginFilePath());
        if (picture.isNull() && !builtIn && state < defaults.size()) {
            const QString fallback = defaults.at(state).toObject().value("Image").toString();
            onKeyThread([this, state, defaults, everyState] {
                QJsonArray states = actionData.States;
                if (state < 0 || state >= states.size())
                    return;
                for (int i = 0; i < states.size() && i < defaults.size(); ++i) {
                    if (i != state && !everyState)
                        continue;
                    QJsonObject object = states.at(i).toObject();
                    object.insert("Image", defaults.at(i).toObject().value("Image").toString());
                    states.replace(i, object);
                }
                setStates(states, -2);
            });
            picture = readImage(KeyPictureFiles::insidePluginFolder(getPluginFilePath(), fallback), pluginFolder);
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

// Hosted keys (touch-strip items) only, nothing for others: the ground of the current state (its
// colour, its "backGroundImage" and its transparency), and the border of item's settings
// (negative: the key's own, or its edited item's).
QImage OVActionCanvasLabel::hostedGround(const QSize &size)
{
    if (!isHostedItem())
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
    if (!isHostedItem())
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
    if (multiActionItemIndex != -1 && isOnClickStyles()) {
        emit sigUpdatePropertyInspectorPixmap(this, QPixmap::fromImage(getMultiActionSendItemImage(multiActionItemIndex)));
        return;
    }
    // Keys standing for buttons of a model view show no picture of their own.
    if (getController() == QLatin1String("btn"))
        return;
    m_face->refreshWhenShown();
    emit sigUpdatePropertyInspectorPixmap(this, pixmap());
    // A touch-strip item tells its strip; a key a model view owns is drawn by that view.
    if (isHostedItem() && !m_placement->managementWidget())
        emit sigUpdateTouchbarWidget();
    m_triggerSlots->tellSlotKeys();
}

void OVActionCanvasLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_face->refreshMissed())
        emit sigUpdatePropertyInspectorPixmap(this, pixmap());
}

QImage OVActionCanvasLabel::getTmpDisplayImage(const QByteArray &bytes, int item)
{
    return finishTemporary(*this, DecodedPictures::fromData(bytes), item);
}

// An animation frame finished as a plugin picture; a knob group or toggle titles it with its item.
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

// The canvas form of plugin bytes: stretched to the key, with the preview title; null when the
// bytes are no picture.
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

// The removed-plugin placeholder at the key image size.
QPixmap OVActionCanvasLabel::getPluginRemovedPixmap()
{
    return QPixmap::fromImage(getPluginRemovedImage());
}

QImage OVActionCanvasLabel::getPluginRemovedImage()
{
    return PluginRemovedImage::image(Utilities::getDeviceSize(modelOf(*this), getController(), size(), 0));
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
    if (takesBuiltinPicture(image, actionUUID)) {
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

// Whether the key's picture is named by the built-in rules of the action: its stored name is
// empty, or the plugin's default picture that earlier manifests stored for these actions.
bool OVActionCanvasLabel::takesBuiltinPicture(const QString &name, const QString &actionUUID) const
{
    if (!BuiltinImageNames::isNamedByRules(actionUUID))
        return false;
    if (name.isEmpty())
        return true;
    OVPluginManager *plugins = OVPluginManager::instance();
    return plugins && name == plugins->findActionDataFromPluginByUUID(actionUUID).value("Icon").toString();
}

// The picture a key of the action shows when the name the rules chose has no file: the plugin's
// icon from folder; null when it has none.
QImage OVActionCanvasLabel::pluginDefaultPicture(const QString &actionUUID, const QString &folder) const
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return QImage();
    const QString icon = plugins->findActionDataFromPluginByUUID(actionUUID).value("Icon").toString();
    return readImage(KeyPictureFiles::insidePluginFolder(folder, icon), {folder});
}

// The icon of the application an open-applications action or item chose ("appId" of its
// "applications"), read only from the program's application-icon folder; null otherwise.
QImage OVActionCanvasLabel::applicationIconImage(const QJsonObject &settings)
{
    const QJsonObject application =
        settings.value("applications").toArray().at(settings.value("appId").toInt(0)).toObject();
    const QString icon = QDir::toNativeSeparators(application.value("image").toString());
    return readImage(icon, {DataFolders::applicationIcons()});
}
