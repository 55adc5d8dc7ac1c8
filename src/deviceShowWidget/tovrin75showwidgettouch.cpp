#include "tovrin75showwidget.h"

#include "ovactioncanvaslabel.h"
#include "ovpluginserver.h"

#include <cmath>

// Touches on the device's strip, in device pixels (three times the screen): key items pressed as
// keys, cards told "touchTap", the row dragged by the finger and snapped to whole cells.

namespace {
constexpr int snapThreshold = 96;
constexpr int tapKeyUpMs = 50;
}

int Tovrin75ShowWidget::gridIndexAtDevicePos(const QPoint &point) const
{
    if (point.x() < 0 || point.x() >= stripWidth || point.y() < 0 || point.y() >= stripHeight)
        return -1;
    const int cell = point.x() / screenWidth + firstVisibleCell;
    if (cell < 0 || cell >= slotWidgets.size())
        return -1;
    const QPoint inCell(int(std::trunc((point.x() % screenWidth) / 3.0)), int(std::trunc(point.y() / 3.0)));
    QWidget *cellWidget = slotWidgets.at(cell);
    for (int index = 0; index < labels.size(); ++index) {
        OVActionCanvasLabel *label = labels.at(index);
        if (!label || label->parentWidget() != cellWidget)
            continue;
        const QRect area(label->pos(), label->size());
        if (inCell.x() >= area.left() && inCell.x() <= area.left() + area.width() && inCell.y() >= area.top()
            && inCell.y() <= area.top() + area.height())
            return index;
    }
    return -1;
}

OVActionCanvasLabel *Tovrin75ShowWidget::gridLabelAtDevicePos(const QPoint &point) const
{
    const int index = gridIndexAtDevicePos(point);
    return index >= 0 ? labels.at(index) : nullptr;
}

QPoint Tovrin75ShowWidget::devicePointInLabel(OVActionCanvasLabel *label, const QPoint &point) const
{
    const QPoint outside(-1, -1);
    if (!label || !label->parentWidget())
        return outside;
    const int cell = int(slotWidgets.indexOf(label->parentWidget()));
    const int screen = cell - firstVisibleCell;
    if (cell < 0 || screen < 0 || screen > 2)
        return outside;
    const int left = int(std::lround(3.0 * label->x())) + screenWidth * screen;
    const int top = int(std::lround(3.0 * label->y()));
    const int width = int(std::lround(3.0 * label->width()));
    const int height = int(std::lround(3.0 * label->height()));
    if (point.x() < left || point.x() > left + width || point.y() < top || point.y() > top + height)
        return outside;
    return point - QPoint(left, top);
}

void Tovrin75ShowWidget::touchTovrin75Pressed(QPoint point)
{
    pressedItem = gridLabelAtDevicePos(point);
    longPressed = false;
    if (pressedItem && !isTovrin75CardLabel(pressedItem))
        pressedItem->onKeyDown(true);
    lastTouchX = point.x();
    touchActive = true;
}

void Tovrin75ShowWidget::touchTovrin75LongPressed(QPoint point)
{
    if (!pressedItem)
        return;
    if (!isTovrin75CardLabel(pressedItem)) {
        pressedItem->onKeyDown(true);
        pressedItem->performActionKeyDown();
        longPressed = true;
        return;
    }
    const QPoint inCard = devicePointInLabel(pressedItem, point);
    if (inCard.x() >= 0 && inCard.y() >= 0)
        pressedItem->TouchTap(inCard.x(), inCard.y(), point.x() / screenWidth, true);
}

void Tovrin75ShowWidget::releasePressedItem()
{
    if (!pressedItem)
        return;
    pressedItem->onKeyDown(false);
    if (longPressed)
        pressedItem->performActionKeyUp();
}

void Tovrin75ShowWidget::touchTovrin75Move(QPoint point)
{
    if (!touchActive)
        return;
    if (pressedItem) {
        releasePressedItem();
        pressedItem = nullptr;
    }
    const int dx = point.x() - lastTouchX;
    lastTouchX = point.x();
    cardRow->move(int(std::trunc(cardRow->x() + dx / 3.0)), 0);
}

void Tovrin75ShowWidget::touchTovrin75Released(QPoint point)
{
    if (!pressedItem) {
        pressedItem = nullptr;
        return;
    }
    OVActionCanvasLabel *item = pressedItem;
    if (longPressed) {
        item->onKeyDown(false);
        item->performActionKeyUp();
    } else if (!isTovrin75CardLabel(item)) {
        item->onKeyDown(true);
        item->performActionKeyDown();
        const QPointer<OVActionCanvasLabel> tapped(item);
        QTimer::singleShot(tapKeyUpMs, this, [tapped] {
            if (!tapped)
                return;
            tapped->onKeyDown(false);
            tapped->performActionKeyUp();
        });
        item->onKeyDown(false);
    } else {
        const QPoint inCard = devicePointInLabel(item, point);
        if (inCard.x() >= 0 && inCard.y() >= 0)
            item->TouchTap(inCard.x(), inCard.y(), point.x() / screenWidth, false);
    }
    pressedItem = nullptr;
}

void Tovrin75ShowWidget::touchTovrin75MoveReleased(QPoint)
{
    if (!touchActive)
        return;
    touchActive = false;
    snapRow();
}

void Tovrin75ShowWidget::snapRow()
{
    const int distance = cardRow->x() + cellPitch * firstVisibleCell;
    if (distance >= snapThreshold && firstVisibleCell > 0)
        --firstVisibleCell;
    else if (distance <= -snapThreshold && firstVisibleCell + 2 < usedCellCount)
        ++firstVisibleCell;
    widgetCurrX = firstVisibleCell * -cellPitch;
    saveWidgetCurrXToProfile();
    cardRow->move(widgetCurrX, 0);
}

void Tovrin75ShowWidget::touchCancel(QPoint)
{
    releasePressedItem();
    pressedItem = nullptr;
    if (touchActive) {
        touchActive = false;
        snapRow();
    }
}

QList<QPair<OVActionCanvasLabel *, int>> Tovrin75ShowWidget::getVisibleCardActionLabelScreens() const
{
    QList<QPair<OVActionCanvasLabel *, int>> visible;
    for (OVActionCanvasLabel *card : placedCards) {
        if (!card)
            continue;
        const int page = getCardPageIndex(card);
        if (page >= firstVisibleCell && page <= firstVisibleCell + 2)
            visible.append({card, page - firstVisibleCell});
    }
    return visible;
}

QList<OVActionCanvasLabel *> Tovrin75ShowWidget::getVisibleCardActionLabels() const
{
    QList<OVActionCanvasLabel *> cards;
    for (const auto &[card, screen] : getVisibleCardActionLabelScreens())
        cards.append(card);
    return cards;
}

void Tovrin75ShowWidget::sendKeyboardAreaEvent(int area)
{
    for (const auto &[card, screen] : getVisibleCardActionLabelScreens()) {
        OVPluginServer::instance()->KeyboardAreaEvent(card->getActionUUID(), card->getContext(),
                                                      card->getCurrentDeviceUUID(), card->getController(),
                                                      card->getSettings(-2), 0, screen, card->getState(-2),
                                                      card->isInMultiAction(), card->getThisSerialNumber(), area);
    }
}
