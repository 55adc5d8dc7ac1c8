/*
 * Opens the menu for one item and does the copying and deleting behind it. A copy is kept in two
 * places that pasteAction later reads together: the action record in copyActionData and the
 * picture file paths as properties of pasteSource. A delete stores the shortened row first and
 * then rebuilds the items from storage.
 */
#include "ovactiontouchbarwidget.h"

#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

// The commands of an item's menu: Setting, Copy, Paste and Delete.

void OVActionTouchBarWidget::deleteItemAndReload(OVActionCanvasLabel *item)
{
    // An item of a secondary menu is dropped from the row here, and deleteActionItem then ignores
    // it.
    leaveModes();
    deleteActionItem(item);
    // The save has to come before updateData, which builds the items from the stored entry and
    // would bring the deleted one back.
    saveTouchbarData();
    pictureChanged(true);
    updateData();
}

void OVActionTouchBarWidget::copyItem(OVActionCanvasLabel *item)
{
    copyActionData = item->getActionData();
    // A copy describes this item alone: the picture paths of an earlier copy go.
    for (const QByteArray &name : pasteSource->dynamicPropertyNames())
        pasteSource->setProperty(name.constData(), QVariant());
    pasteSource->clear();
    pasteSource->setObjectName(QStringLiteral("ovCopyAction"));
    pasteSource->setProperty("ovActionData", Utilities::getActionDataObject(copyActionData));
    for (int i = 0; i < item->getStates(-2).size(); ++i) {
        // Only a state with a picture file of its own names one.
        const QString image = item->getImage(i, false, -2);
        if (image.isEmpty())
            continue;
        const QString path = item->getCustomImagesAbsolutePath(image);
        // The number in the property name is the state's index, by which pasteAction finds the
        // path again.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            pasteSource->setProperty(picturePropertyName(i).constData(), path);
    }
}

void OVActionTouchBarWidget::showItemMenu(OVActionCanvasLabel *item)
{
    if (gatheringOpen || !item->haveAction())
        return;
    QMenu *menu = createMenu();
    // The menu runs its own event loop, so the item may be gone when an entry is chosen; the
    // guarded pointer is then null and the entry does nothing.
    QPointer<OVActionCanvasLabel> target = item;
    QAction *setting = menu->addAction(QStringLiteral("Control Bar ") + text("Setting", "设置"));
    connect(setting, &QAction::triggered, this, [this, target] {
        if (target)
            emit sigTouchbarSettingShow(target);
    });
    QAction *copy = menu->addAction(text("Copy", "拷贝        Ctrl+C"));
    connect(copy, &QAction::triggered, this, [this, target] {
        if (target)
            copyItem(target);
    });
    QAction *paste = menu->addAction(text("Paste", "粘贴        Ctrl+V"));
    connect(paste, &QAction::triggered, this, [this] { pasteAction(); });
    QAction *remove = menu->addAction(text("Delete", "删除"));
    remove->setFont(QFont());
    connect(remove, &QAction::triggered, this, [this, target] {
        if (target)
            deleteItemAndReload(target);
    });
    menu->exec(QCursor::pos());
    menu->clear();
    menu->deleteLater();
}
