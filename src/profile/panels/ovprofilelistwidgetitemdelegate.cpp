/*
 * Draws and edits scene rows straight from the list's custom roles, without the base class's
 * painting. Painting places the icon and name from the left and the application icons in fixed
 * slots from the right. An edit reads NameRole, writes it back and then informs the list, which
 * must be the delegate's parent.
 */
#include "ovprofilelistwidgetitemdelegate.h"

#include "ovprofilelistwidget.h"
#include "utilities.h"

#include <QLineEdit>
#include <QPainter>

namespace {
constexpr int iconSize = 28;
constexpr int slotWidth = 36;
constexpr int nameLeft = 40;
}

void OVProfileListWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const QRect rect = option.rect;
    const int left = rect.left();
    const int right = rect.right();
    const int centre = (rect.top() + rect.bottom()) / 2;
    // The view uses the same painter for other rows, so pen and render hints are restored at the
    // end; the loop below skips slots with continue and never returns early.
    painter->save();
    painter->setPen(QColor(230, 230, 230));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, QColor(0, 120, 255));
    painter->drawPixmap(QRect(left + 7, centre - 13, iconSize, iconSize),
                        QPixmap(index.data(OVProfileListWidget::IconRole).toString()));
    // The name ends where the three slots begin: with right = 299 that is 299 - 3 * 36 = 191.
    painter->drawText(QRect(QPoint(left + nameLeft, rect.top()), QPoint(right - 3 * slotWidth, rect.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, index.data(OVProfileListWidget::NameRole).toString());
    // Slot 0 is the rightmost, and an empty slot keeps its place. With right = 299 the slot
    // centres are 281, 245 and 209, so the icons start at 268, 232 and 196.
    for (int slot = 0; slot < 3; ++slot) {
        const QString identifier = index.data(OVProfileListWidget::FirstAppRole + slot).toString();
        if (identifier.isEmpty())
            continue;
        const QPixmap picture = identifier == QLatin1String("*") ? QPixmap(QStringLiteral(":/images/default.png"))
                                                                 : Utilities::getApplicationIcon(identifier);
        if (picture.isNull())
            continue;
        const int slotRight = right - slot * slotWidth;
        const int slotCentre = (slotRight - slotWidth + slotRight) / 2;
        painter->drawPixmap(slotCentre - 13, centre - 13,
                            picture.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter->restore();
}

QWidget *OVProfileListWidgetItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                       const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(230, 230, 230); background-color: rgb(45, 45, 45);"
                                         " border: 1px solid rgb(230, 230, 230); }"));
    return editor;
}

void OVProfileListWidgetItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const QString name = index.data(OVProfileListWidget::NameRole).toString();
    // The view may call this again while the editor is open; setting an equal text would
    // needlessly move the cursor to the end.
    if (line && line->text() != name)
        line->setText(name);
}

void OVProfileListWidgetItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                   const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || line->text().isEmpty())
        return;
    // The row is updated before the list signals, so receivers already read the new name from it.
    // The signal follows even when the text is unchanged.
    model->setData(index, line->text(), OVProfileListWidget::NameRole);
    if (auto *list = qobject_cast<OVProfileListWidget *>(parent()))
        list->editorTextChanged(list->item(index.row()), line->text());
}

void OVProfileListWidgetItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                           const QModelIndex &) const
{
    const QRect rect = option.rect;
    // In a row from 0 to 299 the editor covers 39 to 258: it starts at the name and hides the
    // inner application icons, while the rightmost, drawn from 268, stays visible.
    editor->setGeometry(QRect(QPoint(rect.left() + 39, rect.top()), QPoint(rect.right() - 41, rect.bottom())));
}
