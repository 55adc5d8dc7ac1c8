#include "ovmultiactionlistwidget.h"

#include "delaylineedit.h"
#include "languageutilities.h"
#include "multiactiondelay.h"
#include "multiactionkind.h"
#include "multiactionresources.h"
#include "multiactionrows.h"
#include "ovactioncanvaslabel.h"
#include "ovmultiactionlistwidgetitemdelegate.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int IconPathRole = Qt::UserRole + 1;
constexpr int HeadingRole = Qt::UserRole + 2;
constexpr int TitleRole = Qt::UserRole + 3;
constexpr int MenuIconRole = Qt::UserRole + 4;

QIcon scaledIcon(const QString &picture)
{
    return QIcon(QPixmap(picture).scaled(20, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
}

OVMultiActionListWidget::OVMultiActionListWidget(QWidget *parent)
    : QListWidget(parent)
{
    initMultiActionResources();
    contextMenu = new QMenu;
    contextMenu->setStyleSheet(
        "QMenu { background-color: rgb(71, 71, 71); padding: 4px; }"
        "QMenu::item { color: white; background-color: rgb(71, 71, 71); padding: 6px 6px 6px 6px; }"
        "QMenu::item:selected { background-color: rgb(0, 120, 255); }"
        "QMenu QLabel { color: rgb(120, 120, 120); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 3px; }");
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setIconSize(QSize(40, 40));

    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, QColor(38, 38, 38));
        colours.setColor(group, QPalette::Text, QColor(230, 230, 230));
        colours.setColor(group, QPalette::AlternateBase, QColor(38, 38, 38));
    }
    setPalette(colours);
    setAlternatingRowColors(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setStyleSheet("QListWidget { color: rgb(230, 230, 230); background-color: rgb(41, 41, 41); border: none; padding: 0px; }"
                  "QScrollBar:vertical { max-width: 10px; min-height: 30px; background: rgb(41, 41, 41); }"
                  "QScrollBar::handle:vertical { background: rgb(80, 80, 80); border-radius: 3px; }"
                  "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { background: rgb(80, 80, 80); }"
                  "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: rgb(41, 41, 41); }");
    installEventFilter(this);
    viewport()->installEventFilter(this);
    setItemDelegate(new OVMultiActionListWidgetItemDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::currentItemChanged, this, &OVMultiActionListWidget::onCurrentItemChanged);
    connect(this, &QListWidget::itemPressed, this, &OVMultiActionListWidget::onItemPressed);

    emptyTipLabel = new QLabel(this);
    emptyTipLabel->setObjectName(QStringLiteral("MultiActionListTip"));
    emptyTipLabel->setAlignment(Qt::AlignCenter);
    emptyTipLabel->setText(LanguageUtilities::instance()->getTranslation("MultiActionListTip",
                                                                         QStringLiteral("请从右侧拖入操作到此处")));
    emptyTipLabel->setStyleSheet("color:#969696;font-size:14px;");
    // Drags over the tip reach the rows area under it.
    emptyTipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &OVMultiActionListWidget::updateEmptyTip);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &OVMultiActionListWidget::updateEmptyTip);
    connect(model(), &QAbstractItemModel::modelReset, this, &OVMultiActionListWidget::updateEmptyTip);
    updateEmptyTip();
}

OVMultiActionListWidget::~OVMultiActionListWidget()
{
    // The model empties itself while the list goes; the tip goes before it.
    disconnect(model(), nullptr, this, nullptr);
    contextMenu->clear();
    contextMenu->deleteLater();
}

OVActionCanvasLabel *OVMultiActionListWidget::editedKey() const
{
    return qobject_cast<OVActionCanvasLabel *>(multiActionPointer.data());
}

bool OVMultiActionListWidget::isRoutine() const
{
    OVActionCanvasLabel *key = editedKey();
    return key && MultiActionKind::isRoutine(key->getThisActionUUID());
}

void OVMultiActionListWidget::setMultiActionPointer(QObject *key)
{
    multiActionPointer = key;
    clear();
    clearInlineEditors();
    OVActionCanvasLabel *edited = editedKey();
    if (!edited)
        return;
    const QString model = edited->getCurrentDeviceUUID();
    for (const QJsonValue &value : edited->getMultiActionData()) {
        const QJsonObject item = value.toObject();
        const MultiActionRowText row = MultiActionRowText::forStoredItem(item, model);
        addCustomItemWidget(item, row.iconPath, row.heading, row.title);
    }
    setCurrentItem(nullptr);
    UpDateDelay();
}

void OVMultiActionListWidget::setMultiActionTitle(const QString &title, int row)
{
    if (QListWidgetItem *entry = item(row))
        entry->setData(TitleRole, title);
}

void OVMultiActionListWidget::insertMultiActionItemData(int index, const QJsonObject &record)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QJsonArray items = key->getMultiActionData();
    if (index < 0 || index > items.size())
        return;
    items.insert(index, record);
    key->setMultiActionData(items);
}

void OVMultiActionListWidget::addMultiActionItemData(const QJsonObject &record)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QJsonArray items = key->getMultiActionData();
    items.append(record);
    key->setMultiActionData(items);
}

void OVMultiActionListWidget::removeMultiActionItemData(int index)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QJsonArray items = key->getMultiActionData();
    if (index < 0 || index >= items.size())
        return;
    items.removeAt(index);
    key->setMultiActionData(items);
}

void OVMultiActionListWidget::updateEmptyTip()
{
    emptyTipLabel->setGeometry(0, 0, viewport()->width(), viewport()->height());
    emptyTipLabel->setVisible(count() == 0);
}

void OVMultiActionListWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    viewport()->update();
    if (!current) {
        if (OVActionCanvasLabel *key = editedKey())
            emit sigMultiActionCurrentItemChanged(-1, key->getThisActionUUID());
    }
}

void OVMultiActionListWidget::onItemPressed(QListWidgetItem *pressed)
{
    const int index = row(pressed);
    emit sigMultiActionCurrentItemChanged(index, getItemActionUUID(index));
}

QListWidgetItem *OVMultiActionListWidget::addCustomItemWidget(const QJsonObject &record, const QString &iconPath,
                                                              const QString &heading, const QString &title)
{
    return insertCustomItemWidget(count(), record, iconPath, heading, title);
}

QListWidgetItem *OVMultiActionListWidget::insertCustomItemWidget(int at, const QJsonObject &, const QString &iconPath,
                                                                 const QString &heading, const QString &title)
{
    auto *entry = new QListWidgetItem;
    entry->setSizeHint(QSize(width(), itemHeight));
    entry->setData(IconPathRole, iconPath);
    entry->setData(HeadingRole, heading);
    entry->setData(TitleRole, title);
    entry->setData(MenuIconRole, QStringLiteral(":/images/menu_icon_24.png"));
    insertItem(at, entry);
    addInlineEditor(entry);
    return entry;
}

void OVMultiActionListWidget::addInlineEditor(QListWidgetItem *entry)
{
    auto *editor = new DelayLineEdit(viewport());
    editor->setStyleSheet("background-color: rgb(60, 60, 60); color: white; border: 1px solid gray; padding: 2px;");
    editor->setFixedSize(80, 28);
    delayEdits.append(editor);
    auto *up = new QPushButton(viewport());
    up->setFixedSize(24, 16);
    up->setIcon(scaledIcon(QStringLiteral(":/images/MultiUp2.png")));
    auto *down = new QPushButton(viewport());
    down->setFixedSize(24, 16);
    down->setIcon(scaledIcon(QStringLiteral(":/images/MultiDown2.png")));
    delayUpButtons.append(up);
    delayDownButtons.append(down);
    const QRect rowRect = visualItemRect(entry);
    const int y = rowRect.top() + (rowRect.height() - editor->height()) / 2;
    editor->move(0, y);
    up->move(0, y);
    down->move(0, y + editor->height() - down->height());
    connect(editor, &QLineEdit::textChanged, this, &OVMultiActionListWidget::onDelayTextChanged);
    connect(up, &QPushButton::clicked, this, [this] { onDelayStep(true); });
    connect(down, &QPushButton::clicked, this, [this] { onDelayStep(false); });
    const bool shown = !editedKey() || isRoutine();
    editor->setVisible(shown);
    up->setVisible(shown);
    down->setVisible(shown);
}

void OVMultiActionListWidget::placeInlineEditor(int index)
{
    QListWidgetItem *entry = item(index);
    if (!entry || index >= delayEdits.size() || index >= delayUpButtons.size() || index >= delayDownButtons.size())
        return;
    DelayLineEdit *editor = delayEdits.at(index);
    QPushButton *up = delayUpButtons.at(index);
    QPushButton *down = delayDownButtons.at(index);
    const QRect rowRect = visualItemRect(entry);
    const int y = rowRect.top() + (rowRect.height() - editor->height()) / 2;
    const int area = viewport()->width();
    editor->move(area - editor->width() - 70, y);
    up->move(area - up->width() - 40, y);
    down->move(area - down->width() - 40, y + editor->height() - down->height());
}

void OVMultiActionListWidget::clearInlineEditors()
{
    for (QWidget *widget : std::as_const(delayEdits))
        widget->deleteLater();
    for (QWidget *widget : std::as_const(delayUpButtons))
        widget->deleteLater();
    for (QWidget *widget : std::as_const(delayDownButtons))
        widget->deleteLater();
    delayEdits.clear();
    delayUpButtons.clear();
    delayDownButtons.clear();
}

void OVMultiActionListWidget::UpDateDelay()
{
    updateEmptyTip();
    clearInlineEditors();
    for (int i = 0; i < count(); ++i) {
        addInlineEditor(item(i));
        placeInlineEditor(i);
    }
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    // The editors show the stored delays; an item without one gets the default, stored once.
    QJsonArray items = key->getMultiActionData();
    bool filled = false;
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        QJsonObject settings = item.value("Settings").toObject();
        const int delay = settings.value("delay").toInt(MultiActionDelay::fallback);
        if (i < delayEdits.size()) {
            const QSignalBlocker quiet(delayEdits.at(i));
            delayEdits.at(i)->setText(QString::number(delay));
            if (!settings.contains("delay")) {
                settings.insert("delay", delay);
                item.insert("Settings", settings);
                items.replace(i, item);
                filled = true;
            }
        }
    }
    if (filled)
        key->setMultiActionData(items);
}

void OVMultiActionListWidget::onDelayTextChanged()
{
    auto *editor = qobject_cast<DelayLineEdit *>(sender());
    const int index = int(delayEdits.indexOf(editor));
    if (index >= 0)
        WriteDelayJson(index, MultiActionDelay::parsed(editor->text()));
}

void OVMultiActionListWidget::onDelayStep(bool up)
{
    auto *button = qobject_cast<QPushButton *>(sender());
    const int index = int((up ? delayUpButtons : delayDownButtons).indexOf(button));
    if (index < 0 || index >= delayEdits.size())
        return;
    DelayLineEdit *editor = delayEdits.at(index);
    const int current = MultiActionDelay::parsed(editor->text());
    const int next = up ? MultiActionDelay::raised(current) : MultiActionDelay::lowered(current);
    {
        const QSignalBlocker quiet(editor);
        editor->setText(QString::number(next));
    }
    WriteDelayJson(index, next);
}

void OVMultiActionListWidget::WriteDelayJson(int index, int delay)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || index < 0 || index >= key->getMultiActionData().size())
        return;
    QJsonObject settings = key->getMultiActionItemSettingsData(index);
    settings.insert("delay", delay);
    key->setMultiActionItemSettingsData(settings, index);
}

void OVMultiActionListWidget::moveCurrentItem(int step)
{
    if (count() == 0)
        return;
    const int current = currentRow();
    if (current < 0) {
        setCurrentRow(0);
        return;
    }
    const int target = current + step;
    if (target < 0 || target >= count())
        return;
    insertItem(target, takeItem(current));
    OVActionCanvasLabel *key = editedKey();
    if (key) {
        QJsonArray items = key->getMultiActionData();
        if (step != 0 && current < items.size() && target < items.size()) {
            const QJsonValue moved = items.at(current);
            items.replace(current, items.at(target));
            items.replace(target, moved);
        }
        key->setMultiActionData(items);
    }
    if (isRoutine())
        UpDateDelay();
    setCurrentRow(target);
    emit sigMultiActionCurrentItemChanged(target, getItemActionUUID(target));
}

int OVMultiActionListWidget::dropIndexFor(int source, int target, int y) const
{
    if (source < 0)
        return -1;
    if (target < 0)
        return source == count() - 1 ? -1 : count() - 1;
    if (target == source)
        return -1;
    const int half = itemHeight / 2;
    const int d = y - visualItemRect(item(target)).top();
    int index = -1;
    if (target < source) {
        if (target == 0)
            index = d < half ? 0 : 1;
        else if (source - target == 1)
            index = d < half ? target : -1;
        else
            index = d <= 0 ? target - 1 : (d <= half ? target : target + 1);
    } else if (d > half) {
        index = target;
    } else {
        index = target - 1 == source ? -1 : target - 1;
    }
    return index == source ? -1 : index;
}

void OVMultiActionListWidget::handleItemDragAndDrop(QDropEvent *event)
{
    const QPoint at = event->position().toPoint();
    int index = -1;
    int source = -1;
    if (count() >= 2) {
        source = row(itemAt(pressPosition));
        QListWidgetItem *target = itemAt(at);
        index = itemAt(pressPosition) ? dropIndexFor(source, target ? row(target) : -1, at.y()) : -1;
    }
    if (index < 0) {
        UpDateDelay();
        return;
    }
    insertItem(index, takeItem(source));
    swapMultiActionItemData(source, index > source ? index + 1 : index);
    if (isRoutine())
        UpDateDelay();
    setCurrentItem(nullptr);
}

void OVMultiActionListWidget::swapMultiActionItemData(int from, int to)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || from == to)
        return;
    QJsonArray items = key->getMultiActionData();
    if (from < 0 || from >= items.size() || to < 0 || to > items.size())
        return;
    items.insert(to, items.at(from).toObject());
    items.removeAt(from > to ? from + 1 : from);
    key->setMultiActionData(items);
}

QString OVMultiActionListWidget::getItemActionUUID(int index) const
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return QString();
    const QJsonArray items = key->getMultiActionData();
    if (index >= 0 && index < items.size())
        return items.at(index).toObject().value("UUID").toString();
    return key->getThisActionUUID();
}

void OVMultiActionListWidget::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    emptyTipLabel->setGeometry(0, 0, viewport()->width(), viewport()->height());
    for (int i = 0; i < delayEdits.size(); ++i)
        placeInlineEditor(i);
}
