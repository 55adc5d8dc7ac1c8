// Drags onto the list: its own rows (reordering), library actions and desktop files.
#include "ovmultiactionlistwidget.h"

#include "droppedfile.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {
// Library drags are recognised by the object name of the mime data; the action and plugin travel
// as properties on that same object.
bool isLibraryAction(const QMimeData *data)
{
    return data && data->objectName() == QLatin1String("ovAction");
}
}

// Makes the same decision as dropFromOutside, so the drag cursor agrees with what the drop will
// do. A library action is judged by its multi-action flag alone, other data by whether a file is
// found in it.
bool OVMultiActionListWidget::acceptsDrag(const QMimeData *data) const
{
    if (isLibraryAction(data))
        return ActionData(data->property("ovActionData").toJsonObject()).SupportedInMultiActions;
    return DroppedFile::fromMimeData(data).found;
}

bool OVMultiActionListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && watched != viewport())
        return QListWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->source() == this)
            return QListWidget::eventFilter(watched, event);
        if (acceptsDrag(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the view from judging the drag again by its own mime types.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == this) {
            // The row moves itself; the view must not remove it afterwards.
            handleItemDragAndDrop(drop);
            // The view deletes the dragged rows when a drag ends as a move. Reporting a copy
            // prevents that for a row that handleItemDragAndDrop has already dealt with.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        if (watched == this) {
            // itemAt() expects viewport coordinates, while an event sent to the list counts from
            // the list's own corner, so a mapped copy is used. Its accepted state must be carried
            // back, because the sender looks at the original event.
            QDropEvent mapped(viewport()->mapFrom(this, drop->position().toPoint()), drop->possibleActions(),
                              drop->mimeData(), drop->buttons(), drop->modifiers());
            const bool handled = dropFromOutside(&mapped);
            drop->setAccepted(mapped.isAccepted());
            return handled;
        }
        return dropFromOutside(drop);
    }
    default:
        return QListWidget::eventFilter(watched, event);
    }
}

bool OVMultiActionListWidget::dropFromOutside(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QPoint point = event->position().toPoint();
    if (isLibraryAction(data)) {
        const ActionData action(data->property("ovActionData").toJsonObject());
        PluginData plugin(data->property("ovPluginData").toJsonObject());
        plugin.pluginDirPath = data->property("ovPluginDirPath").toString();
        plugin.pluginFolderName = data->property("ovPluginName").toString();
        if (!action.SupportedInMultiActions) {
            event->ignore();
            // A refused action still counts as handled, so that the view does not try to take the
            // drop itself.
            return true;
        }
        addMultiActionItem(plugin, action, point);
        event->acceptProposedAction();
        return true;
    }
    const DroppedFile dropped = DroppedFile::fromMimeData(data);
    // False lets the event go on to the widget it was sent to.
    if (!dropped.found)
        return false;
    addDroppedFile(dropped, point);
    event->acceptProposedAction();
    return true;
}
