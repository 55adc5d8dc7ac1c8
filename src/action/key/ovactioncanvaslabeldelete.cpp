#include "ovactioncanvaslabel.h"

#include "keyadding.h"
#include "keydeleting.h"
#include "keypointer.h"
#include "keyplacement.h"
#include "mediaplayer.h"

// Emptying a key and its two questions: forwarded to the key's deleting part.

bool OVActionCanvasLabel::showQueryDeleteActionDialog() { return KeyDeleting::confirmDelete(); }

bool OVActionCanvasLabel::showQueryReplaceActionDialog() { return KeyDeleting::confirmReplace(); }

// An entry of a touch-strip or card list: it ignores delete requests.
void OVActionCanvasLabel::setIsListItem(bool listItem) { m_pointer->setListItem(listItem); }

bool OVActionCanvasLabel::isListItem() const { return m_pointer->isListItem(); }

void OVActionCanvasLabel::requestDeleteAction() { m_deleting->request(); }

void OVActionCanvasLabel::requestDeleteActions(const QList<OVActionCanvasLabel *> &keys)
{
    KeyDeleting::requestMany(keys);
}

bool OVActionCanvasLabel::isOnEveryPage(const QString &uuid) const
{
    return KeyAdding::isOnEveryPage(getCurrentDeviceUUID(), getController(), uuid);
}

void OVActionCanvasLabel::deleteOwnedChildProfile(const ActionData &action)
{
    m_deleting->deleteOwnedChildProfile(action);
}

void OVActionCanvasLabel::deleteAction() { m_deleting->remove(); }

bool OVActionCanvasLabel::isSoundboardFile(const QString &path) { return MediaPlayer::isSoundFile(path); }

// The model view that owns the key (not owned); null for the keys of a device view.
void OVActionCanvasLabel::setManagementWidget(QWidget *widget) { m_placement->setManagementWidget(widget); }
