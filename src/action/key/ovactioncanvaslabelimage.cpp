#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keyimagecomposer.h"
#include "keypicturefiles.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "pluginremovedimage.h"
#include "titledrawing.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QReadLocker>
#include <QThread>


// The picture a key shows: an override picture, or its state picture found by name, fitted to the
// key image size and titled.

namespace {
const QString pageIndicator = QStringLiteral("com.verrow.orvane.page.indicator");
const QString pageGoto = QStringLiteral("com.verrow.orvane.page.goto");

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

// The 1-based place of the main profile's current page in its pages; -1 when it is not there.
int currentPageNumber(const OVActionCanvasLabel &key)
{
    const QJsonObject pages =
        OVProfileManager::getProfilePages(key.getCurrentMainProfileName(), key.getCurrentMainProfilePath());
    const QJsonArray list = pages.value("Pages").toArray();
    const QString page = key.getCurrentProfileName();
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).toString() == page)
            return int(i) + 1;
    }
    return -1;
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

// A plugin picture, placeholder or animation frame fitted to the key, titled, rounded on family 8.
QImage finishTemporary(OVActionCanvasLabel &key, const QImage &source, int item)
{
    KeyImageFrame frame;
    frame.size = keyImageSize(key, true);
    QImage picture = KeyImageComposer::compose(source, frame);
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
        return finishTemporary(*this, getTmpMotionGraphImage(), -2);
    if (pluginPicture)
        return rememberPicture(inputs, finishTemporary(*this, pluginImage, -2), false);

    // A stored state outside the key's states reads as state 0.
    int state = actionData.State;
    if (state < 0 || (state != 0 && state >= actionData.States.size())) {
        onKeyThread([this] { setState(0); });
        state = 0;
    }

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
        picture = KeyImageComposer::compose(picture, frame);
        drawTextToImage(picture, true, -2);
    }
    emit sigIconChanged(picture, location);
    return rememberPicture(inputs, picture, true);
}

void OVActionCanvasLabel::updateThisPixmap()
{
    const QImage picture = currentImage(false);
    if (picture.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(picture));
    emit sigUpdatePropertyInspectorPixmap();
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

void OVActionCanvasLabel::drawTextToImage(QImage &image, bool, int item)
{
    if (image.isNull())
        return;
    const QString uuid = actionData.UUID;
    const bool shown = getShowTitleState(-1, item) && (target == 0 || target == 1);
    QString text;
    if (uuid == pageIndicator) {
        const QJsonObject pages = OVProfileManager::getProfilePages(currentMainProfileName, currentMainProfilePath);
        const QString current = pages.value("Current").toString();
        const int place = current.isEmpty() ? 1 : int(pages.value("Pages").toArray().toVariantList().indexOf(current)) + 1;
        text = place > 0 ? QString::number(place) : QString();
    } else {
        const QString user = userTitleEnabled() ? getTitle(-1, item) : QString();
        text = shown ? (user.isEmpty() ? getTmpDisplayString() : user) : QString();
    }

    KeyTitleStyle style;
    const QString family = getTitleFontFramily(-1, item);
    if (!family.isEmpty())
        style.family = family;
    style.pointSize = getTitleFontSize(-1, item);
    style.bold = getTitleBoldState(-1, item);
    style.italic = getTitleItalicState(-1, item);
    style.underline = getTitleUnderlineState(-1, item);
    style.colour = getTitleColor(-1, item);
    style.alignment = getTitleAlignment(-1, item);
    const QColor outline = TitleDrawing::deviceOutline(style.colour);
    const bool doubled = TitleDrawing::isDoubledFontKey(modelOf(*this), location);
    if (uuid == pageGoto && pageGotoChecked)
        TitleDrawing::drawTitle(image, QString::number(getPageIndex()), style, outline, doubled);
    TitleDrawing::drawTitle(image, text, style, outline, doubled);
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
    const BuiltinImageKey key{modelOf(*this), controller == QLatin1String("Knob"), false};
    if (image.isEmpty()) {
        const int index = getMultimediaActionIndex(item);
        const bool pages = actionUUID == QLatin1String("com.verrow.orvane.page.change");
        image = BuiltinImageNames::forAction(actionUUID, index, pages ? currentPageNumber(*this) : -1,
                                             getSettings(item).value("ProfileUUID").toString(), key);
    }
    // The system microphone's mute state is not read on this platform yet: knobs show it unmuted.
    image = BuiltinImageNames::knobImage(image, actionUUID, key, false);
}
