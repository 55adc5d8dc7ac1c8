/*
 * Turns touch positions in picture pixels and mouse events in screen pixels into presses,
 * scrolling and reordering of the row. A touch is first located by getTouchbarLoactionFromX, whose
 * index goes to the key down and key up methods; slides go through setCoreX to changeCurrx. These
 * share lastTouchX, where 0 means that no slide has a starting point yet. Mouse events come in
 * through eventFilter, which splits them between the items and the strip. While gathering is open,
 * slides set a value and only the return item answers a touch release.
 */
#include "ovactiontouchbarwidget.h"

#include "ovactioncanvaslabel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

// Input: touches of the device's strip (hit test, slides, press and release of an item, the
// gathering slider) and the mouse on screen (selection, dragging an item along the row).

namespace {
constexpr int pressedLookMs = 1000;
constexpr int sliderOrigin = 100;
}

// The row's visible part is centred in the picture: 800 wide with a range of 750 leaves 25 on the
// left. Only the middle 60 percent of an item counts, so touches near a border hit nothing. At
// scale 2 an item at 0, 71 wide, covers 28.4 to 113.6: x 60 becomes 35 and hits, x 50 becomes 25
// and misses.
int OVActionTouchBarWidget::getTouchbarLoactionFromX(int x)
{
    // Stored even when nothing is hit, as the next slide is measured from here.
    lastTouchX = x;
    if (labels.isEmpty())
        return -1;
    const int W = qMax(1, imageWidth);
    const int V = qMax(1, qMin(W, iconRangeWidth));
    const int L = qMax(0, (W - V) / 2);
    const double e = x - L;
    for (int i = 0; i < labels.size(); ++i) {
        const OVActionCanvasLabel *item = labels.at(i);
        if (!item)
            continue;
        const double p = item->x();
        const double w = item->width();
        if ((p + 0.2 * w) * imageScale < e && e < (p + 0.8 * w) * imageScale)
            return i;
    }
    return -1;
}

void OVActionTouchBarWidget::setCoreX(int x)
{
    if (gatheringOpen) {
        // The flag can outlive the item, and there is then nothing to send a value to.
        if (!gatheringItem)
            return;
        QJsonObject settings = gatheringItem->getThisSettings();
        // x 350 gives 250, and anything left of the origin gives 0.
        settings.insert(QStringLiteral("touchbarX"), qMax(0, x - sliderOrigin));
        gatheringItem->setSettings(settings);
        sendSettingsToPlugin(gatheringItem);
        return;
    }
    // The first slide after a press or release only sets the starting point. After that 300
    // followed by 280 scrolls by -20.
    if (lastTouchX != 0)
        changeCurrx(x - lastTouchX);
    lastTouchX = x;
}

void OVActionTouchBarWidget::changeCurrx(int dx)
{
    if (gatheringOpen)
        return;
    // The mutex is recursive, so calls made below may lock it again on this thread.
    QMutexLocker locker(&layoutMutex);
    // A touch that turns into a scroll ends the pressed look of its item.
    if (pressedItem && labels.contains(pressedItem.data()))
        pressedItem->onKeyDown(false);
    pressedItem = nullptr;
    if (halfStepScroll) {
        // The half is rounded away from zero, so a slide of one pixel still moves the row: 5 gives
        // 3, -5 gives -3, 1 gives 1.
        widgetCurrX += dx - dx / 2;
        const int lowest = -(iconRangeWidth / 2 + itemSpacing);
        widgetCurrX = qBound(lowest, widgetCurrX, 0);
    } else {
        // dx is in picture pixels and the row in screen pixels: at scale 2, -30 moves it by -15.
        widgetCurrX += qRound(dx / imageScale);
        int rowWidth = 0;
        for (const OVActionCanvasLabel *item : std::as_const(labels)) {
            if (item)
                rowWidth += item->width() + itemSpacing;
        }
        const int window = qMax(1, qRound(qMin(iconRangeWidth, imageWidth) / imageScale));
        const int limit = qMax(window, qRound(maximumIconRangeWidth / imageScale));
        // The row may move left until its end meets the window's. With the defaults the window is
        // 375 and the limit 750, so ten items of 71 with gaps of 5 make 760, cut to 750, and the
        // lowest position is -375.
        const int lowest = window - qMin(rowWidth, limit);
        // A row shorter than the window gives a positive lowest value; the outer minimum then
        // holds it at 0.
        widgetCurrX = qMin(0, qMax(widgetCurrX, lowest));
    }
    pictureChanged(true);
    // A slide brings many steps, so the write waits until they end.
    scheduleSave();
}

void OVActionTouchBarWidget::performActionKeyDownItem(int index)
{
    lastTouchX = 0;
    if (index < 0 || gatheringOpen || index >= labels.size())
        return;
    // Guarded because the timer below may fire after the item has been deleted.
    const QPointer<OVActionCanvasLabel> item = labels.at(index);
    if (!item)
        return;
    pressedIndex = index;
    if (pressedItem && pressedItem != item)
        pressedItem->onKeyDown(false);
    // The look lasts a second after this press: an earlier press of the same item ends nothing.
    const quint64 press = ++pressCount;
    QTimer::singleShot(pressedLookMs, Qt::PreciseTimer, this, [this, item, index, press] {
        // A release sets pressedIndex to -1 and a newer press raises pressCount; either leaves
        // this timer with nothing to do.
        if (!item || pressedIndex != index || press != pressCount)
            return;
        item->onKeyDown(false);
        pressedIndex = -1;
        // The device shows the item released again.
        pictureChanged(false);
    });
    pressedItem = item;
    item->onKeyDown(true);
    item->performActionKeyDown();
    pictureChanged(true);
}

void OVActionTouchBarWidget::performActionKeyUpItem(int index)
{
    lastTouchX = 0;
    if (gatheringOpen) {
        const int gathering = gatheringItem ? int(labels.indexOf(gatheringItem.data())) : -1;
        // The return item sits directly before the gathering item: with that one at 3, only a
        // release on 2 ends gathering. A vanished item gives -1, which no valid index matches.
        if (index >= 0 && index == gathering - 1)
            exitTouchbarGathering();
        return;
    }
    if (index < 0 || index >= labels.size())
        return;
    pressedIndex = -1;
    if (OVActionCanvasLabel *item = labels.at(index)) {
        item->onKeyDown(false);
        item->performActionKeyUp();
    }
    pictureChanged(true);
}

void OVActionTouchBarWidget::resetActionCanvasLabelClickState()
{
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (item)
            item->onKeyDown(false);
    }
}

// Keyboard focus is taken here, since keyPressEvent needs it for the delete, copy and paste keys.
void OVActionTouchBarWidget::mousePressEvent(QMouseEvent *) { setFocus(Qt::OtherFocusReason); }

void OVActionTouchBarWidget::mouseReleaseEvent(QMouseEvent *) {}

bool OVActionTouchBarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this || watched == itemRow)
        return stripEvent(event) || QWidget::eventFilter(watched, event);
    auto *item = qobject_cast<OVActionCanvasLabel *>(watched);
    if (item && (labels.contains(item) || item == returnItem))
        return itemEvent(item, event) || QWidget::eventFilter(watched, event);
    return QWidget::eventFilter(watched, event);
}

// Returning true keeps the event from the item; false lets the item handle it as well, as it must
// for a drop.
bool OVActionTouchBarWidget::itemEvent(OVActionCanvasLabel *item, QEvent *event)
{
    item->touchbarDragging = false;
    switch (event->type()) {
    case QEvent::Drop:
        for (OVActionCanvasLabel *each : std::as_const(labels)) {
            if (each)
                each->changeToReleaseStyles();
        }
        return false;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton) {
            showItemMenu(item);
            return true;
        }
        // Remembers where inside the item it was grabbed, so that it does not jump to the cursor
        // when dragged.
        if (press->button() == Qt::LeftButton)
            grabOffset = item->mapFromGlobal(press->globalPosition().toPoint());
        selectItem(item, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
        // The parent is asked by name, so the strip also works in one that lacks this method.
        if (QWidget *view = parentWidget(); view && view->metaObject()->indexOfMethod("ClearActionCanvasLabelClickState()") >= 0)
            QMetaObject::invokeMethod(view, "ClearActionCanvasLabelClickState");
        emit sigTouchbarCurrentItemChanged(item);
        event->accept();
        return false;
    }
    case QEvent::MouseButtonRelease:
        // The layout puts a dragged item back into line with its place in the row.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            pictureChanged(true);
        return false;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (!gatheringOpen && (move->buttons() & Qt::LeftButton))
            dragStep(item, move);
        return true;
    }
    default:
        return false;
    }
}

// The dragged item trades places with a neighbour once its centre has crossed that one's near
// edge. With a neighbour at 0, 71 wide, an item of the same width coming from the right swaps at x
// 35, where its centre is 70, but not yet at 36.
void OVActionTouchBarWidget::dragStep(OVActionCanvasLabel *item, QMouseEvent *event)
{
    const QPoint target = itemRow->mapFromGlobal(event->globalPosition().toPoint() - grabOffset);
    item->touchbarDragging = true;
    const int from = int(labels.indexOf(item));
    QMutexLocker locker(&layoutMutex);
    const int centre = item->x() + item->width() / 2;
    for (int i = 0; i < labels.size() && from >= 0; ++i) {
        OVActionCanvasLabel *other = labels.at(i);
        if (!other || other == item)
            continue;
        const int otherCentre = other->x() + other->width() / 2;
        const bool leftwards = otherCentre < centre && centre < other->x() + other->width();
        const bool rightwards = other->x() < centre && centre < otherCentre;
        if (!leftwards && !rightwards)
            continue;
        labels[i] = item;
        labels[from] = other;
        pictureChanged(true);
        saveTouchbarData();
        // One swap per mouse move, because the positions compared here are out of date after it.
        break;
    }
    // Moved last, since the layout after a swap would otherwise override the cursor's position;
    // the height in the row stays.
    item->move(target.x(), item->y());
    event->accept();
}

bool OVActionTouchBarWidget::stripEvent(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // A press beside the items clears the selection, whichever button it is.
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (item)
            item->changeToReleaseStyles();
    }
    auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() == Qt::RightButton) {
        showStripMenu();
        return true;
    }
    event->accept();
    return false;
}
