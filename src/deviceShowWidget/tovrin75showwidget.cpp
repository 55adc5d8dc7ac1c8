/*
 * Shows a three-cell window onto a long row of cells and rebuilds that row from scratch whenever
 * its items change. updateDisplay is the hub: it detaches the items, deletes the old cells, places
 * the items again and slides the row to firstVisibleCell. What outlives a rebuild is the order of
 * labels, which places the key items, and the page stored in each card, so a change edits one of
 * these and then calls updateDisplay. A drag follows that path: startButtonDrag swaps the item for
 * a floating picture, updateDragGhostPos moves it, and finishButtonDrag turns the drop point into
 * a new list index or page. createBtn makes and wires an item but does not add it to labels, and
 * updateDisplay places nothing that is not in that list.
 */
#include "tovrin75showwidget.h"

#include "backgroundwidget.h"
#include "framestep.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMutexLocker>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOption>

#include <climits>
#include <cmath>

// The card strip's widgets, its items and their layout into cells, the mouse drag that rearranges
// them, and the painting of the keyboard.

namespace {
constexpr int viewWidth = 740;
constexpr int viewHeight = 320;
// A cell is one 560 x 176 device screen at a third of its size, rounded down: 560 / 3 = 186 and
// 176 / 3 = 58. The header's cellPitch of 191 is this width plus the 5 px layout spacing, so the
// three values change together.
constexpr int cellWidth = 186;
constexpr int cellHeight = 58;
// A cell holds four narrow keys: 4 * 36 px plus three gaps of 5 px is 159 px, the widest label
// width, and with 12 px margins on both sides it comes to 183 of the 186 px.
constexpr int cellUnits = 4;
// The controller text alone tells the two kinds of item apart: with this value an item is a card
// and takes a whole cell, with another it is a key item and shares one.
const QString cardController = QStringLiteral("Card");

const char *const keyStyle = "\n                QLabel {\n                    border: none;\n"
                             "                    border-radius: 6px;\n                    color: white;\n"
                             "                    font-size: 14px;\n                    background-image: url('%1');\n"
                             "                    background-repeat: no-repeat;\n"
                             "                    background-position: center;\n                }\n            ";

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value) { return int(std::lround(value)); }

// "ActionGeometry" width or height: a number or a text of one, rounded; anything else keeps fallback.
int geometryValue(const QJsonValue &value, int fallback)
{
    if (value.isDouble())
        return roundHalfAway(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok && std::isfinite(number))
            return roundHalfAway(number);
    }
    return fallback;
}

// A fraction is not rounded but replaced: 200 stays 200, while 200.5, a text or a missing value
// gives 108.
int wholeOr108(const QJsonValue &value)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number == std::floor(number) ? int(number) : 108;
}

// Every widget in the layout taken out and deleted.
void emptyLayout(QLayout *layout)
{
    // takeAt hands over ownership of the item but not of its widget, hence the two deletes. For a
    // stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
}

int Tovrin75Constants::widthClass(int deviceWidth)
{
    // The table has to be searched before dividing, because the division alone gives other classes
    // for its entries: 231 / 108 is 2, yet 231 is class 1. A width outside the table, such as 72,
    // is divided and gives class 0.
    for (int index = 0; index < 4; ++index) {
        if (Tovrin75Width[index] == deviceWidth)
            return index;
    }
    return qBound(0, deviceWidth / 108, 3);
}

QList<QMimeData *> Tovrin75ShowWidget::mimeDataList;

Tovrin75ShowWidget::Tovrin75ShowWidget(OVDevice *device, QWidget *parent)
    : QWidget(parent)
    , device(device)
    , copyMimeData(new QMimeData)
    , frameTimer(this)
{
    setFixedSize(viewWidth, viewHeight);
    modelPicture = QImage(QStringLiteral(":/images/Tovrin75/tovrin75_3.png"));
    setStyleSheet(QStringLiteral("background-color: transparent;"));

    auto *container = new QWidget(this);
    container->move(64, 14);
    container->setFixedWidth(616);
    auto *row = new QHBoxLayout(container);
    row->setContentsMargins(10, 6, 10, 0);
    row->setSpacing(4);
    stripBackground = new BackgroundWidget(container);
    // Three cells of 186 px and the two 5 px gaps between them, 568 px in all; cardPageAtGlobalPos
    // relies on this width showing three columns.
    stripBackground->setFixedSize(3 * cellWidth + 10, cellHeight);
    stripBackground->setStyleSheet(QStringLiteral("background-color:#070707;border-radius:2px;"));
    stripBackground->installEventFilter(this);
    // With tracking on, the event filter also gets mouse moves while no button is held.
    stripBackground->setMouseTracking(true);
    // The row is a child of the strip, which clips it, so scrolling is no more than moving the row
    // to a negative x.
    cardRow = new QWidget(stripBackground);
    cardRow->move(widgetCurrX, 0);
    // Wide enough for the whole row: 36 cells of 186 px and 35 gaps of 5 px take 6871 px, and the
    // trailing stretch takes the rest.
    cardRow->setFixedSize(8640, cellHeight);
    cardRow->setAttribute(Qt::WA_TranslucentBackground);
    auto *cells = new QHBoxLayout(cardRow);
    cells->setSpacing(5);
    cells->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(stripBackground);
    row->addStretch();

    // Needs cardRow and its layout, which updateDisplay uses without a check, and comes before the
    // frame timer starts so that the first cycle finds the cells built.
    updateDisplay();

    // The items' animations step on the strip's own precise 10 ms clock, running while one animates.
    auto *clock = new QTimer(this);
    clock->setObjectName(QString::fromLatin1(FrameStep::clockName));
    clock->setTimerType(Qt::PreciseTimer);
    clock->setInterval(10);
    frameTimer.setObjectName(QStringLiteral("cardStripFrameCycle"));
    frameTimer.setInterval(40);
    connect(&frameTimer, &QTimer::timeout, this, &Tovrin75ShowWidget::runFrameCycle);
    frameTimer.start();
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    stripBackground->setFocusPolicy(Qt::StrongFocus);
}

Tovrin75ShowWidget::~Tovrin75ShowWidget()
{
    frameTimer.stop();
    // Created without a parent, so no QObject tree deletes it.
    delete copyMimeData;
}

QWidget *Tovrin75ShowWidget::getStripBackground() const { return stripBackground; }

// Builds an item from a copy of action, so the caller's data stays as it was. The order matters in
// places: the controller is set before isTovrin75CardLabel asks for it, and the action data before
// a card's settings are read and completed.
OVActionCanvasLabel *Tovrin75ShowWidget::createBtn(const ActionData &action, int location, int unused)
{
    const int n = int(QRandomGenerator::global()->bounded(3));
    // Despite its name, unused is read here: less one, it names the picture's folder, and n picks
    // one of the pictures 0 to 2. A card drops this style again below.
    const QString picture = QStringLiteral("./Sibrowimage/%1/%2.png").arg(unused - 1).arg(n);
    auto *label = new OVActionCanvasLabel(device.data(), this);
    label->setStyleSheet(QString::fromLatin1(keyStyle).arg(picture));
    label->setMouseTracking(true);
    ActionData copy = action;
    // An action without a stored width counts as 72, which is class 0 and gives a 36 px label.
    const int widthClass = Tovrin75Constants::widthClass(copy.Settings.value(QLatin1String("touchbarWidth")).toInt(72));
    label->setFixedSize(Tovrin75Constants::Tovrin75LabelWidth[widthClass], 36);
    label->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    if (copy.Controller == cardController) {
        label->setController(cardController);
        label->setStyleSheet(QStringLiteral("background: transparent;"));
    } else {
        label->setController(QStringLiteral("Keypad"));
    }
    label->setCurrentProfileName(currentProfileName);
    label->setCurrentProfilePath(currentProfilePath);
    label->setCurrentMainProfileName(currentMainProfileName);
    label->setCurrentMainProfilePath(currentMainProfilePath);
    label->setManagementWidget(this);
    label->installEventFilter(this);
    label->setHostedItem(true);
    label->changeToReleaseStyles();
    label->setPluginFilePath(OVPluginManager::instance()->findPluginPathByUUID(copy.UUID));
    // Location 0 is passed on as 100; other values go through unchanged.
    label->setLocation(location == 0 ? 100 : location);
    if (isTheme) {
        copy.ActionID = copy.coordinates;
    } else {
        copy.coordinates = QStringLiteral("touchbarSubitems");
    }
    label->setActionData2(copy);
    // The new item is not in labels yet, so the list's size is the index it gets if it is appended
    // next.
    if (!isTheme)
        label->setTouchbarItemOrder(int(labels.size()));
    label->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    connectItem(label);
    wakeFrameCycle();
    label->Tovrin75TryToStartMotionGraphMovie();
    // The -1 keeps the page that came with the action; layOutCells settles the final cell.
    if (isTovrin75CardLabel(label))
        configureTovrin75CardLabel(label, -1);
    // With Control held, the items already shown keep their look and the new one joins them in the
    // click style. Without it they all go back to the release style.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        label->changeToClickStyles();
    } else {
        for (OVActionCanvasLabel *other : std::as_const(labels))
            other->changeToReleaseStyles();
    }
    return label;
}

// Most signals are passed straight on to the strip's signal of the same name, so whoever uses the
// strip need not know the single items.
void Tovrin75ShowWidget::connectItem(OVActionCanvasLabel *label)
{
    using K = OVActionCanvasLabel;
    using V = Tovrin75ShowWidget;
    // Sends on the captured item, not the signal's argument. The pointer cannot outlive its item
    // here, because a connection ends when its sender is destroyed.
    connect(label, &K::sigShowActionPropertyInspectorWidget, this,
            [this, label](OVActionCanvasLabel *) { emit sigTouchbarCurrentItemChanged(label); });
    connect(label, &K::sigUpdateTouchbarWidget, this, &V::updateDisplay);
    // Being direct, this runs inside the emit itself: the item's movie is tried first and the
    // strip is laid out after it. With the item as context, the connection ends with it.
    connect(
        label, &K::sigUpdateTouchbarWidget, label,
        [this, label] {
            label->tryToStartMotionGraphMovie();
            updateDisplay();
        },
        Qt::DirectConnection);
    connect(label, &K::sigStartAudioPlay, this, &V::sigStartAudioPlay);
    connect(label, &K::sigStopAudioPlay, this, &V::sigStopAudioPlay);
    connect(label, &K::sigControllerChanged, this, &V::sigControllerChanged);
    connect(label, &K::sigSwitchToDefaultProfile, this, &V::sigSwitchToDefaultProfile);
    connect(label, &K::sigSwitchToPreviousProfile, this, &V::sigSwitchToPreviousProfile);
    connect(label, &K::sigSwitchToNextProfile, this, &V::sigSwitchToNextProfile);
    connect(label, &K::sigNextPage, this, &V::sigNextPage);
    connect(label, &K::sigPreviousPage, this, &V::sigPreviousPage);
    connect(label, &K::sigGotoPage, this, &V::sigGotoPage);
    // sigSwitchProfile has two overloads on both sides, with and without a page, so each has to be
    // picked by its full parameter list.
    connect(label, qOverload<const QString &, const QString &, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, QString>(&V::sigSwitchProfile));
    connect(label, qOverload<const QString &, const QString &, int, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, int, QString>(&V::sigSwitchProfile));
    connect(label, &K::sigUpdateActionProgressDisplay, this, &V::sigUpdateActionProgressDisplay);
    connect(label, &K::doubleClickedMultiAction, this, &V::doubleClickedMultiAction);
    connect(label, &K::sigDoubleClickedMultiActionLunBo, this, &V::sigDoubleClickedMultiActionLunBo);
    connect(label, &K::sigDoubleClickedMultiActionToggle, this, &V::sigDoubleClickedMultiActionToggle);
}

// Gives a card the size of one device screen in its settings and of one cell on screen. A cell of
// -1 leaves the stored page alone. The plugin server is told on each call, even when no setting
// changed, so a placed card reports its settings at every layout; that call comes last, after size
// and page are stored.
void Tovrin75ShowWidget::configureTovrin75CardLabel(OVActionCanvasLabel *label, int cell)
{
    if (!label)
        return;
    QJsonObject settings = label->getThisSettings();
    // Written only when it changes: a card placed again stores nothing.
    if (settings.value(QLatin1String("touchbarWidth")) != QJsonValue(screenWidth)
        || settings.value(QLatin1String("touchbarHeight")) != QJsonValue(stripHeight)) {
        settings.insert(QLatin1String("touchbarWidth"), screenWidth);
        settings.insert(QLatin1String("touchbarHeight"), stripHeight);
        label->setThisSettings(settings);
    }
    if (cell != -1)
        setCardPageIndex(label, cell);
    label->setFixedSize(cellWidth, cellHeight);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    OVPluginServer::instance()->didReceiveSettings(QString(), label->getActionUUID(), label->getContext(),
                                                   label->getCurrentDeviceUUID(), label->getSettings(-2),
                                                   label->getColumn(), label->getRow(), label->getState(-2),
                                                   label->isInMultiAction(), label->getController(),
                                                   label->getThisSerialNumber());
}

bool Tovrin75ShowWidget::isTovrin75CardLabel(OVActionCanvasLabel *label)
{
    return label && label->getController() == cardController;
}

// The page is the card's cell number, 0 to 35 once placed. A card without one reads as 0, and the
// value is not clamped here, so callers do that themselves.
int Tovrin75ShowWidget::getCardPageIndex(OVActionCanvasLabel *label) const
{
    return label->getThisSoftwareSettings().value(QLatin1String("page")).toInt(0);
}

void Tovrin75ShowWidget::setCardPageIndex(OVActionCanvasLabel *label, int cell)
{
    // Read, changed and written back as a whole, so the other software settings of the card
    // survive.
    QJsonObject software = label->getThisSoftwareSettings();
    software.insert(QLatin1String("page"), cell);
    label->setThisSoftwareSettings(software);
}

// Gives -1 when the item is not in labels.
int Tovrin75ShowWidget::gridIndexForButton(OVActionCanvasLabel *label) const { return int(labels.indexOf(label)); }

int Tovrin75ShowWidget::cellOf(OVActionCanvasLabel *label) const
{
    return label ? int(slotWidgets.indexOf(label->parentWidget())) : -1;
}

// Safe to repeat at will is the aim of the order here: detach items, delete cells, place items,
// move the row. The mutex is recursive, so a caller that already holds it on the same thread can
// call this.
void Tovrin75ShowWidget::updateDisplay()
{
    QMutexLocker locker(&displayMutex);
    // Detached first, because deleting a cell deletes its children too and would take the items
    // with it. Losing the parent also hides an item, so both layouts show theirs again.
    for (OVActionCanvasLabel *label : std::as_const(labels))
        label->setParent(nullptr);
    qDeleteAll(slotWidgets);
    // Keyed by cell pointer: a new cell could be created at a deleted one's address and would then
    // be given the old cell's picture.
    cellPictures.clear();
    slotWidgets.clear();
    auto *cells = static_cast<QHBoxLayout *>(cardRow->layout());
    // The deleted cells have already left the layout by themselves; this clears what remains, such
    // as the stretch.
    emptyLayout(cells);
    cells->setSpacing(5);
    cells->setContentsMargins(0, 0, 0, 0);
    if (isTheme) {
        // An empty theme leaves here, so the row is not moved and its position is not stored.
        if (labels.isEmpty())
            return;
        layOutTheme();
        cells->addStretch();
    } else {
        layOutCells();
    }
    // Cell 2 as the first visible one puts the row at 2 * -191 = -382. A theme has no cells, so
    // its row stays at 0.
    widgetCurrX = slotWidgets.size() >= 3 ? firstVisibleCell * -cellPitch : 0;
    saveWidgetCurrXToProfile();
    cardRow->move(widgetCurrX, 0);
}

// Items sit directly on the strip at a third of their device coordinates, outside cells and
// layouts. "ActionGeometry" overrides width and height one by one, and each falls back to the
// plain setting.
void Tovrin75ShowWidget::layOutTheme()
{
    for (OVActionCanvasLabel *label : std::as_const(labels)) {
        const QJsonObject settings = label->getThisSettings();
        const double x = settings.value(QLatin1String("x")).toDouble(0);
        const double y = settings.value(QLatin1String("y")).toDouble(0);
        int width = wholeOr108(settings.value(QLatin1String("width")));
        int height = wholeOr108(settings.value(QLatin1String("height")));
        const QJsonObject geometry = settings.value(QLatin1String("ActionGeometry")).toObject();
        if (geometry.contains(QLatin1String("width")))
            width = geometryValue(geometry.value(QLatin1String("width")), width);
        if (geometry.contains(QLatin1String("height")))
            height = geometryValue(geometry.value(QLatin1String("height")), height);
        label->setParent(stripBackground);
        label->setFixedSize(width / 3, height / 3);
        // The fraction is cut before the integer division: an x of 100.9 becomes 100 and then 33.
        label->move(int(std::trunc(x)) / 3, int(std::trunc(y)) / 3);
        label->setStyleSheet(QStringLiteral("background: transparent;"));
        label->updateThisPixmap();
        label->show();
    }
}

// Places in two passes: first the cards, each in the cell its page names, then the key items, in
// list order, in the space left over. An item that finds no room stays without a parent and is
// hidden at the end.
void Tovrin75ShowWidget::layOutCells()
{
    auto *cells = static_cast<QHBoxLayout *>(cardRow->layout());
    QList<QHBoxLayout *> cellLayouts;
    for (int index = 0; index < cellCount; ++index) {
        auto *cell = new QWidget;
        cell->setFixedSize(cellWidth, cellHeight);
        cell->setStyleSheet(QStringLiteral("border:2px solid #ccc; border-radius:4px;"));
        cell->setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QHBoxLayout(cell);
        layout->setSpacing(5);
        layout->setAlignment(Qt::AlignVCenter);
        layout->setContentsMargins(12, 4, 12, 4);
        slotWidgets.append(cell);
        cells->addWidget(cell);
        cellLayouts.append(layout);
    }
    if (labels.isEmpty()) {
        cells->addStretch();
        return;
    }
    bool occupied[cellCount] = {};
    int units[cellCount] = {};
    int last = -1;
    placedCards.clear();
    for (OVActionCanvasLabel *card : std::as_const(labels)) {
        if (!isTovrin75CardLabel(card))
            continue;
        const int page = getCardPageIndex(card);
        // A taken cell sends the card on to the next free one, so pages 3, 3 and 4 end up in cells
        // 3, 4 and 5. A page of 35 or more means the last cell and is not moved on.
        int cell = qBound(0, page, cellCount - 1);
        if (page <= cellCount - 2) {
            while (occupied[cell] && cell < cellCount - 1)
                ++cell;
        }
        // No free cell from its page to the end: the card is left out of this layout and keeps its
        // stored page.
        if (occupied[cell])
            continue;
        occupied[cell] = true;
        // The cell actually taken is stored, so the next layout starts from it and cards do not
        // shift again.
        if (page != cell)
            setCardPageIndex(card, cell);
        configureTovrin75CardLabel(card, -1);
        cellLayouts[cell]->setContentsMargins(0, 0, 0, 0);
        cellLayouts[cell]->addWidget(card);
        card->updateThisPixmap();
        // A card uses up all four units, which keeps key items out of its cell.
        units[cell] += cellUnits;
        last = std::max(last, cell);
        placedCards.append(card);
    }
    int cursor = 0;
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (isTovrin75CardLabel(item))
            continue;
        if (cursor >= cellCount)
            break;
        // Class 0 needs one unit and class 3 all four, so an empty cell can take any item and the
        // search below can fail only by running out of cells.
        const int need = Tovrin75Constants::widthClass(item->getTouchbarWidth()) + 1;
        // The cursor does not go back, which keeps the items in list order at the cost of gaps:
        // needs of 3, 2 and 1 put the first in cell 0 and the other two in cell 1, though cell 0
        // still has a unit free. The bound is tested first so that units is not read past its end.
        while (cursor < cellCount && units[cursor] + need > cellUnits)
            ++cursor;
        if (cursor == cellCount)
            break;
        cellLayouts[cursor]->addWidget(item);
        item->updateThisPixmap();
        units[cursor] += need;
        last = std::max(last, cursor);
    }
    // Counts up to the last cell in use, empty ones before it included: a single card in cell 5
    // gives 6.
    usedCellCount = last + 1;
    for (QHBoxLayout *layout : std::as_const(cellLayouts)) {
        layout->addStretch();
        layout->activate(); // items take their places now, also while the view is hidden
    }
    cells->addStretch();
    for (OVActionCanvasLabel *label : std::as_const(labels)) {
        // Showing an item without a parent would open it as a window of its own.
        if (label->parentWidget())
            label->show();
        else
            label->hide();
    }
}

// Gives an insertion index from 0 to labels.size(), not just an item's index: the size means
// behind the last item. A point inside a visible item gives that item; otherwise only x counts.
int Tovrin75ShowWidget::indexAtGlobalPos(const QPoint &global) const
{
    if (labels.isEmpty())
        return 0;
    for (int index = 0; index < labels.size(); ++index) {
        OVActionCanvasLabel *label = labels.at(index);
        if (label->isVisible() && QRect(label->mapToGlobal(QPoint(0, 0)), label->size()).contains(global))
            return index;
    }
    const auto centreX = [](OVActionCanvasLabel *label) { return label->mapToGlobal(label->rect().center()).x(); };
    if (global.x() <= centreX(labels.first()))
        return 0;
    if (global.x() >= centreX(labels.last()))
        return int(labels.size());
    int best = 0;
    int bestDistance = INT_MAX;
    // The nearest centre wins, and the lower index on a tie: with centres at 100, 141 and 182, an
    // x of 150 gives 1.
    for (int index = 0; index < labels.size(); ++index) {
        const int distance = std::abs(centreX(labels.at(index)) - global.x());
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

int Tovrin75ShowWidget::cardPageAtGlobalPos(const QPoint &global) const
{
    if (!stripBackground)
        return qBound(0, firstVisibleCell, cellCount - 1);
    // A point outside the strip counts as its nearest edge, so a drop beside it still gives a
    // cell.
    const int x = qBound(0, stripBackground->mapFromGlobal(global).x(), stripBackground->width() - 1);
    // The cap is needed at the right edge: 568 / 3 is 189, and the last pixel, 567, would give
    // column 3. With cell 5 first, an x of 400 is column 2 and so cell 7.
    const int column = std::min(x / std::max(stripBackground->width() / 3, 1), 2);
    return qBound(0, firstVisibleCell + column, cellCount - 1);
}

// Changes stored pages only; the caller saves and calls updateDisplay. True means a page changed.
bool Tovrin75ShowWidget::moveCardToPage(OVActionCanvasLabel *card, int cell)
{
    if (!isTovrin75CardLabel(card))
        return false;
    const int target = qBound(0, cell, cellCount - 1);
    const int current = qBound(0, getCardPageIndex(card), cellCount - 1);
    if (current == target)
        return false;
    // The cards in between shift only if the target cell holds an item now, which is read from the
    // cells of the last layout. Moving a card from 2 to 4 past cards in 3 and 4 sends those to 2
    // and 3; moving one from 4 to 2 sends the cards in 2 and 3 to 3 and 4. An empty target leaves
    // the others alone.
    if (target < slotWidgets.size() && !slotWidgets.at(target)->findChildren<OVActionCanvasLabel *>().isEmpty()) {
        for (OVActionCanvasLabel *other : std::as_const(placedCards)) {
            if (other == card)
                continue;
            const int page = getCardPageIndex(other);
            if (target > current && page > current && page <= target)
                setCardPageIndex(other, std::max(page - 1, 0));
            else if (target < current && page >= target && page < current)
                setCardPageIndex(other, std::min(page + 1, cellCount - 1));
        }
    }
    setCardPageIndex(card, target);
    return true;
}

void Tovrin75ShowWidget::startButtonDrag(const QPoint &global)
{
    if (!dragSource)
        return;
    dragging = true;
    setCursor(Qt::ClosedHandCursor);
    // Grabbed while the item is still shown; it is hidden further down.
    const QPixmap picture = dragSource->grab();
    if (!dragGhost) {
        dragGhost = new QLabel(stripBackground);
        // The picture lies under the pointer, so without this it would take the mouse events meant
        // for the strip. The label is made once and reused by later drags.
        dragGhost->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    dragGhost->setPixmap(picture);
    dragGhost->setFixedSize(picture.size());
    dragGhost->show();
    dragGhost->raise();
    dragSource->hide();
    updateDragGhostPos(global);
}

void Tovrin75ShowWidget::updateDragGhostPos(const QPoint &global)
{
    if (!dragGhost)
        return;
    dragGhost->move(stripBackground->mapFromGlobal(global) - grabOffset);
    dragGhost->raise();
}

// Also ends a press that did not become a drag: then nothing is moved or laid out and only the
// drag state is cleared.
void Tovrin75ShowWidget::finishButtonDrag(const QPoint &global)
{
    if (!dragSource || dragSourceIndex < 0)
        return;
    if (QWidget::mouseGrabber() == stripBackground)
        stripBackground->releaseMouse();
    if (dragGhost)
        dragGhost->hide();
    // Shown again before the drop is resolved, because indexAtGlobalPos hits only visible items; a
    // drop on the item's own place then finds its own index and changes nothing.
    dragSource->show();
    if (dragging) {
        if (isTovrin75CardLabel(dragSource)) {
            // moveCardToPage shifts just the cards in placedCards, so the dragged one is made part
            // of that list too.
            if (!placedCards.contains(dragSource))
                placedCards.append(dragSource);
            if (moveCardToPage(dragSource, cardPageAtGlobalPos(global)))
                saveAllProfile();
        } else {
            const int index = std::min(indexAtGlobalPos(global), int(labels.size()));
            if (index != dragSourceIndex) {
                OVActionCanvasLabel *moved = labels.takeAt(dragSourceIndex);
                QMutexLocker locker(&displayMutex);
                // The index was found with the item still in the list, so taking it out moves
                // later places down by one: from index 0 dropped on index 2, A B C D becomes B A C
                // D.
                labels.insert(dragSourceIndex < index ? index - 1 : index, moved);
                saveAllProfile();
            }
        }
        updateDisplay();
    }
    dragSource = nullptr;
    dragSourceIndex = -1;
    dragging = false;
    unsetCursor();
}

void Tovrin75ShowWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent has to draw this primitive itself for its style
    // sheet background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!modelPicture.isNull()) {
        painter.setClipRect(rect());
        // The scaled copy replaces the loaded picture, so any later scaling starts from that copy.
        if (modelPicture.size() != size())
            modelPicture = modelPicture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(rect(), modelPicture);
    }
    // Ended before the base class runs, since a widget takes one active painter at a time.
    painter.end();
    QWidget::paintEvent(event);
}
