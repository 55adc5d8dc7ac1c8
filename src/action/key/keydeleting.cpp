/*
 * Deletes the action of one key or of several, after asking the user where the settings call for
 * it. The request methods filter out keys they must not delete, ask, and then hand over to the
 * deletion itself, which asks nothing. remove() works in a fixed order: it tells the plugin and
 * closes the property inspector while the action is still there, then takes the record out of the
 * profile, then deletes the pictures and resets the key. A copy of the action taken at the start
 * serves the steps that need its old values.
 */
#include "keydeleting.h"

#include "keyadding.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keydrop.h"
#include "keyinstall.h"
#include "keyplacement.h"
#include "keypluginevents.h"
#include "keyprompts.h"
#include "keytriggerslots.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QPointer>
#include <QWebSocket>

namespace {
const QString deletePrefix = QStringLiteral("com.verrow.orvane.");

// Asks the question unless its setting is off; a confirmed "AskNoMore" turns the setting off.
bool confirmed(KeyPrompts::Question question, bool (*asking)(), void (*setAsking)(bool))
{
    // With the setting off, the answer is yes and no dialog appears.
    if (!asking())
        return true;
    const KeyPrompts::Answer answer = KeyPrompts::current().ask(question);
    // "AskNoMore" counts only together with a confirmation. Otherwise a refused question would
    // turn later deletions into silent ones.
    if (answer.confirmed && answer.askNoMore)
        setAsking(false);
    return answer.confirmed;
}
}

KeyDeleting::KeyDeleting(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, const KeyDrop &drop,
                         KeyPluginEvents &pluginEvents, KeyInstall &install, KeyCustomImages &customImages,
                         const KeyTriggerSlots &triggerSlots)
    : key(key), data(data), placement(placement), drop(drop), pluginEvents(pluginEvents), install(install),
      customImages(customImages), triggerSlots(triggerSlots)
{
}

bool KeyDeleting::confirmDelete()
{
    return confirmed(KeyPrompts::Question::Delete, &Utilities::getShowQueryDeleteActionDialogFlag,
                     &Utilities::setShowQueryDeleteActionDialogFlag);
}

bool KeyDeleting::confirmReplace()
{
    return confirmed(KeyPrompts::Question::Replace, &Utilities::getShowQueryReplaceActionDialogFlag,
                     &Utilities::setShowQueryReplaceActionDialogFlag);
}

void KeyDeleting::request()
{
    // A strip item is deleted by its strip only.
    if (key.isListItem() || key.touchbarItem || !confirmDelete())
        return;
    key.tryToStopMotionGraphMovie();
    remove();
}

void KeyDeleting::requestMany(const QList<OVActionCanvasLabel *> &keys)
{
    // QPointer turns null when its key is destroyed, which may happen while the question is open
    // or while earlier keys are being deleted. The loop below skips such keys.
    QList<QPointer<OVActionCanvasLabel>> filled;
    for (OVActionCanvasLabel *key : keys) {
        if (key && !key->isListItem() && key->haveAction())
            filled.append(key);
    }
    // One question covers the whole list, and none is asked when no key has an action to delete.
    if (filled.isEmpty() || !confirmDelete())
        return;
    for (const QPointer<OVActionCanvasLabel> &key : std::as_const(filled)) {
        if (!key)
            continue;
        key->tryToStopMotionGraphMovie();
        key->deleteAction();
    }
}

void KeyDeleting::deleteOwnedChildProfile(const ActionData &action)
{
    // Other actions can name a profile in "ProfileUUID" without owning it, such as one that
    // switches to it. Their profile must survive the deletion, so the UUID is checked first.
    if (action.UUID == deletePrefix + "profile.openchild" || action.UUID == deletePrefix + "actionRing")
        OVProfileManager::instance()->deleteFolderActionProfile(action.Settings.value("ProfileUUID").toString(),
                                                                placement.mainProfileName());
}

void KeyDeleting::remove()
{
    if (drop.keyboardPageLocked())
        return;
    if (data.actionUUID().isEmpty()) {
        emit key.sigupdateVirtualLayout();
        return;
    }
    // The child profile and the every-page test below work from this copy, so they do not depend
    // on what the calls in between do to data.action.
    const ActionData deleted = data.action;
    // context() may first make and store an id, so this has to run before the record is taken out
    // of the profile.
    emit key.sigWillDisappearForPrivatePluginAction(data.actionUUID(), data.context());
    pluginEvents.deleteAction();
    pluginEvents.willDisappear();
    pluginEvents.willDisappearItems({});

    // The context is copied because the one in placement is cleared before the page is looked up
    // by it and its socket closed.
    const QString inspector = placement.propertyInspectorContext();
    if (!inspector.isEmpty()) {
        pluginEvents.propertyInspectorDidDisappear();
        placement.setPropertyInspectorContext(QString());
        const PluginCode page = OVPluginManager::instance()->getPluginCode(inspector);
        if (page.view && page.socket)
            page.socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }

    OVProfileManager *store = OVProfileManager::instance();
    deleteOwnedChildProfile(deleted);
    const QString coordinates = placement.storageCoordinates();
    const QString section = coordinates.section(',', 0, 0);
    // A card list item is not removed by column and row; an empty action is stored at its
    // coordinates instead.
    if (coordinates.startsWith(QLatin1String("cardListSubitems,"))) {
        ActionData empty;
        empty.coordinates = coordinates;
        // The section is the text before the first comma: "touchbarSubitems,3" gives
        // "touchbarSubitems" and lands here, while "touchbar,3" goes on to the plain removal.
        store->onInsertAction(placement.profileName(), placement.profilePath(), empty);
    } else if (section.startsWith(QLatin1String("touchbar")) && section.endsWith(QLatin1String("Subitems"))) {
        // A strip item: its strip stores the container again; the key at its column and row is another's.
    } else {
        store->onRemoveAction(placement.profileName(), placement.profilePath(), placement.column(), placement.row());
    }
    if (KeyAdding::isOnEveryPage(placement.model(), placement.controller(), deleted.UUID)) {
        const QStringList names = store->getAllPageOVProfileNames();
        const QStringList paths = store->getAllPageOVProfilePaths();
        // Names and paths are paired by position, and the loop ends with the shorter list. The
        // action leaves the same column and row on each page.
        for (int i = 0; i < names.size() && i < paths.size(); ++i)
            store->onRemoveAction(names.at(i), paths.at(i), placement.column(), placement.row());
    }

    // removeAll reads the picture names from data.action, so it must run before the action is
    // emptied.
    customImages.removeAll();
    install.reset();
    key.clearThisPixmap();
    emit key.sigShowAddActionTipsWidget();
    if (triggerSlots.index() != -1)
        emit key.sigDelateAction();
    emit key.sigupdateVirtualLayout();
}
