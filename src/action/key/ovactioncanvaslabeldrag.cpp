#include "ovactioncanvaslabel.h"

#include "controllerrule.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypointer.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QJsonArray>
#include <QMimeData>
#include <QUrl>

// Which drags a key takes: library actions, keys of its own kind being moved, and files.

namespace {
const QString dragPrefix = QStringLiteral("com.verrow.orvane.");

// The escapes a file drag may carry, undone in this order and no others.
const std::pair<const char *, const char *> pathEscapes[] = {
    {"%22", "\""}, {"%23", "#"}, {"%25", "%"}, {"%3C", "<"}, {"%3F", "?"}, {"%3E", ">"},
    {"%5C", "\\"}, {"%5E", "^"}, {"%60", "`"}, {"%7B", "{"}, {"%7C", "|"}, {"%7D", "}"},
};

// The path of a "file:///" drag text with its escapes undone.
QString droppedFilePath(const QString &text)
{
    QString path = text.mid(7);
    for (const auto &[escaped, plain] : pathEscapes)
        path.replace(QLatin1String(escaped), QLatin1String(plain));
    return path;
}

// The local path of a file drag: its one file URL, else its "file:///" text; empty otherwise.
QString draggedFilePath(const QMimeData *data)
{
    // File managers offer a uri-list with percent-encoded names; one item only, a key opens one thing.
    const QList<QUrl> urls = data->urls();
    if (!urls.isEmpty())
        return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    const QString text = data->text();
    return text.startsWith(QLatin1String("file:///")) ? droppedFilePath(text) : QString();
}

// An item of a hosted view runs no routine, carousel or toggle.
bool refusedByHostedItem(const OVActionCanvasLabel &key, const QString &uuid)
{
    static const QStringList runsItems{dragPrefix + "multiactions.routine", dragPrefix + "multiactions.LunBo",
                                       dragPrefix + "multiactions.toggle"};
    return key.isHostedItem() && runsItems.contains(uuid);
}
}

// Whether the key's main profile is a keyboard page; false without a device view.
bool OVActionCanvasLabel::CheckCurrentMainProfileHasKeyBoardField()
{
    if (!deviceView() || getCurrentMainProfilePath().isEmpty())
        return false;
    return Utilities::hasIsKeyBoardField(getCurrentMainProfilePath() + "/manifest.json", nullptr);
}

// A keyboard model showing a keyboard page: its keys take no drag and keep their actions.
bool OVActionCanvasLabel::keyboardPageLocked()
{
    return KeyModelGroups::isSibrowPro(Utilities::getCurrentDevice()) && CheckCurrentMainProfileHasKeyBoardField();
}

// Page and profile navigation need more than one page or profile to go to.
bool OVActionCanvasLabel::navigationPossible(const QString &uuid) const
{
    if (uuid == dragPrefix + "page.previous" || uuid == dragPrefix + "page.change"
        || uuid == dragPrefix + "page.next")
        return OVProfileManager::getProfilePages(getCurrentMainProfileName(), getCurrentMainProfilePath())
                   .value("Pages")
                   .toArray()
                   .size()
            > 1;
    if (uuid == dragPrefix + "profile.rotate")
        return OVProfileManager::instance()->shownSceneCount >= 2;
    return true;
}

bool OVActionCanvasLabel::takesLibraryAction(const QMimeData *data)
{
    const ActionData action(data->property("ovActionData").toJsonObject());
    if (!navigationPossible(action.UUID)) {
        KeyPrompts::current().tell(
            LanguageUtilities::instance()->getTranslation("Tips", "提示"),
            Utilities::navigationRefusal(action.UUID));
        return false;
    }
    if (!ControllerRule::accepts(action.Controllers, getController()))
        return false;
    static const QStringList notOnDialPod{dragPrefix + "page.previous", dragPrefix + "page.next",
                                          dragPrefix + "page.goto", dragPrefix + "profile.openchild"};
    return getCurrentDeviceUUID() != QLatin1String("Qeltra-Orbelk-Dialpod") || !notOnDialPod.contains(action.UUID);
}

bool OVActionCanvasLabel::takesFile(const QString &path)
{
    if (getController() != QLatin1String("Keypad"))
        return false;
    const QFileInfo info(path);
    if (info.isFile() || info.isDir()) {
        m_pointer->carryFile(false);
        if (m_placement->fileInformation().targetPath != path)
            m_placement->fileInformation().filePath = path;
        return true;
    }
    if (!info.isSymLink())
        return false;
    m_pointer->carryFile(true);
    m_placement->fileInformation().filePath = path;
    m_placement->fileInformation().targetPath = path;
    return true;
}

bool OVActionCanvasLabel::takesKey(QMimeData *data)
{
    const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
    if (!dragged || dragged->getController() != getController())
        return false;
    const QString text = data->text();
    if (text != QLatin1String("ovActionCanvasLabel") && m_placement->fileInformation().targetPath != text)
        m_placement->fileInformation().filePath = text;
    m_pointer->carry(data);
    data->setObjectName(QStringLiteral("ovActionCanvasLabel"));
    return true;
}

void OVActionCanvasLabel::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(false);
    if (keyboardPageLocked() || event->source() == this)
        return;
    m_pointer->enterDrag();
    auto *data = const_cast<QMimeData *>(event->mimeData());
    if (data->objectName() == QLatin1String("ovAction")) {
        const QString uuid = ActionData(data->property("ovActionData").toJsonObject()).UUID;
        if (takesLibraryAction(data) && !refusedByHostedItem(*this, uuid)) {
            m_pointer->carry(data);
            event->acceptProposedAction();
        }
        return;
    }
    // A key being moved may carry its archive's URL too: its parent tells it apart from a file.
    const bool keyMove = qobject_cast<OVActionCanvasLabel *>(data->parent()) != nullptr;
    const QString path = keyMove ? QString() : draggedFilePath(data);
    if (!path.isEmpty() ? takesFile(path) : !data->text().isEmpty() && takesKey(data)) {
        const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
        if (dragged && refusedByHostedItem(*this, dragged->getActionUUID()))
            return;
        event->acceptProposedAction();
    }
}

// Drag and drop from views that host keys inside their own widgets.
void OVActionCanvasLabel::dragEnterEventPublic(QDragEnterEvent *event)
{
    dragEnterEvent(event);
}

void OVActionCanvasLabel::dropEventPublic(QDropEvent *event)
{
    m_pointer->carry(const_cast<QMimeData *>(event->mimeData()));
    dropEvent(event);
}
