/*
 * Keeps each scene's data in custom item roles and turns menu, editor and drag actions into
 * signals for the owner. A left press records the source row; drag moves then pass the viewport's
 * event filter, which refuses places beside locked rows, and the drop is carried out there in
 * place of the base class's own move. A right release opens the menu for the row under the cursor.
 * Names are edited through the item delegate, which reports back through editorTextChanged.
 */
#include "ovprofilelistwidget.h"

#include "keyboardscenes.h"
#include "ovcoreconfiguration.h"
#include "ovprofilelistwidgetitemdelegate.h"
#include "ovprofilemanager.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "utilities.h"

#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {
const QString listStyle = QStringLiteral(
    "QListWidget { color: rgb(230, 230, 230); background-color: rgb(45, 45, 45); border: none; padding: 0px; }"
    "QScrollBar:vertical { max-width: 10px; background-color: rgb(41, 41, 41); }"
    "QScrollBar::handle:vertical { min-height: 30px; background-color: rgb(80, 80, 80); border-radius: 3px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { background-color: rgb(80, 80, 80); }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background-color: rgb(41, 41, 41); }");
// The QLabel rule is for the greyed paste entry, which showItemMenu builds as a label inside the
// menu.
const QString menuStyle = QStringLiteral(
    "QMenu { background-color: rgb(71, 71, 71); padding: 4px; } QMenu::item { color: rgb(255, 255, 255); "
    "background-color: rgb(71, 71, 71); padding: 6px; } QMenu::item:selected { background-color: rgb(0, 120, 255); }"
    " QMenu::item QLabel { color: rgb(120, 120, 120); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 3px; }");

}

OVProfileListWidget::OVProfileListWidget(QWidget *parent)
    : QListWidget(parent)
    , m_ownPrompts(std::make_unique<ProfilePanelPrompts>())
{
    // Set before any use, so m_prompts is never null; setPrompts keeps that rule.
    m_prompts = m_ownPrompts.get();
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setIconSize(QSize(40, 40));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(38, 38, 38));
    colours.setColor(QPalette::AlternateBase, QColor(38, 38, 38));
    colours.setColor(QPalette::Text, QColor(230, 230, 230));
    setPalette(colours);
    setAlternatingRowColors(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(listStyle);
    installEventFilter(this);
    // Drag and drop events of an item view arrive at its viewport, so the checks in eventFilter
    // depend on this filter.
    viewport()->installEventFilter(this);
    // The delegate must have this list as its parent: it casts its parent back to the list to
    // report a new name.
    setItemDelegate(new OVProfileListWidgetItemDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Defined here, where ProfilePanelPrompts is a complete type; the header only declares it, which
// is not enough for the unique_ptr to delete it.
OVProfileListWidget::~OVProfileListWidget() = default;

// The passed object is not owned and must stay alive while the list uses it. Null goes back to the
// list's own prompts.
void OVProfileListWidget::setPrompts(ProfilePanelPrompts *prompts)
{
    m_prompts = prompts ? prompts : m_ownPrompts.get();
}

// Depends on the current device: the same row is locked for a keyboard family and free for other
// models. Either a name tag from the group names or the name "Keyboard" is enough.
bool OVProfileListWidget::isLocked(const QListWidgetItem *item) const
{
    if (!item || !KeyboardScenes::isKeyboardFamily(Utilities::getCurrentDevice()))
        return false;
    return KeyboardScenes::groupNames().contains(item->data(NameTagRole).toString())
           || item->data(NameRole).toString() == QLatin1String("Keyboard");
}

// The returned item belongs to the list.
QListWidgetItem *OVProfileListWidget::addCustomItem(const QString &iconPath, const QString &name,
                                                    const QList<QString> &appIdentifiers, const QString &nameTag)
{
    auto *item = new QListWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setSizeHint(QSize(width(), rowHeight));
    item->setData(IconRole, iconPath);
    item->setData(NameRole, name);
    item->setData(NameTagRole, nameTag);
    // No more than three are stored: the roles from FirstAppRole take offsets 3 to 5, and offset 6
    // is already NameTagRole.
    const QStringList shown = ProfilePanelText::boundIdentifiers(appIdentifiers).mid(0, 3);
    for (int i = 0; i < shown.size(); ++i)
        item->setData(FirstAppRole + i, shown.at(i));
    // isLocked reads the name and the tag from the item, so this check has to follow the setData
    // calls.
    if (isLocked(item))
        item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsDragEnabled));
    addItem(item);
    return item;
}

void OVProfileListWidget::setAppIdentifier(QListWidgetItem *item, const QList<QString> &appIdentifiers)
{
    if (!item)
        return;
    // All three slots are cleared first; otherwise going from three applications to one would
    // leave two old icons.
    for (int i = 0; i < 3; ++i)
        item->setData(FirstAppRole + i, QVariant());
    for (int i = 0; i < qMin(3, int(appIdentifiers.size())); ++i)
        item->setData(FirstAppRole + i, appIdentifiers.at(i));
    viewport()->update();
}

void OVProfileListWidget::editorTextChanged(QListWidgetItem *item, const QString &text)
{
    if (item)
        emit sigProfileNameChanged(item, text);
}

void OVProfileListWidget::onTriggeredRenameProfile()
{
    if (QListWidgetItem *item = currentItem())
        editItem(item);
}

void OVProfileListWidget::onTriggeredCopyProfile()
{
    emit sigCopyProfile();
}

void OVProfileListWidget::onTriggeredPasteProfile()
{
    emit sigPasteProfile();
}

void OVProfileListWidget::onTriggeredDeleteProfile()
{
    emit sigRemoveProfile();
}

void OVProfileListWidget::onTriggeredExportProfile()
{
    emit sigExportProfile();
}

// Over empty space the answer is the row count, meaning the end. Over a row, the drop indicator
// last computed by the base class decides: below row 2 gives 3, otherwise 2.
int OVProfileListWidget::getInsertRow(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return count();
    return index.row() + (dropIndicatorPosition() == QAbstractItemView::BelowItem ? 1 : 0);
}

bool OVProfileListWidget::isForbiddenDropByItem(int row) const
{
    // A locked row i blocks insert rows i and i + 1. With row 0 locked, 0 and 1 are refused and 2
    // is allowed.
    for (int i = 0; i < count(); ++i) {
        if (isLocked(item(i)) && (row == i || row == i + 1))
            return true;
    }
    return false;
}

// The result is the row to insert at after the dragged row has been taken out, so upward and
// downward drags count differently.
int OVProfileListWidget::dropTarget(int from, const QPoint &p) const
{
    QListWidgetItem *under = itemAt(p);
    if (!under)
        return count();
    const int g = row(under);
    if (g == from)
        return -1;
    // Distances within the target row as it is drawn, so a scrolled list drops where it shows.
    const QRect rect = visualItemRect(under);
    constexpr int half = rowHeight / 2;
    // Upward: rows above the source do not shift, and d is the distance to the target's lower
    // edge. From row 5 onto row 2, d = 10 (lower half) gives 3, just after it, and d = 30 gives 2,
    // just before it.
    if (from > g) {
        const int d = rect.top() + rowHeight - p.y();
        if (g == 0)
            return d > half ? 0 : 1;
        if (from - g >= 2)
            return d < half ? g + 1 : (d >= rowHeight ? g - 1 : g);
        // The target is the direct neighbour above; its lower half is where the row already lies,
        // so nothing moves.
        return d > half ? g : -1;
    }
    // Downward: taking the source out shifts the target up by one. From row 1 onto row 3, e = 30
    // gives 3, just after it; e = 10 gives 2, just before it. From row 2 the upper half is no
    // move.
    const int e = p.y() - rect.top();
    if (e > half)
        return g;
    return g - 1 == from ? -1 : qMax(g - 1, 0);
}

void OVProfileListWidget::handleItemDragAndDrop(QDropEvent *event)
{
    if (count() < 2) {
        setCurrentItem(nullptr);
        return;
    }
    // A null press point marks a press on a row that may not be dragged. A press on empty space
    // leaves an older m_pressedRow behind, which the itemAt check catches.
    if (m_pressPoint.isNull() || !itemAt(m_pressPoint) || m_pressedRow < 0)
        return;
    const int target = dropTarget(m_pressedRow, event->position().toPoint());
    if (target < 0)
        return;
    // takeItem releases the item without deleting it and insertItem takes it back, so pointers to
    // it stay valid. The count has dropped by one in between, hence the qMin for a drop at the
    // end.
    QListWidgetItem *moved = takeItem(m_pressedRow);
    insertItem(qMin(target, count()), moved);
    emit sigProfileItemPositionChanged(m_pressedRow, target);
    setCurrentItem(nullptr);
}

void OVProfileListWidget::showItemMenu(const QPoint &globalPos)
{
    QListWidgetItem *row = itemAt(viewport()->mapFromGlobal(globalPos));
    if (!row)
        return;
    // The triggered slots and the signals' receivers carry no row, so the clicked one must be
    // current and the only one selected before the menu runs.
    setCurrentItem(row, QItemSelectionModel::ClearAndSelect);
    QMenu menu;
    menu.setStyleSheet(menuStyle);
    QAction *rename = menu.addAction(ProfilePanelText::text(QStringLiteral("Rename"), QStringLiteral("重命名")));
    rename->setEnabled(row->flags() & Qt::ItemIsEditable);
    connect(rename, &QAction::triggered, this, &OVProfileListWidget::onTriggeredRenameProfile);
    // Locked rows get no copy, paste or delete; export and share remain.
    if (!isLocked(row)) {
        connect(menu.addAction(ProfilePanelText::text(QStringLiteral("CopyT"), QStringLiteral("复制"))), &QAction::triggered,
                this, &OVProfileListWidget::onTriggeredCopyProfile);
        const QString pasteText = ProfilePanelText::text(QStringLiteral("PasteT"), QStringLiteral("粘贴"));
        if (OVProfileManager::instance()->canPasteProfileFromClipboard(Utilities::getCurrentDevice(),
                                                                        Utilities::getCurrentSerialNumber())) {
            connect(menu.addAction(pasteText), &QAction::triggered, this, &OVProfileListWidget::onTriggeredPasteProfile);
        } else {
            // The menu owns the action and its label, so both go when the local menu does.
            auto *label = new QWidgetAction(&menu);
            label->setDefaultWidget(new QLabel(pasteText, &menu));
            label->setEnabled(false);
            menu.addAction(label);
        }
        connect(menu.addAction(ProfilePanelText::text(QStringLiteral("Delete"), QStringLiteral("删除"))), &QAction::triggered,
                this, &OVProfileListWidget::onTriggeredDeleteProfile);
    }
    menu.addSeparator();
    connect(menu.addAction(ProfilePanelText::text(QStringLiteral("Export"), QStringLiteral("导出"))), &QAction::triggered,
            this, &OVProfileListWidget::onTriggeredExportProfile);
    QAction *share = menu.addAction(ProfilePanelText::text(QStringLiteral("ShareSelectedScene"), QStringLiteral("分享所选场景")));
    share->setEnabled(OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Verrow"));
    connect(share, &QAction::triggered, this, &OVProfileListWidget::sigShareProfile);
    // Running the menu triggers the chosen entry.
    m_prompts->chooseFromMenu(menu, globalPos);
}

bool OVProfileListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::DragMove) {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (isForbiddenDropByItem(getInsertRow(move->position().toPoint()))) {
            move->ignore();
            return true;
        }
    } else if (watched == viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        // Returning true keeps the event from the base class, which would otherwise perform its
        // own move as well.
        handleItemDragAndDrop(drop);
        drop->accept();
        return true;
    }
    return QListWidget::eventFilter(watched, event);
}

void OVProfileListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        QListWidgetItem *row = itemAt(m_pressPoint);
        if (row && (row->flags() & Qt::ItemIsDragEnabled))
            m_pressedRow = this->row(row);
        else if (row)
            m_pressPoint = QPoint(0, 0);
    }
    QListWidget::mousePressEvent(event);
}

void OVProfileListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        showItemMenu(event->globalPosition().toPoint());
    QListWidget::mouseReleaseEvent(event);
}

void OVProfileListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Refuses empty space and the first row on every device, in addition to the locked-row check
    // of the filter.
    QListWidgetItem *under = itemAt(event->position().toPoint());
    if (!under || row(under) == 0) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
}
