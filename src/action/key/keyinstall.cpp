#include "keyinstall.h"

#include "holdpictures.h"
#include "keydata.h"
#include "keymodelgroups.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"

namespace {
// The location of a key its holder places and draws itself (touch-strip items, renderers).
constexpr int unplacedLocation = -10086;
}

KeyInstall::KeyInstall(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement,
                       KeyPluginPictures &pictures)
    : key(key), data(data), placement(placement), pictures(pictures)
{
}

void KeyInstall::install(const ActionData &action)
{
    if (placement.device())
        emit key.sigInstallingAction(&key);
    const QJsonObject softwareSettings = data.action.SoftwareSettings;
    pictures.keepItemImagesOf(action.Actions);
    data.action = action;
    data.action.SoftwareSettings = softwareSettings;
    if (placement.location() != unplacedLocation) {
        const QString model = placement.model();
        placement.placeRecord();
        placement.setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(data.action.UUID));
        key.refreshPluginFlags();
        loadHoldPictures();
        if (placement.location() != -1)
            showInstalled(model);
    }
    placement.keepStorageCoordinates();
}

void KeyInstall::installAsGiven(const ActionData &action)
{
    data.action = action;
    const QString model = placement.model();
    placement.place();
    if (placement.location() == unplacedLocation)
        return;
    placement.setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(data.action.UUID));
    key.refreshPluginFlags();
    showInstalled(model);
}

void KeyInstall::showInstalled(const QString &model)
{
    key.updateThisPixmap();
    key.tryToStartMotionGraphMovie();
    if (!data.action.UUID.isEmpty() && !OVPluginManager::isPluginRemoved(model, data.action.UUID))
        key.announceAppearance();
}

void KeyInstall::reset()
{
    const bool button = placement.controller() == QLatin1String("btn");
    pictures.clearPluginPictures(button);
    if (button)
        return;
    key.releaseLatchedHotkey();
    key.stopHoldRepeat();
    key.multiActionItemIndex = -1;
    placement.setPropertyInspectorContext(QString());
    pictures.setTarget(0);

    data.action = ActionData();
    placement.placeRecord();
    placement.keepStorageCoordinates();

    pictures.setDisplayString(QString());
    key.tryToStartMotionGraphMovie();

    data.action.States = KeyData::defaultStates();
    placement.setPluginFilePath(QString());
    placement.fileInformation() = FileInformation();
    if (!key.pixmap().isNull())
        key.setPixmap(QPixmap());
    key.releaseCarouselTimer();
}

void KeyInstall::loadHoldPictures()
{
    const QString folder = placement.pluginFilePath();
    if (!KeyModelGroups::isSibrowPro(placement.model()) || folder.isEmpty())
        return;
    for (int state = 0; state < data.action.States.size(); ++state) {
        const QString image = key.getImage(state, false, -2);
        if (!image.isEmpty())
            HoldPictures::picture(KeyPictureFiles::insidePluginFolder(folder, image + QStringLiteral("_hold.jpg")));
    }
}

void KeyInstall::showDisplayString(const QString &text)
{
    pictures.setDisplayString(text);
    key.tryToStartMotionGraphMovie();
}

void KeyInstall::showViewerCount(const QString &count)
{
    if (data.action.UUID != QLatin1String("com.verrow.orvane.youtube.viewers"))
        return;
    showDisplayString(count.isEmpty() ? QStringLiteral("0") : count);
    key.updateThisPixmap();
    key.tryToStartMotionGraphMovie();
    key.sendThisPixmap();
    emit key.tryToUpdateChoosingLabelPixmap(&key);
}
