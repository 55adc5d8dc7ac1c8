#include "ovactiontouchbarwidget.h"

#include "ovactioncanvaslabel.h"

#include <QPainter>
#include <QPainterPath>

// What a plugin can make the strip show for a while: a secondary menu of its own actions in place of
// the items, or gathering, where one item is widened and slides become its slider value.

namespace {
constexpr int maximumMenuItems = 20;
constexpr int gatheringWidth = 674;
constexpr int returnSide = 33;

// The return item's picture: a return arrow on a dark key (the program's small "return.png" of the
// multi-action editor is a bare chevron that would leave the item clear on the device).
QImage returnPicture()
{
    QImage picture(132, 132, QImage::Format_ARGB32);
    picture.fill(QColor(45, 45, 45));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(96, 36);
    arrow.lineTo(96, 70);
    arrow.quadTo(96, 84, 82, 84);
    arrow.lineTo(40, 84);
    painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
    QPainterPath head;
    head.moveTo(56, 64);
    head.lineTo(36, 84);
    head.lineTo(56, 104);
    painter.drawPath(head);
    return picture;
}
}

void OVActionTouchBarWidget::openTouchbarSecondaryMenu(QJsonArray actions, bool)
{
    emit sigShowAddActionTipsWidget();
    endModes();
    dropItems();
    secondaryMenuOpen = true;
    for (int i = 0; i < actions.size() && i < maximumMenuItems; ++i) {
        const ActionData action(actions.at(i).toObject());
        OVActionCanvasLabel *item = createItem(storedItemWidth(action.Settings) / 2, 33);
        // No slot of the stored entry: the menu never reaches the profile.
        installAction(item, action, storageKeyName + QStringLiteral("Subitems---"), i);
        labels.append(item);
        item->installEventFilter(this);
        connect(item, &OVActionCanvasLabel::sigShowActionPropertyInspectorWidget, this,
                [this, item](OVActionCanvasLabel *) { emit sigTouchbarCurrentItemChanged(item); });
        connect(item, &OVActionCanvasLabel::sigUpdateTouchbarWidget, this, &OVActionTouchBarWidget::showTouchBarWidget);
        connect(item, &OVActionCanvasLabel::sigControllerChanged, this, &OVActionTouchBarWidget::sigControllerChanged);
        connect(item, &OVActionCanvasLabel::doubleClickedReturnTouchbarAction, this,
                &OVActionTouchBarWidget::exitTouchbarSecondaryMenu);
        item->show();
        // Its first redraw lays the row out and asks for the device picture.
        item->updateThisPixmap();
    }
}

void OVActionTouchBarWidget::exitTouchbarSecondaryMenu(ActionData, bool)
{
    emit sigShowAddActionTipsWidget();
    secondaryMenuOpen = false;
    updateData();
}

void OVActionTouchBarWidget::openTouchbarGathering(OVActionCanvasLabel *item)
{
    if (labels.isEmpty() || !labels.contains(item) || gatheringOpen)
        return;
    gatheringOpen = true;
    savedWidgetCurrX = widgetCurrX;
    widgetCurrX = -item->x();
    savedItemWidth = 2 * item->width();
    gatheringItem = item;

    QJsonObject settings = item->getThisSettings();
    settings.insert(QStringLiteral("tmpTouchbarWidth"), gatheringWidth);
    item->setSettings(settings);
    item->setFixedWidth(gatheringWidth / 2);
    item->updateThisPixmap();
    sendSettingsToPlugin(item);

    OVActionCanvasLabel *back = createItem(returnSide, returnSide);
    back->installEventFilter(this);
    back->setTmpBackgroundImage(returnPicture());
    back->updateThisPixmap();
    back->show();
    returnItem = back;
    labels.insert(labels.indexOf(item), back);
    pictureChanged(true);
}

void OVActionTouchBarWidget::exitTouchbarGathering()
{
    gatheringOpen = false;
    labels.removeAll(returnItem.data());
    widgetCurrX = savedWidgetCurrX;
    if (gatheringItem) {
        gatheringItem->setFixedWidth(savedItemWidth / 2);
        gatheringItem->updateThisPixmap();
        sendSettingsToPlugin(gatheringItem);
    }
    gatheringItem = nullptr;
    if (returnItem) {
        returnItem->hide();
        returnItem->removeEventFilter(this);
        returnItem->deleteLater();
    }
    returnItem = nullptr;
    pictureChanged(true);
}

void OVActionTouchBarWidget::leaveModes()
{
    if (gatheringOpen)
        exitTouchbarGathering();
    if (secondaryMenuOpen)
        exitTouchbarSecondaryMenu(ActionData(), false);
}
