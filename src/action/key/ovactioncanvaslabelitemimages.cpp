#include "ovactioncanvaslabel.h"

#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keypicturefiles.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QFileInfo>

// The picture of one multi-action item: its plugin's temporary picture, a placeholder when its plugin
// is gone, or its state image found by name, and the default image of its action when that is gone;
// for the device, stored repaired, or as the inspector's rounded preview.

namespace {
const QString openApps = QStringLiteral("com.verrow.orvane.system.openApps");

// The item's plugin manifest lists actions and the plugin is not available for the model.
bool pluginUnavailable(const QString &folder, const QString &model, const QString &type)
{
    OVPluginManager *plugins = OVPluginManager::instance();
    const QString name = QFileInfo(folder).fileName();
    QJsonObject manifest = plugins->getThirdPartyPluginData(name);
    if (manifest.isEmpty())
        manifest = plugins->getPrivatePluginData(name);
    return !manifest.value("Actions").toArray().isEmpty() && OVPluginManager::isPluginRemoved(model, type);
}

// The inspector's preview of an item picture.
QImage previewItemImage(const OVActionCanvasLabel &key, QImage picture)
{
    // A square of the key's height; a knob is round, or has corners of 10 on families 6 and 8.
    const QSize side(key.height(), key.height());
    if (side.isEmpty())
        return picture;
    if (picture.size() != side)
        picture = picture.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString model = key.getCurrentDeviceUUID();
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    int radius = 2 * picture.width() / 9;
    if (key.getController() == QLatin1String("Knob"))
        radius = origin == 6 || origin == 8 ? 10 : picture.width() / 2;
    ImageDecorations::addRoundedCorners(picture, radius, radius);
    return picture;
}
}

QImage OVActionCanvasLabel::searchItemImage(int n, ItemImageForm form)
{
    const QJsonArray items = actionData.Actions;
    if (n >= items.size() || !OVPluginManager::instance())
        return QImage();
    const QJsonObject item = n >= 0 ? items.at(n).toObject() : QJsonObject();
    const QJsonObject settings = item.value("Settings").toObject();
    QJsonArray states = item.value("States").toArray();
    const int state = item.value("State").toInt(0);
    const QString type = item.value("UUID").toString();
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(type);
    const QString model = getCurrentDeviceUUID();

    QImage picture;
    const QByteArray temporary = getMultiActionTmpDisplayImageData(item.value("ActionID").toString());
    if (!temporary.isEmpty() && form != ItemImageForm::Preview)
        return getTmpDisplayImage(temporary, form == ItemImageForm::Stored ? -2 : n);
    // The preview shows the plugin's picture unless a later step has one of its own.
    if (!temporary.isEmpty())
        picture = DecodedPictures::fromData(temporary);

    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (picture.isNull())
            picture = getPluginRemovedImage();
        return finishItemImage(picture, n, form);
    }
    if (pluginUnavailable(folder, model, type))
        return finishItemImage(getPluginRemovedImage(), n, form);

    QString name = getImage(state, true, n);
    // Pictures chosen by the settings (built-in names, an application's icon) are never stored.
    const bool openApplication = name.isEmpty() && type == openApps;
    const bool builtIn = takesBuiltinPicture(name, type) || openApplication;
    changeDeviceImage(name, type);
    getProcessImage(name, type, n);
    if (openApplication)
        picture = applicationIconImage(settings);
    if (name.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return finishItemImage(DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(name)), n, form);
    const auto load = [](const QString &path, const QString &inside) {
        const QString file = KeyPictureFiles::readable(path, {inside});
        return file.isEmpty() ? QImage() : DecodedPictures::fromFile(file);
    };
    if (picture.isNull())
        picture = load(KeyPictureFiles::insidePluginFolder(folder, name), folder);
    if (picture.isNull())
        picture = load(getCustomImagesAbsolutePath(name), getCurrentProfilePath());
    // A picture the settings chose that is not there shows the plugin's icon; nothing is stored.
    if (picture.isNull() && builtIn)
        picture = pluginDefaultPicture(type, folder);
    if (picture.isNull() && !builtIn) {
        const QJsonArray defaults =
            OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (state >= 0 && state < defaults.size())
            name = defaults.at(state).toObject().value("Image").toString();
        changeDeviceImage(name, type);
        // The device picture takes the model's own form of the default, as it would of a stored name.
        if (form == ItemImageForm::Send)
            getProcessImage(name, type, n);
        picture = load(KeyPictureFiles::insidePluginFolder(folder, name), folder);
        if (form != ItemImageForm::DontSet && state >= 0 && state < states.size()) {
            QJsonObject element = states.at(state).toObject();
            element.insert("Image", name);
            states.replace(state, element);
            onKeyThread([this, states, n] { setStates(states, n); });
        }
    }
    return finishItemImage(picture, n, form);
}

QImage OVActionCanvasLabel::finishItemImage(QImage picture, int n, ItemImageForm form)
{
    if (picture.isNull())
        return picture;
    if (form == ItemImageForm::Preview)
        return previewItemImage(*this, picture);
    const QSize size = Utilities::getDeviceSize(getCurrentDeviceUUID(), getController(), this->size(),
                                                isListItem() ? 1 : 0);
    if (form == ItemImageForm::Send)
        ImageDecorations::getFixedProportionImage(picture, size, QImage());
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (form != ItemImageForm::Stored)
        drawTextToImage(picture, true, n);
    if (form == ItemImageForm::Send)
        progressBar(picture, getMultiActionItemData(n).value("UUID").toString(), n);
    return picture;
}

// The device picture of item index, fitted and titled; null for no such item or no picture.
QImage OVActionCanvasLabel::getMultiActionSendItemImage(int index)
{
    return index < 0 ? QImage() : searchItemImage(index, ItemImageForm::Send);
}

// The device picture of item index; a missing state image is replaced by the action's default
// and stored.
QImage OVActionCanvasLabel::getMultiActionItemImage(int index) { return searchItemImage(index, ItemImageForm::Stored); }

// The device picture of item index with its title; stores nothing.
QImage OVActionCanvasLabel::getMultiActionItemImage_DontSet(int index)
{
    return searchItemImage(index, ItemImageForm::DontSet);
}

// The inspector's preview of item index: a square of the key's height with rounded corners; a
// missing state image is replaced by the action's default and stored.
QPixmap OVActionCanvasLabel::getMultiActionItemPixmap(int index)
{
    return QPixmap::fromImage(searchItemImage(index, ItemImageForm::Preview));
}
