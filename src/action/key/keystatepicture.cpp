#include "keystatepicture.h"

#include "datafolders.h"
#include "decodedpictures.h"
#include "keybuiltinnames.h"
#include "keydata.h"
#include "keyimagecomposer.h"
#include "keypicturefiles.h"
#include "keypicturefit.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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

// What a key with an action shows when none of its names finds a picture.
QImage defaultActionPicture()
{
    static const QImage picture(QStringLiteral(":/images/defaultActionImage.png"));
    return picture;
}

}

KeyStatePicture::KeyStatePicture(OVActionCanvasLabel &key, const KeyData &data, const KeyBuiltinNames &names,
                                   const KeyPictureFit &fit)
    : m_key(key), m_data(data), m_names(names), m_fit(fit)
{
}

int KeyStatePicture::repairedState()
{
    // A stored state outside the key's states reads as state 0.
    const int state = m_data.action.State;
    if (state >= 0 && (state == 0 || state < m_data.action.States.size()))
        return state;
    m_key.onKeyThread([this] { m_key.setState(0); });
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

    const QString pluginFolderPath = m_key.getPluginFilePath();
    QImage picture;
    // A scrambled animation of the page shows its first frame.
    if (path.endsWith(QLatin1String(".mbg"))) {
        const QString scrambled = m_key.getCustomImagesAbsolutePath(path);
        if (!scrambled.isEmpty())
            picture = loadScrambled(scrambled);
    }
    if (openApplication)
        picture = applicationIcon(m_key.getSettings(-2));
    // A routine that runs one item per press shows the item the next press runs.
    const int items = int(action.Actions.size());
    if (picture.isNull() && forDevice && items > 0
        && action.UUID == QLatin1String("com.verrow.orvane.multiactions.routine")
        && action.Settings.value("Step").toInt(0) == 1) {
        const int index = action.Settings.value("Index").toInt(0);
        picture = m_key.getMultiActionItemImage((index % items + items) % items);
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
        picture = readImage(m_key.getCustomImagesAbsolutePath(path), profileFolder);
        if (picture.isNull() && QDir::isAbsolutePath(path) && QFileInfo::exists(path))
            picture = readImage(path, {Utilities::getOrvaneProfilePath(), pluginFolderPath});
        const QString inPlugin = KeyPictureFiles::insidePluginFolder(pluginFolderPath, path);
        // Models that show animated pictures take the plugin's scrambled animation of the name first.
        OVDevice *device = m_key.getCurrentDevice();
        if (picture.isNull() && !inPlugin.isEmpty() && QFileInfo(inPlugin).suffix().isEmpty() && device
            && Utilities::isSupportMotionGraphDevices(device->getCurrentDeviceUUID(), device->getFirmwareVersion())) {
            const QString scrambled = scrambledInPlugin(inPlugin, pluginFolderPath);
            if (!scrambled.isEmpty())
                picture = loadScrambled(scrambled);
        }
        if (picture.isNull())
            picture = readImage(inPlugin, pluginFolder);
        if (picture.isNull() && !inPlugin.isEmpty())
            picture = readImage(inPlugin + "@2x", pluginFolder);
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
                m_key.setStates(states, -2);
            });
            picture = readImage(KeyPictureFiles::insidePluginFolder(pluginFolderPath, fallback), pluginFolder);
        }
    }

    // A key with an action always shows something: what its names found, else the default picture.
    if (picture.isNull() && !action.UUID.isEmpty())
        picture = defaultActionPicture();

    if (!picture.isNull()) {
        KeyImageFrame frame;
        frame.size = m_fit.imageSize(false);
        if (decorated)
            frame.background = hostedGround(frame.size);
        picture = KeyImageComposer::compose(picture, frame);
        if (decorated) {
            m_key.drawTextToImage(picture, true, -2);
            m_key.progressBar(picture, QString(), -2);
        }
    }
    if (decorated)
        m_fit.hostedBorder(picture, -2);
    return picture;
}

QImage KeyStatePicture::hostedGround(const QSize &size)
{
    if (!m_key.isHostedItem())
        return {};
    const int state = m_data.action.State;
    const QJsonObject current = state >= 0 && state < m_data.action.States.size()
                                    ? m_data.action.States.at(state).toObject()
                                    : QJsonObject();
    QImage picture;
    const QString name = current.contains(QLatin1String("Image"))
                             ? current.value(QLatin1String("backGroundImage")).toString()
                             : QString();
    if (!name.isEmpty())
        picture = readImage(m_key.getCustomImagesAbsolutePath(name), {Utilities::getOrvaneProfilePath()});
    return KeyImageComposer::hostedBackground(size, m_key.getbackgroundColor(-1), picture,
                                              m_key.getbackgroundTransparency(-1));
}

QImage KeyStatePicture::pluginDefaultPicture(const QString &actionUUID, const QString &folder) const
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return QImage();
    const QString icon = plugins->findActionDataFromPluginByUUID(actionUUID).value("Icon").toString();
    return readImage(KeyPictureFiles::insidePluginFolder(folder, icon), {folder});
}

QImage KeyStatePicture::applicationIcon(const QJsonObject &settings)
{
    const QJsonObject application =
        settings.value("applications").toArray().at(settings.value("appId").toInt(0)).toObject();
    const QString icon = QDir::toNativeSeparators(application.value("image").toString());
    return readImage(icon, {DataFolders::applicationIcons()});
}

QImage KeyStatePicture::load(const QString &path)
{
    if (path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    if (path.endsWith(QLatin1String(".mbg")))
        return loadScrambled(path);
    // The names as they stand, each read only inside the profiles or the plugin's folder.
    const QString pluginFolder = m_key.getPluginFilePath();
    const QStringList folders{Utilities::getOrvaneProfilePath(), pluginFolder};
    const QString inPlugin = QDir::toNativeSeparators(pluginFolder + "/" + path);
    for (const QString &candidate : {m_key.getCustomImagesAbsolutePath(path), path, inPlugin, inPlugin + "@2x"}) {
        if (candidate.isEmpty() || !QFile::exists(candidate))
            continue;
        return readImage(candidate, folders);
    }
    return {};
}

QImage KeyStatePicture::loadScrambled(const QString &path)
{
    return DecodedPictures::fromData(Utilities::decryptImageGif(path));
}
