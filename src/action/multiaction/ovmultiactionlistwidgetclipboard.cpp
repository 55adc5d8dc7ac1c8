// Keys, mouse buttons, the two context menus, and copy, paste and delete of item rows.
#include "ovmultiactionlistwidget.h"

#include "delaylineedit.h"
#include "languageutilities.h"
#include "multiactionkind.h"
#include "multiactionrows.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QWidgetAction>

#include <cmath>

namespace {
// Marks clipboard data as copied from an item list. The name and the property with the records sit
// on the QMimeData object itself and are no clipboard format, so other programs find nothing in
// them to paste.
const QString copyObjectName = QStringLiteral("ovCopyActions");

// Whether the clipboard record may be pasted into key.
bool pastable(const OVActionCanvasLabel *key, const QJsonObject &record)
{
    // The record must come from the same kind of controller as the key. Copying fills in a blank
    // Controller, so that there is a value to compare here.
    if (!key || key->getController() != record.value("Controller").toString())
        return false;
    // The two support flags are read from the plugin's present definition of the UUID, not from
    // the copied record; either one is enough.
    const ActionData definition(
        OVPluginManager::instance()->findActionDataFromPluginByUUID(record.value("UUID").toString()));
    return definition.SupportedInMultiActions || definition.OnlySupportedInMultiActions;
}

QJsonArray clipboardRecords()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Foreign clipboard content gives an empty array. That turns the Paste entry off and lets the
    // paste loop run zero times.
    if (!data || data->objectName() != copyObjectName)
        return QJsonArray();
    return data->property("ovActionDatas").toJsonArray();
}

QPoint wholePixels(QPointF point)
{
    // Rounds to the nearest pixel with halves away from zero, so 10.4 becomes 10 and 10.5 becomes
    // 11; a plain int cast would cut both to 10.
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

QString entryText(const char *key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), fallback);
}
}

void OVMultiActionListWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        onTriggeredDeleteItemAction();
        event->accept();
        return;
    }
    // The comparison is exact, so Ctrl+Shift+C falls through to the base class. Returning early
    // matters for plain Ctrl+C: the view's own handling would put the current row's display text
    // on the clipboard over the copied records.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        onTriggeredCopyItemAction();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_V) {
        onTriggeredPasteItemAction();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void OVMultiActionListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressPosition = wholePixels(event->position());
        // A plain left click on empty space leaves no current row, and a paste then appends
        // instead of inserting. With Shift or Ctrl held the current row stays.
        if (!itemAt(pressPosition) && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            setCurrentItem(nullptr);
    }
    QListWidget::mousePressEvent(event);
}

void OVMultiActionListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The menu is chosen by what lies under the release point, not the press point. exec()
        // blocks, so the base class gets the release after the menu has closed.
        rightReleasePosition = wholePixels(event->position());
        if (itemAt(rightReleasePosition))
            showItemRightClickMenu(QCursor::pos());
        else
            showMenu(QCursor::pos());
    }
    QListWidget::mouseReleaseEvent(event);
}

// Lists the menu as pairs of text and enabled flag. An empty text stands for the separator, and
// the order must match the command list in fillMenu.
QList<QPair<QString, bool>> OVMultiActionListWidget::menuEntries(bool overRow) const
{
    return {{entryText("Copy", QStringLiteral("复制        Ctrl+C")), overRow},
            {entryText("Paste", QStringLiteral("粘贴        Ctrl+V")), havePasteData()},
            {QString(), false},
            {entryText("Delete", QStringLiteral("删除")), overRow}};
}

void OVMultiActionListWidget::fillMenu(bool overRow)
{
    // The menu is rebuilt at each opening, because whether Paste is enabled depends on the
    // clipboard at that moment.
    contextMenu->clear();
    const QList<QPair<QString, bool>> entries = menuEntries(overRow);
    // Runs parallel to menuEntries: entry i calls command i, and nullptr marks the separator. An
    // entry added to one list needs its partner at the same place in the other.
    const QList<void (OVMultiActionListWidget::*)()> commands{&OVMultiActionListWidget::onTriggeredCopyItemAction,
                                                              &OVMultiActionListWidget::onTriggeredPasteItemAction,
                                                              nullptr,
                                                              &OVMultiActionListWidget::onTriggeredDeleteItemAction};
    for (int i = 0; i < entries.size(); ++i) {
        const auto &[text, enabled] = entries.at(i);
        if (!commands.at(i)) {
            contextMenu->addSeparator();
        } else if (enabled) {
            connect(contextMenu->addAction(text), &QAction::triggered, this, commands.at(i));
        } else {
            // A disabled entry is a grey label, drawn by the menu's style sheet.
            auto *label = new QLabel(text, contextMenu);
            label->setEnabled(false);
            auto *action = new QWidgetAction(contextMenu);
            // The action takes ownership of the label and is itself a child of the menu, so
            // clear() removes both at the next opening.
            action->setDefaultWidget(label);
            contextMenu->addAction(action);
        }
    }
}

void OVMultiActionListWidget::showItemRightClickMenu(const QPoint &position)
{
    fillMenu(true);
    // A null point, which is (0, 0), counts as no position given and the cursor's place is used.
    contextMenu->exec(position.isNull() ? QCursor::pos() : position);
}

void OVMultiActionListWidget::showMenu(const QPoint &position)
{
    fillMenu(false);
    contextMenu->exec(position.isNull() ? QCursor::pos() : position);
}

// One record that fits the edited key is enough. Pasting applies the same test to each record, so
// a mixed clipboard is pasted in part.
bool OVMultiActionListWidget::havePasteData() const
{
    OVActionCanvasLabel *key = editedKey();
    for (const QJsonValue &value : clipboardRecords()) {
        if (pastable(key, value.toObject()))
            return true;
    }
    return false;
}

void OVMultiActionListWidget::onTriggeredCopyItemAction()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || !currentItem())
        return;
    // The stored items are read rather than the rows, because a row holds just the texts and
    // picture paths that are painted.
    const QJsonArray items = key->getMultiActionData();
    QJsonArray copied;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        // A row without a stored item is passed over.
        if (index.row() >= items.size())
            continue;
        QJsonObject record = items.at(index.row()).toObject();
        // pastable() compares this field with the target key's controller, so a blank one is
        // filled from the key being copied from.
        if (record.value("Controller").toString().isEmpty())
            record.insert("Controller", key->getController());
        copied.append(record);
    }
    // An empty result leaves the previous clipboard content in place.
    if (copied.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setObjectName(copyObjectName);
    data->setProperty("ovActionDatas", copied);
    QApplication::clipboard()->clear();
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// Turns the fitting clipboard records into rows and stored items. With a current row they go in
// above it, otherwise they are appended and announced through the key.
void OVMultiActionListWidget::onTriggeredPasteItemAction()
{
    OVActionCanvasLabel *key = editedKey();
    const QJsonArray records = clipboardRecords();
    for (int k = 0; k < records.size(); ++k) {
        QJsonObject record = records.at(k).toObject();
        if (!pastable(key, record))
            continue;
        // The pasted item needs an ID of its own, or it would share that of the item it was copied
        // from.
        record.insert("ActionID", OVProfileManager::instance()->getTheUniqueActionID());
        const MultiActionRowText text = MultiActionRowText::forPastedItem(record);
        auto *entry = new QListWidgetItem;
        entry->setSizeHint(QSize(width(), itemHeight));
        // Roles UserRole + 1 to + 4 are what the item delegate reads: picture, heading, title and
        // menu icon.
        entry->setData(Qt::UserRole + 1, text.iconPath);
        entry->setData(Qt::UserRole + 2, text.heading);
        entry->setData(Qt::UserRole + 3, text.title);
        entry->setData(Qt::UserRole + 4, QStringLiteral(":/images/menu_icon_24.png"));
        // Inserting above the current row keeps the clipboard order. With row 2 current, record A
        // goes to 2 and pushes the current row to 3, then B goes to 3 and pushes it to 4, giving
        // A, B, current.
        if (QListWidgetItem *current = currentItem()) {
            const int at = row(current);
            insertItem(at, entry);
            insertMultiActionItemData(at, record);
            setCurrentItem(current);
            continue;
        }
        addItem(entry);
        addMultiActionItemData(record);
        const int added = row(entry);
        // An appended row is made current at the last record and not before. Otherwise the next
        // pass would find a current row and insert above it, which would reverse the order.
        if (k == records.size() - 1)
            makeOnlyCurrent(added);
        // The key cannot be null here, since pastable() turns every record down without one.
        key->multiActionItemIndex = added;
        key->willAppear();
        key->titleParametersDidChange();
        emit sigMultiActionCurrentItemChanged(added, record.value("UUID").toString());
    }
    if (isRoutine())
        UpDateDelay();
}

// Removes the selected items one by one. For each, the plugin is told first, while the item is
// still stored; then the selection, the stored item, the row, the shown Index and the inline
// widgets follow.
void OVMultiActionListWidget::onTriggeredDeleteItemAction()
{
    OVActionCanvasLabel *key = editedKey();
    // The selection is taken as a list of pointers up front, because makeOnlyCurrent changes it
    // inside the loop. Row numbers shift with each removal, so they are asked for afresh in each
    // pass.
    const QList<QListWidgetItem *> chosen = selectedItems();
    if (!key || chosen.isEmpty())
        return;
    for (QListWidgetItem *entry : chosen) {
        const int index = row(entry);
        if (index < 0)
            continue;
        // The deleted item itself leaves: the plugin of that item hears it.
        key->multiActionItemIndex = index;
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        // The index is taken back once the plugin has been told, so it does not go on naming an
        // item about to be removed.
        key->multiActionItemIndex = -1;
        // The row above becomes current before the row goes: deleting row 3 selects row 2, and
        // deleting row 0 stays at 0.
        makeOnlyCurrent(qMax(index - 1, 0));
        removeMultiActionItemData(index);
        // takeItem() hands ownership back to the caller, hence the delete.
        delete takeItem(index);
        if (MultiActionKind::keepsIndex(key->getThisActionUUID())) {
            QJsonObject settings = key->getThisSettings();
            const int shown = settings.value("Index").toInt(0);
            // Keeps the shown item in step with the shortened list. With Index 3 and row 1 deleted
            // it becomes 2; with Index 1 and row 3 deleted nothing changes; with both 0 it stays
            // 0.
            if (shown >= index) {
                settings.insert("Index", qMax(shown - 1, 0));
                key->setThisSettings(settings);
                key->tryToStartMotionGraphMovie();
                key->sendThisPixmap();
            }
        }
        // The row's own inline widgets go; a list without one at the index gives nothing.
        const auto takeOut = [index](auto &widgets) {
            if (index < widgets.size())
                widgets.takeAt(index)->deleteLater();
        };
        // The three lists run parallel to the rows, so the same index is taken out of each.
        takeOut(delayEdits);
        takeOut(delayUpButtons);
        takeOut(delayDownButtons);
        UpDateDelay();
    }
    // Removal is over, so the key points at the row that is now current, or at -1 when the list
    // has become empty.
    key->multiActionItemIndex = currentRow();
}

void OVMultiActionListWidget::deleteMultiActionItemData()
{
    onTriggeredDeleteItemAction();
}
