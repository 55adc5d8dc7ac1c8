#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "datafolders.h"
#include "decodedpictures.h"
#include "folderwatch.h"
#include "keyplacement.h"
#include "keyrecord.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "volumecontroller.h"

#include <QMutexLocker>

namespace {
// Changes of the settings folder: the key image size follows a setting (large icons).
quint64 settingsGeneration()
{
    static FolderWatch watch;
    return watch.generationIn(DataFolders::appData(), &DataFolders::config);
}
}

// What shapes the key's composed picture, and the remembered picture while none of it changed
// (the memo is the record's, keyrecord.cpp).

// What shapes the key's composed picture, as it stands (the record remembers the picture with it).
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
    inputs.alertMark = withFrame && isAlertMarked();
    inputs.okMark = withFrame && isOkMarked();
    inputs.background = getTmpBackgroundImage();
    inputs.pluginPicture = getTmpDisplayImageData();
    inputs.states = actionData.States;
    inputs.settings = actionData.Settings;
    inputs.actions = actionData.Actions;
    inputs.userTitleEnabled = actionData.UserTitleEnabled;
    inputs.item = multiActionItemIndex;
    inputs.pluginTitle = getTmpDisplayString();
    inputs.manifestTitles = actionData.ManifestTitles;
    inputs.target = getTarget();
    inputs.pageGotoChecked = m_placement->pageGotoChecked();
    inputs.hosted = isHostedItem();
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

// What getThisImage would give: the remembered picture while nothing that shapes it changed.
QImage OVActionCanvasLabel::currentImage(bool withFrame)
{
    if (const std::optional<std::pair<QImage, bool>> remembered = m_record->recall(pictureInputs(withFrame))) {
        if (remembered->second)
            emit sigIconChanged(remembered->first, getLocation());
        return remembered->first;
    }
    return getThisImage(withFrame);
}
