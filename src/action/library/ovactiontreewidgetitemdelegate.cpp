#include "ovactiontreewidgetitemdelegate.h"

#include "actiontreeroles.h"
#include "imagebtnbox.h"
#include "ovactiontreewidget.h"
#include "ovsearchwidget.h"

#include <QJsonObject>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidgetItem>

using namespace ActionTreeRoles;

namespace {
constexpr int checkStrip = 25;
const char fallbackIcon[] = ":/images/CategoryIcon/customplugin.png";

void drawPicture(QPainter *painter, const QRect &target, const QString &path, const char *fallback = nullptr)
{
    QPixmap picture(path);
    if (picture.isNull() && fallback)
        picture.load(QString::fromLatin1(fallback));
    if (!picture.isNull())
        painter->drawPixmap(target, picture);
}
}

OVActionTreeWidgetItemDelegate::OVActionTreeWidgetItemDelegate(QColor categoryRowColour, QColor actionRowColour,
                                                               QObject *parent, OVSearchWidget *searchWidget)
    : QStyledItemDelegate(parent)
    , m_searchWidget(searchWidget)
    , m_categoryColour(categoryRowColour)
    , m_rowColour(actionRowColour)
{
}

OVActionTreeWidget *OVActionTreeWidgetItemDelegate::library() const
{
    return qobject_cast<OVActionTreeWidget *>(parent());
}

void OVActionTreeWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect rect = option.rect;
    const int left = rect.left();
    const int top = rect.top();
    const int cy = (rect.top() + rect.bottom()) / 2;
    const bool category = index.data(CategoryRowRole).toBool();
    const QString icon = index.data(IconPathRole).toString();
    const QString name = index.data(DisplayNameRole).toString();
    const QString pluginFolder = index.data(PluginNameRole).toString();
    const QString group = category && pluginFolder.isEmpty() ? name : pluginFolder;
    ImagebtnBox *visibility = m_searchWidget ? m_searchWidget->visibilitySwitch() : nullptr;
    QFont font = option.font;

    if (index.data(ThemeModelRole).toString() == QLatin1String("Tovrin75")) {
        font.setWeight(QFont::Normal);
        painter->setFont(font);
        painter->setPen(QPen(QColor(150, 150, 150), 1));
        painter->fillRect(rect, m_rowColour);
        drawPicture(painter, QRect(left, top, rect.width(), rect.height() - 20), icon, fallbackIcon);
        const int s = visibility ? visibility->checkStripWidth() : 0;
        painter->drawText(QRect(QPoint(left + s + 66, top), rect.bottomRight()),
                          Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, name);
        painter->restore();
        return;
    }
    const bool checked = visibility && visibility->isChecked();
    if (visibility)
        visibility->setCheckStripWidth(checked ? checkStrip : 0);
    const int s = checked ? checkStrip : 0;
    const bool hovered = option.state & QStyle::State_MouseOver;

    if (category) {
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->fillRect(rect, m_categoryColour);
        painter->setPen(QPen(m_rowColour, 2));
        painter->drawRect(QRect(QPoint(left - 1, top + 1), QPoint(rect.right() + 1, rect.bottom() + 1)));
        painter->setPen(QPen(QColor(230, 230, 230), 1));
        if (checked)
            tickBox(painter, index, group, name, left + 14, cy);
        const bool expanded = index.data(ActionJsonRole).toBool();
        const char *arrow = expanded ? (hovered ? ":/images/arrow_down_icon.png" : ":/images/arrow_down_icon_dark.png")
                                     : (hovered ? ":/images/arrow_right_icon.png" : ":/images/arrow_right_icon_dark.png");
        drawPicture(painter, QRect(left + s + 7, cy - 7, 16, 16), QString::fromLatin1(arrow));
        drawPicture(painter, QRect(left + s + 31, cy - 11, 24, 24), icon);
    } else {
        font.setWeight(QFont::Normal);
        painter->setFont(font);
        painter->setPen(QPen(QColor(150, 150, 150), 1));
        painter->fillRect(rect, m_rowColour);
        if (checked)
            tickBox(painter, index, group, name, left + (s + 28) / 2, cy);
        drawPicture(painter, QRect(left + s + 33, cy - 9, 20, 20), icon, fallbackIcon);
    }
    painter->drawText(QRect(QPoint(left + s + 66, top), rect.bottomRight()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, name);
    const bool marked = newMarks(painter, option, index, pluginFolder, cy);
    const bool tutorial = category ? OVActionTreeWidget::pluginSupportsTutorial(index.data(TutorialRole).toJsonObject())
                                   : OVActionTreeWidget::actionSupportsTutorial(index.data(ActionJsonRole).toJsonObject());
    if (tutorial)
        drawPicture(painter, OVActionTreeWidget::actionTutorialButtonRect(rect, marked),
                    QStringLiteral(":/images/question_icon.png"));
    painter->restore();
}

void OVActionTreeWidgetItemDelegate::tickBox(QPainter *painter, const QModelIndex &index, const QString &group,
                                             const QString &name, int cx, int cy) const
{
    OVActionTreeWidget *tree = library();
    if (!tree)
        return;
    OVActionTreeWidget::ActionStateMap &states = tree->actionStateMap;
    const QPoint click = tree->lastClickPosition;
    if (!tree->lastClickedName.isEmpty() && !states.isEmpty() && states.contains(group)
        && states.value(group).contains(name) && click.x() > cx - 7 && click.x() < cx + 9 && click.y() > cy - 7
        && click.y() < cy + 9) {
        tree->lastClickedName.clear();
        if (!index.data(CategoryRowRole).toBool()) {
            int &state = states[group][name];
            state = state == 1 ? 0 : 1;
        } else {
            const int value = states[group][name] == 1 ? 0 : 1;
            states[group][name] = value;
            for (const QString &key : states.value(group).keys()) {
                for (const QString &actionName : tree->GetNameFromUUID(key))
                    states[key][actionName] = value;
            }
            for (int &entry : states[group])
                entry = value;
        }
    }
    const int state = states[group][name];
    const char *picture = state == 0 ? ":/images/checkin.png" : state == 1 ? ":/images/notcheckin.png" : nullptr;
    if (picture)
        painter->drawPixmap(QRect(cx - 7, cy - 7, 16, 16),
                            QPixmap(QString::fromLatin1(picture)).scaled(16, 16, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation));
}

bool OVActionTreeWidgetItemDelegate::newMarks(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index, const QString &pluginFolder, int cy) const
{
    OVActionTreeWidget *tree = library();
    if (!tree)
        return false;
    PluginNewMarks &marks = tree->newMarks();
    const QString uuid = index.data(ActionJsonRole).toJsonObject().value("UUID").toString();
    if ((option.state & QStyle::State_MouseOver) && !uuid.isEmpty())
        marks.markSeen(pluginFolder, uuid);
    const int right = option.rect.right();
    if (index.parent().isValid()) {
        const bool isNew = !uuid.isEmpty() && marks.isNew(pluginFolder, uuid);
        if (isNew)
            painter->drawPixmap(QRect(right - 16, cy - 4, 8, 8), QPixmap(QStringLiteral(":/images/blue_.png")));
        return isNew;
    }
    if (!index.data(OwnCategoryRole).toBool())
        return false;
    QTreeWidgetItem *categoryRow = tree->topLevelItem(index.row());
    if (!categoryRow)
        return false;
    for (int r = 0; r < categoryRow->childCount(); ++r) {
        const QTreeWidgetItem *child = categoryRow->child(r);
        if (child->data(0, FilteredOutRole).toBool())
            continue;
        if (marks.isNew(pluginFolder, child->data(0, ActionJsonRole).toJsonObject().value("UUID").toString())) {
            drawPicture(painter, QRect(right - 46, cy - 9, 36, 18), QStringLiteral(":/images/NEW.png"));
            categoryRow->setData(0, BadgeDrawnRole, true);
            return true;
        }
    }
    return false;
}
