#include "keyitemimages.h"

#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keypicturefiles.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QFileInfo>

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

KeyItemImages::KeyItemImages(OVActionCanvasLabel &key, KeyData &data, KeyCustomImages &customImages)
    : m_key(key), m_data(data), m_customImages(customImages)
{
}

QImage KeyItemImages::search(int n, Form form)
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
    const QString model = m_key.getCurrentDeviceUUID();

    QImage picture;
    const QByteArray temporary = m_key.getMultiActionTmpDisplayImageData(item.value("ActionID").toString());
    if (!temporary.isEmpty() && form != Form::Preview)
        return m_key.getTmpDisplayImage(temporary, form == Form::Stored ? -2 : n);
    // The preview shows the plugin's picture unless a later step has one of its own.
    if (!temporary.isEmpty())
        picture = DecodedPictures::fromData(temporary);

    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (picture.isNull())
            picture = m_key.getPluginRemovedImage();
        return finish(picture, n, form);
    }
    if (pluginUnavailable(folder, model, type))
        return finish(m_key.getPluginRemovedImage(), n, form);

    QString name = m_key.getImage(state, true, n);
    // Pictures chosen by the settings (built-in names, an application's icon) are never stored.
    const bool openApplication = name.isEmpty() && type == openApps;
    const bool builtIn = m_key.takesBuiltinPicture(name, type) || openApplication;
    m_key.changeDeviceImage(name, type);
    m_key.getProcessImage(name, type, n);
    if (openApplication)
        picture = OVActionCanvasLabel::applicationIconImage(settings);
    if (name.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return finish(DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(name)), n, form);
    const auto load = [](const QString &path, const QString &inside) {
        const QString file = KeyPictureFiles::readable(path, {inside});
        return file.isEmpty() ? QImage() : DecodedPictures::fromFile(file);
    };
    if (picture.isNull())
        picture = load(KeyPictureFiles::insidePluginFolder(folder, name), folder);
    if (picture.isNull())
        picture = load(m_customImages.absolutePath(name), m_key.getCurrentProfilePath());
    // A picture the settings chose that is not there shows the plugin's icon; nothing is stored.
    if (picture.isNull() && builtIn)
        picture = m_key.pluginDefaultPicture(type, folder);
    if (picture.isNull() && !builtIn) {
        const QJsonArray defaults =
            OVPluginManager::instance()->findActionDataFromPluginByUUID(type).value("States").toArray();
        if (state >= 0 && state < defaults.size())
            name = defaults.at(state).toObject().value("Image").toString();
        m_key.changeDeviceImage(name, type);
        // The device picture takes the model's own form of the default, as it would of a stored name.
        if (form == Form::Send)
            m_key.getProcessImage(name, type, n);
        picture = load(KeyPictureFiles::insidePluginFolder(folder, name), folder);
        if (form != Form::DontSet && state >= 0 && state < states.size()) {
            QJsonObject element = states.at(state).toObject();
            element.insert("Image", name);
            states.replace(state, element);
            m_key.onKeyThread([&key = m_key, states, n] { key.setStates(states, n); });
        }
    }
    return finish(picture, n, form);
}

QImage KeyItemImages::finish(QImage picture, int n, Form form)
{
    if (picture.isNull())
        return picture;
    if (form == Form::Preview)
        return previewItemImage(m_key, picture);
    const QSize size = Utilities::getDeviceSize(m_key.getCurrentDeviceUUID(), m_key.getController(), m_key.size(),
                                                m_key.isListItem() ? 1 : 0);
    if (form == Form::Send)
        ImageDecorations::getFixedProportionImage(picture, size, QImage());
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (form != Form::Stored)
        m_key.drawTextToImage(picture, true, n);
    if (form == Form::Send)
        m_key.progressBar(picture, m_key.getMultiActionItemData(n).value("UUID").toString(), n);
    return picture;
}
