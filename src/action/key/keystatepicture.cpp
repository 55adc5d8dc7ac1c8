#include "keystatepicture.h"

#include "datafolders.h"
#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keybuiltinnames.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keyimagecomposer.h"
#include "keyimagenames.h"
#include "keypicturedecoration.h"
#include "keypicturefiles.h"
#include "keypicturefit.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keypointer.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The plugin's scrambled animation of a name without suffix, when it is a file inside the plugin
// folder; empty otherwise.
QString scrambledInPlugin(const QString &inPlugin, const QString &folder)
{
    const QString file = inPlugin + ".mbg";
    return KeyPictureFiles::exists(file) && ProfilePaths::isInside(folder, file) ? file : QString();
}

// What a key with an action shows when none of its names finds a picture.
QImage defaultActionPicture()
{
    static const QImage picture(QStringLiteral(":/images/defaultActionImage.png"));
    return picture;
}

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
QImage previewItemImage(int height, const KeyPlacement &placement, QImage picture)
{
    // A square of the key's height; a knob is round, or has corners of 10 on families 6 and 8.
    const QSize side(height, height);
    if (side.isEmpty())
        return picture;
    if (picture.size() != side)
        picture = picture.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString model = placement.model();
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    int radius = 2 * picture.width() / 9;
    if (placement.controller() == QLatin1String("Knob"))
        radius = origin == 6 || origin == 8 ? 10 : picture.width() / 2;
    ImageDecorations::addRoundedCorners(picture, radius, radius);
    return picture;
}

}

KeyStatePicture::KeyStatePicture(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement,
                                 const KeyPointer &pointer, const KeyPluginPictures &pluginPictures,
                                 const KeyBuiltinNames &names, const KeyImageNames &imageNames,
                                 KeyCustomImages &customImages, KeyPictureFit &fit,
                                 const KeyPictureDecoration &decoration)
    : m_key(key), m_data(data), m_placement(placement), m_pointer(pointer), m_pluginPictures(pluginPictures),
      m_names(names), m_imageNames(imageNames), m_customImages(customImages), m_fit(fit), m_decoration(decoration)
{
}

int KeyStatePicture::repairedState()
{
    // A stored state outside the key's states reads as state 0.
    const int state = m_data.action.State;
    if (state >= 0 && (state == 0 || state < m_data.action.States.size()))
        return state;
    m_key.onKeyThread([this] { m_data.setState(0, false); });
    return 0;
}

QImage KeyStatePicture::picture(int state, bool decorated, bool everyState, bool forDevice)
{
    const ActionData &action = m_data.action;
    QString path = action.States.at(state).toObject().value("Image").toString();
    // Pictures chosen by the settings (built-in names, an application's icon) are never stored.
    const bool openApplication = path.isEmpty() && action.UUID == QLatin1String("com.verrow.orvane.system.openApps");
    const bool builtIn = m_names.takesBuiltinPicture(path, action.UUID) || openApplication;
    m_names.applyDeviceVariant(path, action.UUID);
    m_names.applyRules(path, action.UUID, -2);

    const QString pluginFolderPath = m_placement.pluginFilePath();
    QImage picture;
    // A scrambled animation of the page shows its first frame.
    if (path.endsWith(QLatin1String(".mbg"))) {
        const QString scrambled = m_customImages.absolutePath(path);
        if (!scrambled.isEmpty())
            picture = loadScrambled(scrambled);
    }
    if (openApplication)
        picture = applicationIcon(m_data.settings(-2));
    // A routine that runs one item per press shows the item the next press runs.
    const int items = int(action.Actions.size());
    if (picture.isNull() && forDevice && items > 0
        && action.UUID == QLatin1String("com.verrow.orvane.multiactions.routine")
        && action.Settings.value("Step").toInt(0) == 1) {
        const int index = action.Settings.value("Index").toInt(0);
        picture = item((index % items + items) % items, ItemForm::Stored);
    }
    if (path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive)) {
        picture = DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    } else if (picture.isNull()) {
        const QJsonObject description =
            OVPluginManager::instance() ? OVPluginManager::instance()->findActionDataFromPluginByUUID(action.UUID)
                                        : QJsonObject();
        const QJsonArray defaults = description.value("States").toArray();
        if (path.isEmpty())
            path = defaults.at(state).toObject().value("Image").toString();
        const QStringList profileFolder{Utilities::getOrvaneProfilePath()};
        const QStringList pluginFolder{pluginFolderPath};
        picture = KeyPictureFiles::picture(m_customImages.absolutePath(path), profileFolder);
        if (picture.isNull() && QDir::isAbsolutePath(path) && QFileInfo::exists(path))
            picture = KeyPictureFiles::picture(path, {Utilities::getOrvaneProfilePath(), pluginFolderPath});
        const QString inPlugin = KeyPictureFiles::insidePluginFolder(pluginFolderPath, path);
        // Models that show animated pictures take the plugin's scrambled animation of the name first.
        OVDevice *device = m_placement.device();
        if (picture.isNull() && !inPlugin.isEmpty() && QFileInfo(inPlugin).suffix().isEmpty() && device
            && Utilities::isSupportMotionGraphDevices(device->getCurrentDeviceUUID(), device->getFirmwareVersion())) {
            const QString scrambled = scrambledInPlugin(inPlugin, pluginFolderPath);
            if (!scrambled.isEmpty())
                picture = loadScrambled(scrambled);
        }
        if (picture.isNull())
            picture = KeyPictureFiles::picture(inPlugin, pluginFolder);
        if (picture.isNull() && !inPlugin.isEmpty())
            picture = KeyPictureFiles::picture(inPlugin + "@2x", pluginFolder);
        // A picture the settings chose that is not there shows the plugin's icon; nothing is stored.
        if (picture.isNull() && builtIn)
            picture = pluginDefaultPicture(action.UUID, pluginFolderPath);
        if (picture.isNull() && !builtIn && state < defaults.size()) {
            const QString fallback = defaults.at(state).toObject().value("Image").toString();
            m_key.onKeyThread([this, state, defaults, everyState] {
                QJsonArray states = m_data.action.States;
                if (state < 0 || state >= states.size())
                    return;
                for (int i = 0; i < states.size() && i < defaults.size(); ++i) {
                    if (i != state && !everyState)
                        continue;
                    QJsonObject object = states.at(i).toObject();
                    object.insert("Image", defaults.at(i).toObject().value("Image").toString());
                    states.replace(i, object);
                }
                m_data.setStates(states, -2);
            });
            picture = KeyPictureFiles::picture(KeyPictureFiles::insidePluginFolder(pluginFolderPath, fallback), pluginFolder);
        }
    }

    // A key with an action always shows something: what its names found, else the default picture.
    if (picture.isNull() && !action.UUID.isEmpty())
        picture = defaultActionPicture();

    if (!picture.isNull()) {
        KeyImageFrame frame;
        frame.size = m_fit.imageSize(false);
        if (decorated)
            frame.background = m_fit.hostedGround(frame.size);
        picture = KeyImageComposer::compose(picture, frame);
        if (decorated) {
            m_decoration.drawDeviceTitle(picture, -2);
            m_decoration.drawLevelBar(picture, QString(), -2);
        }
    }
    if (decorated)
        m_decoration.hostedBorder(picture, -2);
    return picture;
}

QImage KeyStatePicture::item(int n, ItemForm form)
{
    const QJsonArray items = m_data.action.Actions;
    if (n >= items.size() || !OVPluginManager::instance())
        return QImage();
    const QJsonObject item = n >= 0 ? items.at(n).toObject() : QJsonObject();
    const QJsonObject settings = item.value("Settings").toObject();
    QJsonArray states = item.value("States").toArray();
    const int state = item.value("State").toInt(0);
    const QString type = item.value("UUID").toString();
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(type);
    const QString model = m_placement.model();

    QImage picture;
    const QByteArray temporary = m_pluginPictures.itemImageData(item.value("ActionID").toString());
    if (!temporary.isEmpty() && form != ItemForm::Preview)
        return m_fit.temporary(temporary, form == ItemForm::Stored ? -2 : n);
    // The preview shows the plugin's picture unless a later step has one of its own.
    if (!temporary.isEmpty())
        picture = DecodedPictures::fromData(temporary);

    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (picture.isNull())
            picture = m_fit.pluginRemovedImage();
        return finishItem(picture, n, form);
    }
    if (pluginUnavailable(folder, model, type))
        return finishItem(m_fit.pluginRemovedImage(), n, form);

    QString name = m_imageNames.image(state, true, n);
    // Pictures chosen by the settings (built-in names, an application's icon) are never stored.
    const bool openApplication = name.isEmpty() && type == openApps;
    const bool builtIn = m_names.takesBuiltinPicture(name, type) || openApplication;
    m_names.applyDeviceVariant(name, type);
    m_names.applyRules(name, type, n);
    if (openApplication)
        picture = applicationIcon(settings);
    if (name.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return finishItem(DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(name)), n, form);
    if (picture.isNull())
        picture = KeyPictureFiles::picture(KeyPictureFiles::insidePluginFolder(folder, name), {folder});
    if (picture.isNull())
        picture = KeyPictureFiles::picture(m_customImages.absolutePath(name), {m_placement.profilePath()});
    // A picture the settings chose that is not there shows the plugin's icon; nothing is stored.
    if (picture.isNull() && builtIn)
        picture = pluginDefaultPicture(type, folder);
    if (picture.isNull() && !builtIn) {
        const QJsonArray defaults =
            OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (state >= 0 && state < defaults.size())
            name = defaults.at(state).toObject().value("Image").toString();
        m_names.applyDeviceVariant(name, type);
        // The device picture takes the model's own form of the default, as it would of a stored name.
        if (form == ItemForm::Send)
            m_names.applyRules(name, type, n);
        picture = KeyPictureFiles::picture(KeyPictureFiles::insidePluginFolder(folder, name), {folder});
        if (form != ItemForm::DontSet && state >= 0 && state < states.size()) {
            QJsonObject element = states.at(state).toObject();
            element.insert("Image", name);
            states.replace(state, element);
            m_key.onKeyThread([&data = m_data, states, n] { data.setStates(states, n); });
        }
    }
    return finishItem(picture, n, form);
}

QImage KeyStatePicture::finishItem(QImage picture, int n, ItemForm form)
{
    if (picture.isNull())
        return picture;
    if (form == ItemForm::Preview)
        return previewItemImage(m_key.height(), m_placement, picture);
    const QSize size = Utilities::getDeviceSize(m_placement.model(), m_placement.controller(), m_key.size(),
                                                m_pointer.isListItem() ? 1 : 0);
    if (form == ItemForm::Send)
        ImageDecorations::getFixedProportionImage(picture, size, QImage());
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (form != ItemForm::Stored)
        m_decoration.drawDeviceTitle(picture, n);
    if (form == ItemForm::Send)
        m_decoration.drawLevelBar(picture, m_data.item(n).value("UUID").toString(), n);
    return picture;
}

QImage KeyStatePicture::pluginDefaultPicture(const QString &actionUUID, const QString &folder) const
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return QImage();
    const QString icon = plugins->findActionDataFromPluginByUUID(actionUUID).value("Icon").toString();
    return KeyPictureFiles::picture(KeyPictureFiles::insidePluginFolder(folder, icon), {folder});
}

QImage KeyStatePicture::applicationIcon(const QJsonObject &settings)
{
    const QJsonObject application =
        settings.value("applications").toArray().at(settings.value("appId").toInt(0)).toObject();
    const QString icon = QDir::toNativeSeparators(application.value("image").toString());
    return KeyPictureFiles::picture(icon, {DataFolders::applicationIcons()});
}

QImage KeyStatePicture::load(const QString &path)
{
    if (path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    if (path.endsWith(QLatin1String(".mbg")))
        return loadScrambled(path);
    // The names as they stand, each read only inside the profiles or the plugin's folder.
    const QString pluginFolder = m_placement.pluginFilePath();
    const QStringList folders{Utilities::getOrvaneProfilePath(), pluginFolder};
    const QString inPlugin = QDir::toNativeSeparators(pluginFolder + "/" + path);
    for (const QString &candidate : {m_customImages.absolutePath(path), path, inPlugin, inPlugin + "@2x"}) {
        if (candidate.isEmpty() || !QFile::exists(candidate))
            continue;
        return KeyPictureFiles::picture(candidate, folders);
    }
    return {};
}

QImage KeyStatePicture::loadScrambled(const QString &path)
{
    return DecodedPictures::fromData(Utilities::decryptImageGif(path));
}
