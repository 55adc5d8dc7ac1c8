#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "keyplacement.h"
#include "keypointer.h"
#include "keyprompts.h"
#include "mediaplayer.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QPointer>
#include <QWebSocket>

#include <algorithm>
#include <iterator>

// Emptying a key, the two questions that guard deleting and replacing its action, whether a file is
// a sound for the soundboard, and the view that owns the key.

namespace {
const QString deletePrefix = QStringLiteral("com.verrow.orvane.");

// Asks the question unless its setting is off; a confirmed "AskNoMore" turns the setting off.
bool confirmed(KeyPrompts::Question question, bool (*asking)(), void (*setAsking)(bool))
{
    if (!asking())
        return true;
    const KeyPrompts::Answer answer = KeyPrompts::current().ask(question);
    if (answer.confirmed && answer.askNoMore)
        setAsking(false);
    return answer.confirmed;
}
}

bool OVActionCanvasLabel::showQueryDeleteActionDialog()
{
    return confirmed(KeyPrompts::Question::Delete, &Utilities::getShowQueryDeleteActionDialogFlag,
                     &Utilities::setShowQueryDeleteActionDialogFlag);
}

bool OVActionCanvasLabel::showQueryReplaceActionDialog()
{
    return confirmed(KeyPrompts::Question::Replace, &Utilities::getShowQueryReplaceActionDialogFlag,
                     &Utilities::setShowQueryReplaceActionDialogFlag);
}

// An entry of a touch-strip or card list: it ignores delete requests.
void OVActionCanvasLabel::setIsListItem(bool listItem) { m_pointer->setListItem(listItem); }

bool OVActionCanvasLabel::isListItem() const { return m_pointer->isListItem(); }

void OVActionCanvasLabel::requestDeleteAction()
{
    // A strip item is deleted by its strip only.
    if (isListItem() || touchbarItem || !showQueryDeleteActionDialog())
        return;
    tryToStopMotionGraphMovie();
    deleteAction();
}

// Asks once for the keys that hold an action, then empties each of them: a Delete on a selection.
void OVActionCanvasLabel::requestDeleteActions(const QList<OVActionCanvasLabel *> &keys)
{
    QList<QPointer<OVActionCanvasLabel>> filled;
    for (OVActionCanvasLabel *key : keys) {
        if (key && !key->isListItem() && key->haveAction())
            filled.append(key);
    }
    if (filled.isEmpty() || !filled.first()->showQueryDeleteActionDialog())
        return;
    for (const QPointer<OVActionCanvasLabel> &key : std::as_const(filled)) {
        if (!key)
            continue;
        key->tryToStopMotionGraphMovie();
        key->deleteAction();
    }
}

// A knob's page-change action on the families that keep it on every page of the profile.
bool OVActionCanvasLabel::isOnEveryPage(const QString &uuid) const
{
    const int family = DeviceDatasheet::getOriginType(getCurrentDeviceUUID());
    const bool pageKnobFamily = family == 4 || family == 6 || family == 8 || family == 9
                                || getCurrentDeviceUUID() == QLatin1String("Pomdrel");
    return uuid == deletePrefix + "page.change" && getController() == QLatin1String("Knob") && pageKnobFamily;
}

// Deletes the child profile of a folder or action-ring action; the store checks the name.
void OVActionCanvasLabel::deleteOwnedChildProfile(const ActionData &action)
{
    if (action.UUID == deletePrefix + "profile.openchild" || action.UUID == deletePrefix + "actionRing")
        OVProfileManager::instance()->deleteFolderActionProfile(action.Settings.value("ProfileUUID").toString(),
                                                                getCurrentMainProfileName());
}

void OVActionCanvasLabel::deleteAction()
{
    if (keyboardPageLocked())
        return;
    if (getActionUUID().isEmpty()) {
        emit sigupdateVirtualLayout();
        return;
    }
    const ActionData deleted = actionData;
    emit sigWillDisappearForPrivatePluginAction(getActionUUID(), getContext());
    pluginDeleteAction();
    willDisappear();
    willDisappearMultiActionItems({});

    const QString inspector = getPropertyInspectorContext();
    if (!inspector.isEmpty()) {
        propertyInspectorDidDisappear();
        m_placement->setPropertyInspectorContext(QString());
        const PluginCode page = OVPluginManager::instance()->getPluginCode(inspector);
        if (page.view && page.socket)
            page.socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }

    OVProfileManager *store = OVProfileManager::instance();
    deleteOwnedChildProfile(deleted);
    const QString section = profileStorageCoordinates().section(',', 0, 0);
    if (profileStorageCoordinates().startsWith(QLatin1String("cardListSubitems,"))) {
        ActionData empty;
        empty.coordinates = profileStorageCoordinates();
        store->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), empty);
    } else if (section.startsWith(QLatin1String("touchbar")) && section.endsWith(QLatin1String("Subitems"))) {
        // A strip item: its strip stores the container again; the key at its column and row is another's.
    } else {
        store->onRemoveAction(getCurrentProfileName(), getCurrentProfilePath(), getColumn(), getRow());
    }
    if (isOnEveryPage(deleted.UUID)) {
        const QStringList names = store->getAllPageOVProfileNames();
        const QStringList paths = store->getAllPageOVProfilePaths();
        for (int i = 0; i < names.size() && i < paths.size(); ++i)
            store->onRemoveAction(names.at(i), paths.at(i), getColumn(), getRow());
    }

    removeCustomImages();
    resetActionData(false);
    clearThisPixmap();
    emit sigShowAddActionTipsWidget();
    if (getTriggerSlotIndex() != -1)
        emit sigDelateAction();
    emit sigupdateVirtualLayout();
}

bool OVActionCanvasLabel::isSoundboardFile(const QString &path)
{
    static const char *const suffixes[] = {".mp3", ".wav", ".mp4", ".m4a", ".m4b", ".m4p", ".mov", ".aiff", ".flac"};
    const bool sound = std::any_of(std::begin(suffixes), std::end(suffixes), [&path](const char *suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    });
    // Only a file of a sound suffix is probed, for a video track.
    return sound && !MediaPlayer::hasVideoData(path);
}

// The model view that owns the key (not owned); null for the keys of a device view.
void OVActionCanvasLabel::setManagementWidget(QWidget *widget) { m_placement->setManagementWidget(widget); }
