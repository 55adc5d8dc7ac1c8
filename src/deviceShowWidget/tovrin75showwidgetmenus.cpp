/*
 * Handles selection, menus, copying, pasting and deleting on the strip through an event filter and
 * the key handler. Selection has no list of its own: it lives in the click style of the items,
 * which Ctrl+C reads. A left press on an item records the drag data and gives the mouse to the
 * strip background, so the moves and the release arrive in the strip's filter. Both ways of
 * pasting end in pasteAction, which reads copiedAction and copyMimeData. Changes to labels are
 * followed by saving the profile and updating the display.
 */
#include "tovrin75showwidget.h"

#include "backgroundwidget.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "showwidgettext.h"
#include "utilities.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QMutexLocker>

// Editing on screen: selection, the start of the rearranging drag, the item and strip menus, copy
// and paste of one item or of the selected ones, and deleting.

namespace {
constexpr int dragStartDistance = 8;
const QString copyRecord = QStringLiteral("ovCopyAction");
const QByteArray picturePrefix = "ovActionCustomImageFilePath";

QString menuText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

// The copy record emptied: its data, its name and every property an earlier copy set.
void clearRecord(QMimeData *record)
{
    // Clearing the mime data does not touch dynamic properties, so each is removed by setting an
    // invalid QVariant. The name list is a copy and is not disturbed by the removals.
    record->clear();
    record->setObjectName(QString());
    for (const QByteArray &name : record->dynamicPropertyNames())
        record->setProperty(name.constData(), QVariant());
}
}

bool Tovrin75ShowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *label = qobject_cast<OVActionCanvasLabel *>(watched); label && labels.contains(label))
        return filterItemEvent(label, event);
    if (watched == stripBackground)
        return filterStripEvent(event);
    return QWidget::eventFilter(watched, event);
}

bool Tovrin75ShowWidget::filterItemEvent(OVActionCanvasLabel *label, QEvent *event)
{
    // Under a theme the drag is swallowed before the item sees it; otherwise the item answers it.
    if (event->type() == QEvent::DragEnter)
        return isTheme;
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    if (isTheme)
        return true;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Without Ctrl the press selects this item alone; with Ctrl the others keep their click style
    // and the selection grows.
    if (!(mouse->modifiers() & Qt::ControlModifier)) {
        for (OVActionCanvasLabel *other : std::as_const(labels)) {
            if (other != label)
                other->changeToReleaseStyles();
        }
    }
    label->changeToClickStyles();
    setFocus(); // the copy and paste keys reach the strip
    if (mouse->button() == Qt::LeftButton) {
        emit sigTouchbarCurrentItemChanged(label);
        dragSource = label;
        dragSourceIndex = gridIndexForButton(label);
        // The grip point inside the item is kept so that the ghost later stays under the same spot
        // of the pointer.
        grabOffset = mouse->position().toPoint();
        pressGlobalPos = mouse->globalPosition().toPoint();
        dragging = false;
        // No drag has begun yet. The grab comes at the press so that a quick move off the item is
        // still seen by filterStripEvent.
        stripBackground->grabMouse();
        return true;
    }
    if (mouse->button() == Qt::RightButton) {
        if (label->haveAction())
            showItemMenu(label);
        return true;
    }
    return false;
}

bool Tovrin75ShowWidget::filterStripEvent(QEvent *event)
{
    if (dragSource) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A plain click also ends here, since the press has already set dragSource and grabbed the
        // mouse.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            finishButtonDrag(mouse->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const QPoint global = mouse->globalPosition().toPoint();
            if (dragging) {
                dragGhost->move(stripBackground->mapFromGlobal(global) - grabOffset);
                // Distance is the sum of the x and y offsets: a move of (4, 3) gives 7 and is
                // still a click, while (5, 3) gives 8 and starts the drag.
                dragGhost->raise();
            } else if ((global - pressGlobalPos).manhattanLength() >= dragStartDistance) {
                startButtonDrag(global);
            }
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (isTheme)
            return true;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            showBackgroundMenu();
            return true;
        }
    }
    return false;
}

void Tovrin75ShowWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    for (OVActionCanvasLabel *label : std::as_const(labels))
        label->changeToReleaseStyles();
    QWidget::mousePressEvent(event);
}

void Tovrin75ShowWidget::addBackgroundEntries(QMenu &menu, OVActionCanvasLabel *target)
{
    menu.addSeparator();
    menu.addAction(menuText("BackgroundSelect", "背景选择"))->setEnabled(false);
    // The item may be deleted while the menu is open, so the entries hold a guarded pointer. With
    // a null target the entries are still listed but do nothing.
    const QPointer<OVActionCanvasLabel> guarded(target);
    // Each entry stores a member function to call on the item. The menu is the context of the
    // connection, so the connections end with it.
    const auto entry = [&menu, guarded](const char *key, const char *fallback, void (OVActionCanvasLabel::*door)()) {
        connect(menu.addAction(menuText(key, fallback)), &QAction::triggered, &menu, [guarded, door] {
            if (guarded)
                (guarded.data()->*door)();
        });
    };
    entry("VideoBackgroundLibrary", "视频背景库", &OVActionCanvasLabel::onSelectBackgroundLib);
    entry("CapImage", "选择本地文件", &OVActionCanvasLabel::ShowCapImage);
    entry("CapShotScreen", "自由截图", &OVActionCanvasLabel::ShowCapShotScreen);
    entry("ReCordVedio", "自由录制", &OVActionCanvasLabel::ShowReCordVedio);
    entry("ResetBackground", "重置背景", &OVActionCanvasLabel::ClearCapImage);
}

void Tovrin75ShowWidget::showItemMenu(OVActionCanvasLabel *label)
{
    // The menu lives on the stack, so openMenu has to be done with it before this method returns.
    QMenu menu(this);
    menu.setStyleSheet(showWidgetMenuStyle());
    connect(menu.addAction(QStringLiteral("Control Bar ") + menuText("Setting", "设置")), &QAction::triggered, this,
            [this, label] { emit sigTouchbarSettingShow(label); });
    connect(menu.addAction(menuText("Copy", "拷贝        Ctrl+C")), &QAction::triggered, this,
            [this, label] { copyItem(label); });
    connect(menu.addAction(menuText("Paste", "粘贴        Ctrl+V")), &QAction::triggered, this,
            &Tovrin75ShowWidget::pasteAction);
    connect(menu.addAction(menuText("Delete", "删除")), &QAction::triggered, this, [this, label] {
        // Deleting changes only the strip in memory; saving and refreshing follow here as separate
        // steps.
        deleteActionItem(label);
        saveAllProfile();
        updateDisplay();
    });
    addBackgroundEntries(menu, label);
    KeyPrompts::current().openMenu(menu, QCursor::pos());
}

void Tovrin75ShowWidget::showBackgroundMenu()
{
    QMenu menu(this);
    menu.setStyleSheet(showWidgetMenuStyle());
    addBackgroundEntries(menu, backgroundItem);
    KeyPrompts::current().openMenu(menu, QCursor::pos());
}

void Tovrin75ShowWidget::copyItem(OVActionCanvasLabel *label)
{
    copiedAction = label->getActionData();
    // Emptying first keeps pictures of different copies apart. If the earlier item had pictures
    // for states 0 and 1 and this one only for 0, the old path for state 1 would otherwise be
    // pasted with it.
    clearRecord(copyMimeData);
    copyMimeData->setObjectName(copyRecord);
    copyMimeData->setProperty("ovActionData", Utilities::getActionDataObject(copiedAction));
    const QJsonArray states = label->getStates(-2);
    for (int state = 0; state < states.size(); ++state) {
        const QString image = label->getImage(state, false, -2);
        if (image.isEmpty())
            continue;
        // Only pictures that exist as files are recorded, each under the prefix plus its state
        // number, so state 1 ends in "1". pasteAction builds the same names to find them.
        const QString path = label->getCustomImagesAbsolutePath(image);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            copyMimeData->setProperty((picturePrefix + QByteArray::number(state)).constData(), path);
    }
}

void Tovrin75ShowWidget::copyAction() {}

void Tovrin75ShowWidget::pasteAction()
{
    if (copiedAction.ActionID.isEmpty())
        return;
    QMutexLocker locker(&displayMutex);
    ActionData pasted = copiedAction;
    OVProfileManager *store = OVProfileManager::instance();
    // Each paste gets a fresh ActionID, so pasting the same copy twice gives two separate items.
    pasted.ActionID = store->getTheUniqueActionID();
    if (copyMimeData->objectName() == copyRecord) {
        for (int state = 0; state < pasted.States.size(); ++state) {
            const QString source =
                copyMimeData->property((picturePrefix + QByteArray::number(state)).constData()).toString();
            // A file can vanish between copy and paste; that state then keeps the image value it
            // was copied with, and the paste goes on.
            if (source.isEmpty() || !QFileInfo(source).isFile())
                continue;
            // The picture is copied under a new name into the current profile's Images folder, so
            // the pasted item does not share a file with its source. The state is changed only
            // after the copy has succeeded.
            const QString name = store->getCustomImagesName(currentProfilePath, QFileInfo(source).suffix());
            const QString folder = QDir(currentProfilePath).filePath(QStringLiteral("Images"));
            if (!QDir().mkpath(folder) || !Utilities::copyFileToPath(source, QDir(folder).filePath(name), true))
                continue;
            QJsonObject object = pasted.States.at(state).toObject();
            object.insert(QLatin1String("Image"), name);
            pasted.States.replace(state, object);
        }
    }
    labels.append(createBtn(pasted, int(labels.size()), 0));
    // The new item is in labels by now, so the paste ends with nothing selected.
    for (OVActionCanvasLabel *label : std::as_const(labels))
        label->changeToReleaseStyles();
    saveAllProfile();
    updateDisplay();
}

void Tovrin75ShowWidget::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Auto-repeat is passed on, so holding Ctrl+V pastes once. An empty or themed strip leaves the
    // keys to the base class.
    if (!control || event->isAutoRepeat() || labels.isEmpty() || isTheme) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_C) {
        // The strip owns these entries, so the old ones are freed before the list is filled again.
        // The menu's copy does not use this list.
        qDeleteAll(mimeDataList);
        mimeDataList.clear();
        for (OVActionCanvasLabel *label : std::as_const(labels)) {
            if (label->isOnClickStyles())
                label->MultiMyCopy(&mimeDataList);
        }
        return;
    }
    // The list is kept after pasting, so a further Ctrl+V adds the same items again.
    if (event->key() == Qt::Key_V && !mimeDataList.isEmpty()) {
        const QList<QMimeData *> entries = mimeDataList;
        for (QMimeData *entry : entries) {
            // Each entry is loaded into the single copy record and pasted in turn, which leaves
            // the last one as what the menu's paste will use.
            clearRecord(copyMimeData);
            copyMimeData->setObjectName(entry->objectName());
            for (const QByteArray &name : entry->dynamicPropertyNames())
                copyMimeData->setProperty(name.constData(), entry->property(name.constData()));
            if (entry->objectName() == copyRecord)
                copiedAction = Utilities::QJsonObjectToActionData(entry->property("ovActionData").toJsonObject());
            pasteAction();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tovrin75ShowWidget::deleteActionItem(OVActionCanvasLabel *label)
{
    if (!label)
        return;
    emit sigShowAddActionTipsWidget();
    QMutexLocker locker(&displayMutex);
    if (placedCards.contains(label)) {
        // Cards behind the deleted one close the gap: with pages 0 to 3 and page 1 deleted, 2 and
        // 3 become 1 and 2. Key items are not in placedCards and move no card.
        const int page = getCardPageIndex(label);
        for (OVActionCanvasLabel *other : std::as_const(placedCards)) {
            const int otherPage = getCardPageIndex(other);
            if (other != label && otherPage > page)
                setCardPageIndex(other, otherPage - 1);
        }
        placedCards.removeAll(label);
    }
    // The item is told that it will disappear, and its custom pictures are removed, before its
    // action is deleted.
    label->willDisappear();
    label->removeCustomImages();
    label->deleteAction();
    label->hide();
    // Detaching takes effect at once, so the cell no longer finds the item when the next frame is
    // composed.
    label->setParent(nullptr);
    // Destruction waits for the event loop, because the delete entry can run while the item's own
    // mouse press is still being handled.
    label->deleteLater();
    labels.removeAll(label);
    // The decode cache is keyed by address, and a later item could be allocated at the same one.
    decodedPictures.remove(label);
    if (pressedItem == label)
        pressedItem = nullptr;
    // The timer may be resting, and the frame has to be composed without the deleted item.
    wakeFrameCycle();
}
