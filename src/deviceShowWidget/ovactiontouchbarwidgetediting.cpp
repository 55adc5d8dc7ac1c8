/*
 * Changes the row on the user's behalf and keeps the list of items, the stored entry and the
 * device picture in step. A drag is judged when it enters, and a drop or a paste then builds an
 * item, gives it the next free index, appends it and lets addTouchBarLabel wire and save it. Each
 * edit leaves a secondary menu or gathering first, so that it works on the stored row. Selection
 * is held in the items' clicked look, which the delete and copy keys read.
 */
#include "ovactiontouchbarwidget.h"

#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "showwidgettext.h"
#include "utilities.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

// Editing the row by hand: library actions dropped on it, the item and strip menus, copy, paste
// and delete with the menus and the keys.

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");

// Actions a built-in plugin that offers them may not place on the strip.
bool isRefusedBuiltIn(const QString &uuid)
{
    static const QStringList refused{prefix + "multiactions.routine",      prefix + "multiactions.random",
                                     prefix + "multiactions.delay",        prefix + "multiactions.LunBo",
                                     prefix + "multiactions.toggle",       prefix + "multiactions.ActionWheel",
                                     prefix + "multiactions.ActionTrigger", prefix + "profile.openchild"};
    return refused.contains(uuid);
}

// A library drag the strip refuses with a reason: the drag ends and the reason is shown.
void refuseWithReason(QDragEnterEvent *event, const QString &title, const QString &reason)
{
    if (auto *drag = qobject_cast<QDrag *>(event->source()))
        drag->cancel();
    // The box is shown without blocking, so the drag event can finish, and it frees itself when
    // closed.
    auto *box = new QMessageBox(QMessageBox::Warning, title, reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
}

QString OVActionTouchBarWidget::text(const char *key, const char *defaultText)
{
    // The default texts hold Chinese characters and are decoded as UTF-8, while keys are plain
    // Latin-1.
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

QMenu *OVActionTouchBarWidget::createMenu()
{
    auto *menu = new QMenu;
    menu->setStyleSheet(showWidgetMenuStyle());
    return menu;
}

// copyItem writes and pasteAction reads under this name, so both must take it from here; state 1
// gives "ovActionCustomImageFilePath1".
QByteArray OVActionTouchBarWidget::picturePropertyName(int state)
{
    return "ovActionCustomImageFilePath" + QByteArray::number(state);
}

bool OVActionTouchBarWidget::acceptsDrag(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->objectName() != QLatin1String("ovAction"))
        return false;
    const ActionData action(data->property("ovActionData").toJsonObject());
    // An action that lists no controllers passes; one that lists some must have Keypad among them.
    if (!action.Controllers.isEmpty() && !action.Controllers.contains(QLatin1String("Keypad")))
        return false;
    const QJsonObject manifest =
        OVPluginManager::instance()->getPrivatePluginsData().value(data->property("ovPluginName").toString());
    // A plugin that is not in the private data yields an empty manifest, so its action is accepted
    // here as well.
    if (!manifest.value(QLatin1String("PrivateAPI")).toBool())
        return true;
    // A folder has no place on the strip: the user is told so rather than the drag just failing.
    if (action.UUID == prefix + "profile.openchild") {
        refuseWithReason(event, text("Error", "错误"), text("CanNotAddDir", "无法在当前位置添加文件夹操作！"));
        return false;
    }
    // The UUIDs tested are those the plugin's manifest offers, not the dragged one, so a single
    // refused entry turns away whatever is dragged from that plugin.
    for (const QJsonValue &value : manifest.value(QLatin1String("Actions")).toArray()) {
        if (isRefusedBuiltIn(value.toObject().value(QLatin1String("UUID")).toString()))
            return false;
        if (action.UUID == prefix + "profile.rotate" && OVProfileManager::instance()->shownSceneCount <= 1) {
            // The rotation needs a second profile to go to: the drag is refused.
            refuseWithReason(event, text("Tips", "提示"), Utilities::navigationRefusal());
            return false;
        }
    }
    return true;
}

void OVActionTouchBarWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this) {
        event->ignore();
        return;
    }
    // A drag that is not accepted here brings no drop, so dropEvent does not repeat these checks.
    if (acceptsDrag(event))
        event->acceptProposedAction();
}

void OVActionTouchBarWidget::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        event->ignore();
        return;
    }
    addTouchBarActionLabel(event);
    pictureChanged(true);
}

void OVActionTouchBarWidget::addTouchBarActionLabel(QDropEvent *event)
{
    // Leaving the modes may rebuild the row, so it must happen before the items are counted for
    // the new index.
    leaveModes();
    // Stored widths are in image pixels and halved for the screen: the default index 3 gives 142,
    // so the item is 71 wide.
    OVActionCanvasLabel *item = createItem(itemWidths.value(defaultWidthIndex) / 2, 33);
    giveProfileNames(item);
    // The count before the append is the new item's index: with four items and the key "touchbar"
    // the coordinates become "touchbarSubitems,4".
    const int n = int(labels.size());
    item->setProfileStorageCoordinates(storageKeyName + QStringLiteral("Subitems,") + QString::number(n));
    item->setTouchbarItemOrder(n);
    // Placed before the drop, so the new action's plugin is told its item appeared.
    item->setLocation(100);
    item->dropEventPublic(event);
    if (!item->haveAction()) {
        // The item's own checks refused the action: no empty item stays behind.
        item->deleteLater();
        return;
    }
    // The item joins the list before addTouchBarLabel saves the strip, and eventFilter handles an
    // item's mouse events only once it is listed.
    labels.append(item);
    item->updateThisPixmap();
    item->installEventFilter(this);
    item->show();
    addTouchBarLabel(item);
    emit sigTouchbarCurrentItemChanged(item);
    selectItem(item, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

// Without addToSelection the other items lose their clicked look, so exactly this one stays
// selected; with it they keep theirs and the selection grows.
void OVActionTouchBarWidget::selectItem(OVActionCanvasLabel *item, bool addToSelection)
{
    if (!addToSelection) {
        for (OVActionCanvasLabel *other : std::as_const(labels)) {
            if (other && other != item)
                other->changeToReleaseStyles();
        }
    }
    item->changeToClickStyles();
}

void OVActionTouchBarWidget::pasteAction()
{
    // An empty ActionID means that nothing has been copied yet.
    if (copyActionData.ActionID.isEmpty())
        return;
    leaveModes();
    OVActionCanvasLabel *item = createItem(storedItemWidth(copyActionData.Settings) / 2, 33);
    giveProfileNames(item);
    ActionData record = copyActionData;
    // Picture paths are looked up only when the source is marked as a copied action; otherwise the
    // states go in as they were copied.
    if (pasteSource && pasteSource->objectName() == QLatin1String("ovCopyAction")) {
        QJsonArray states = record.States;
        for (int i = 0; i < states.size(); ++i) {
            const QString path = pasteSource->property(picturePropertyName(i).constData()).toString();
            // The file may have been removed since the copy was made; the state then keeps the
            // image name it came with, as it does when the copying below fails.
            if (path.isEmpty() || !QFileInfo(path).isFile())
                continue;
            // The picture is stored under a new name in the current profile, which gives the
            // pasted item a file apart from the original's.
            const QString name =
                OVProfileManager::instance()->getCustomImagesName(currentProfilePath, QFileInfo(path).suffix());
            const QString target = item->getCustomImagesAbsolutePath(name);
            if (target.isEmpty() || !Utilities::copyFileToPath(path, target, true))
                continue;
            QJsonObject state = states.at(i).toObject();
            state.insert(QStringLiteral("Image"), name);
            states.replace(i, state);
        }
        // The states were edited in a copy of the array, so they have to be put back into the
        // record.
        record.States = states;
    }
    // The record still carries the original's ID, and two items must not share one.
    record.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    const int n = int(labels.size());
    record.coordinates = storageKeyName + QStringLiteral("Subitems,") + QString::number(n);
    item->setProfileStorageCoordinates(record.coordinates);
    item->setLocation(-10086);
    item->setActionData(record, false);
    labels.append(item);
    item->setLocation(100);
    item->setTouchbarItemOrder(n);
    item->setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(record.UUID));
    item->updateThisPixmap();
    item->installEventFilter(this);
    item->show();
    addTouchBarLabel(item);
    // The pasted action's plugin learns of its new item.
    item->willAppear();
    pictureChanged(true);
}

void OVActionTouchBarWidget::deleteActionItem(OVActionCanvasLabel *item)
{
    // The list is searched by address alone, so a pointer to an item that has already left the row
    // is turned away without being used.
    if (!item || !labels.contains(item))
        return;
    emit sigShowAddActionTipsWidget();
    item->willDisappear();
    item->removeCustomImages();
    labels.removeAll(item);
    // deleteLater leaves the object alive for a while and the guarded pointer set, so it is
    // cleared by hand; otherwise the next scroll or press could still reach the item.
    if (pressedItem == item)
        pressedItem = nullptr;
    // Hidden at once, because the deletion waits for the event loop.
    item->hide();
    item->removeEventFilter(this);
    item->deleteLater();
}

void OVActionTouchBarWidget::showStripMenu()
{
    if (gatheringOpen)
        return;
    QMenu *menu = createMenu();
    QAction *paste = menu->addAction(text("Paste", "粘贴        Ctrl+V"));
    connect(paste, &QAction::triggered, this, [this] { pasteAction(); });
    menu->exec(QCursor::pos());
    menu->clear();
    menu->deleteLater();
}

void OVActionTouchBarWidget::keyPressEvent(QKeyEvent *event)
{
    // Holding a key down acts once: a held Ctrl+V does not paste again and again.
    if (event->isAutoRepeat())
        return;
    const bool control = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        leaveModes();
        // deleteActionItem takes items out of labels, so the loop runs over a copy of the list.
        const QList<OVActionCanvasLabel *> items = labels;
        for (OVActionCanvasLabel *item : items) {
            if (item && item->isOnClickStyles())
                deleteActionItem(item);
        }
        // Saved before updateData, which would otherwise restore the deleted items from the old
        // entry.
        saveTouchbarData();
        pictureChanged(true);
        updateData();
        return;
    }
    if (control && event->key() == Qt::Key_C && !labels.isEmpty()) {
        // The list owns its copies, so the earlier ones are freed before new ones are collected.
        // This happens even with nothing selected, and the paste key then has nothing to paste.
        qDeleteAll(mimeDataList);
        mimeDataList.clear();
        for (OVActionCanvasLabel *item : std::as_const(labels)) {
            if (item && item->isOnClickStyles())
                item->MultiMyCopy(&mimeDataList);
        }
        return;
    }
    if (control && event->key() == Qt::Key_V && !mimeDataList.isEmpty()) {
        QMimeData *kept = pasteSource;
        const QList<QMimeData *> copies = mimeDataList;
        for (QMimeData *copy : copies) {
            if (!copy)
                continue;
            // pasteAction takes the picture paths from pasteSource, so it points at each copy in
            // turn.
            pasteSource = copy;
            if (copy->objectName() == QLatin1String("ovCopyAction"))
                copyActionData = Utilities::QJsonObjectToActionData(copy->property("ovActionData").toJsonObject());
            pasteAction();
        }
        // Put back because the next copy key frees these copies and would leave the pointer
        // dangling.
        pasteSource = kept;
    }
}
