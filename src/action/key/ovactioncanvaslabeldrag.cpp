#include "ovactioncanvaslabel.h"

#include "controllerrule.h"
#include "keymodelgroups.h"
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
}

QString OVActionCanvasLabel::droppedFilePath(const QString &text)
{
    QString path = text.mid(7);
    for (const auto &[escaped, plain] : pathEscapes)
        path.replace(QLatin1String(escaped), QLatin1String(plain));
    return path;
}

QString OVActionCanvasLabel::draggedFilePath(const QMimeData *data)
{
    // File managers offer a uri-list with percent-encoded names; one item only, a key opens one thing.
    const QList<QUrl> urls = data->urls();
    if (!urls.isEmpty())
        return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    const QString text = data->text();
    return text.startsWith(QLatin1String("file:///")) ? droppedFilePath(text) : QString();
}

bool OVActionCanvasLabel::CheckCurrentMainProfileHasKeyBoardField()
{
    if (!deviceView() || currentMainProfilePath.isEmpty())
        return false;
    return Utilities::hasIsKeyBoardField(currentMainProfilePath + "/manifest.json", nullptr);
}

bool OVActionCanvasLabel::keyboardPageLocked()
{
    return KeyModelGroups::isSibrowPro(Utilities::getCurrentDevice()) && CheckCurrentMainProfileHasKeyBoardField();
}

bool OVActionCanvasLabel::navigationPossible(const QString &uuid) const
{
    if (uuid == dragPrefix + "page.previous" || uuid == dragPrefix + "page.change"
        || uuid == dragPrefix + "page.next")
        return OVProfileManager::getProfilePages(currentMainProfileName, currentMainProfilePath)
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
            LanguageUtilities::instance()->getTranslation(
                "Conditions not met; there's only one page, this plugin cannot be added!",
                "条件不符合，当前只有一页，不能添加此插件！"));
        return false;
    }
    if (!ControllerRule::accepts(action.Controllers, controller))
        return false;
    static const QStringList notOnDialPod{dragPrefix + "page.previous", dragPrefix + "page.next",
                                          dragPrefix + "page.goto", dragPrefix + "profile.openchild"};
    return getCurrentDeviceUUID() != QLatin1String("Qeltra-Orbelk-Dialpod") || !notOnDialPod.contains(action.UUID);
}

bool OVActionCanvasLabel::refusedByHostedItem(const QString &uuid) const
{
    static const QStringList runsItems{dragPrefix + "multiactions.routine", dragPrefix + "multiactions.LunBo",
                                       dragPrefix + "multiactions.toggle"};
    return isHostedItem() && runsItems.contains(uuid);
}

bool OVActionCanvasLabel::takesFile(const QString &path)
{
    if (controller != QLatin1String("Keypad"))
        return false;
    const QFileInfo info(path);
    if (info.isFile() || info.isDir()) {
        dragCarriesFile = true;
        if (fileInformation.targetPath != path)
            fileInformation.filePath = path;
        droppedFileIsLink = false;
        return true;
    }
    droppedFileIsLink = info.isSymLink();
    if (!droppedFileIsLink)
        return false;
    dragCarriesFile = true;
    fileInformation.filePath = path;
    fileInformation.targetPath = path;
    return true;
}

bool OVActionCanvasLabel::takesKey(QMimeData *data)
{
    const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
    if (!dragged || dragged->getController() != controller)
        return false;
    const QString text = data->text();
    if (text != QLatin1String("ovActionCanvasLabel") && fileInformation.targetPath != text)
        fileInformation.filePath = text;
    dragMimeData = data;
    data->setObjectName(QStringLiteral("ovActionCanvasLabel"));
    return true;
}

void OVActionCanvasLabel::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(false);
    if (keyboardPageLocked() || event->source() == this)
        return;
    dragCarriesFile = false;
    dragMimeData = nullptr;
    auto *data = const_cast<QMimeData *>(event->mimeData());
    if (data->objectName() == QLatin1String("ovAction")) {
        const QString uuid = ActionData(data->property("ovActionData").toJsonObject()).UUID;
        if (takesLibraryAction(data) && !refusedByHostedItem(uuid)) {
            dragMimeData = data;
            event->acceptProposedAction();
        }
        return;
    }
    // A key being moved may carry its archive's URL too: its parent tells it apart from a file.
    const bool keyMove = qobject_cast<OVActionCanvasLabel *>(data->parent()) != nullptr;
    const QString path = keyMove ? QString() : draggedFilePath(data);
    if (!path.isEmpty() ? takesFile(path) : !data->text().isEmpty() && takesKey(data)) {
        const auto *dragged = qobject_cast<OVActionCanvasLabel *>(data->parent());
        if (dragged && refusedByHostedItem(dragged->getActionUUID()))
            return;
        event->acceptProposedAction();
    }
}

void OVActionCanvasLabel::dragEnterEventPublic(QDragEnterEvent *event)
{
    dragEnterEvent(event);
}

void OVActionCanvasLabel::dropEventPublic(QDropEvent *event)
{
    dragMimeData = const_cast<QMimeData *>(event->mimeData());
    dropEvent(event);
}
