/*
 * Keeps a row of action items on a strip, sets them up and relays their signals. createItem()
 * makes an item inside itemRow, installAction() fills it and addTouchBarLabel() wires and saves
 * it. The labels list gives the order from which updateTouchBarLayout() derives slots and
 * positions; it can hold null entries, which the loops skip. Changes that affect the picture mark
 * it dirty and are announced through sigTouchBarImageChanged().
 */
#include "ovactiontouchbarwidget.h"

#include "deviceshowwidgetlog.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpluginserver.h"

#include <QCoreApplication>
#include <QHBoxLayout>

// The strip itself: construction, geometry, the row layout and the set-up and wiring every item gets.

QList<QMimeData *> OVActionTouchBarWidget::mimeDataList;

namespace {
constexpr int rowHeight = 33;

// The list is shared by all strips, so it is freed when the application object goes and not with a
// single strip. Clearing it leaves no dangling pointers behind.
void freeCopies()
{
    qDeleteAll(OVActionTouchBarWidget::mimeDataList);
    OVActionTouchBarWidget::mimeDataList.clear();
}
}

OVActionTouchBarWidget::OVActionTouchBarWidget(OVDevice *device, QWidget *parent)
    : QWidget(parent)
    , outerLayout(new QHBoxLayout)
    , itemRow(new QWidget(this))
    , device(device)
{
    // A static local is initialised once per process, so the clean-up is registered once however
    // many strips are made.
    static const bool cleanupAdded = [] {
        qAddPostRoutine(freeCopies);
        return true;
    }();
    Q_UNUSED(cleanupAdded)
    auto *inner = new QHBoxLayout;
    for (QHBoxLayout *layout : {inner, outerLayout}) {
        layout->setAlignment(Qt::AlignCenter);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    inner->addWidget(itemRow);
    outerLayout->addLayout(inner);
    setLayout(outerLayout);
    // The layouts exist already, but without a device the strip stays disabled and gets no drops
    // and no event filters.
    if (!device) {
        qCCritical(lcDeviceShowWidget).noquote()
            << "OVActionTouchBarWidget::OVActionTouchBarWidget(OVDevice *, QWidget *)"
            << "cannot initialize without an OVDevice";
        setEnabled(false);
        return;
    }
    setFocusPolicy(Qt::StrongFocus);
    itemRow->setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    backgroundImage = QImage();
    setObjectName(QStringLiteral("touchbarWidget1"));
    itemRow->setAttribute(Qt::WA_TranslucentBackground);
    itemRow->installEventFilter(this);
    installEventFilter(this);
}

OVActionTouchBarWidget::~OVActionTouchBarWidget()
{
    // The items go with the row; nothing of the strip is touched meanwhile.
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (item)
            item->removeEventFilter(this);
    }
    labels.clear();
}

// setSize(800, 100, 60) gives a row 740 pixels wide. A negative reserve counts as 0, and one
// larger than the width leaves a row of width 0.
void OVActionTouchBarWidget::setSize(int width, int height, int reserved)
{
    const int r = qMax(0, reserved);
    // Compared before the new values are stored; afterwards the sizes would no longer show a
    // change.
    const bool changed = this->width() != width || this->height() != height || r != reservedWidth;
    reservedWidth = r;
    setFixedSize(width, height);
    itemRow->setFixedSize(qMax(0, width - r), rowHeight);
    imageDirty = true;
    if (changed)
        emit sigTouchBarImageChanged();
}

// Positions run from the scroll offset widgetCurrX: with an offset of -20, a first item 100 wide
// and a spacing of 5, the items start at -20 and 85.
void OVActionTouchBarWidget::updateTouchBarLayout()
{
    update();
    int x = widgetCurrX;
    int order = 0;
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (!item)
            continue;
        // The return item holds no slot of the stored entry: the items keep their own places.
        if (item != returnItem)
            item->setTouchbarItemOrder(order++);
        // A dragged item keeps the place the drag gives it, yet its width still counts below, so
        // its gap in the row stays open.
        if (!item->touchbarDragging)
            item->move(x, (itemRow->height() - item->height()) / 2);
        x += item->width() + itemSpacing;
    }
}

void OVActionTouchBarWidget::showTouchBarWidget() { pictureChanged(true); }

// Without layout the items keep their places and only the picture is marked as out of date.
void OVActionTouchBarWidget::pictureChanged(bool layout)
{
    if (layout)
        updateTouchBarLayout();
    imageDirty = true;
    emit sigTouchBarImageChanged();
}

// The item is a child of itemRow, so its positions are in the row's coordinates. It is neither in
// labels nor wired yet.
OVActionCanvasLabel *OVActionTouchBarWidget::createItem(int width, int height)
{
    auto *item = new OVActionCanvasLabel(device, itemRow);
    item->setController(QStringLiteral("Keypad"));
    item->touchbarItem = true;
    item->setHostedItem(true);
    item->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    item->setStyleSheet(QString());
    item->setFixedSize(width, height);
    return item;
}

void OVActionTouchBarWidget::installAction(OVActionCanvasLabel *item, const ActionData &action,
                                           const QString &coordinates, int order)
{
    item->setActionData(action, false);
    item->setStyleSheet(QString());
    item->setSendImageState(OVActionCanvasLabel::ScreenOnly);
    // This is a copy taken after the first setActionData(), so the new coordinates reach the item
    // only with the second one.
    ActionData record = item->getActionData();
    record.coordinates = coordinates;
    // The record keeps the coordinates given; the order then names the item's slot.
    item->setLocation(-10086);
    item->setActionData(record, false);
    item->setLocation(100);
    item->setTouchbarItemOrder(order);
}

// The two main-profile setters change only the strip's own values; this passes them on to an item.
void OVActionTouchBarWidget::giveProfileNames(OVActionCanvasLabel *item) const
{
    item->setCurrentProfileName(currentProfileName);
    item->setCurrentProfilePath(currentProfilePath);
    item->setCurrentMainProfileName(currentMainProfileName);
    item->setCurrentMainProfilePath(currentMainProfilePath);
}

int OVActionTouchBarWidget::storedItemWidth(const QJsonObject &settings) const
{
    // The default width also applies when the stored value is not a whole number, for example a
    // string.
    return settings.value(QLatin1String("touchbarWidth")).toInt(itemWidths.value(defaultWidthIndex));
}

// To be called once per item: a second call would connect everything again and relay each signal
// twice.
void OVActionTouchBarWidget::wireItem(OVActionCanvasLabel *item)
{
    using K = OVActionCanvasLabel;
    using S = OVActionTouchBarWidget;
    // With the strip as context the connection ends when either side is destroyed, so the captured
    // item is valid whenever the lambda runs.
    connect(item, &K::sigShowActionPropertyInspectorWidget, this,
            [this, item](OVActionCanvasLabel *) { emit sigTouchbarCurrentItemChanged(item); });
    connect(item, &K::sigUpdateTouchbarWidget, this, &S::showTouchBarWidget);
    connect(item, &K::sigStartAudioPlay, this, &S::sigStartAudioPlay);
    connect(item, &K::sigStopAudioPlay, this, &S::sigStopAudioPlay);
    connect(item, &K::sigControllerChanged, this, &S::sigControllerChanged);
    connect(item, &K::sigSwitchToDefaultProfile, this, &S::sigSwitchToDefaultProfile);
    connect(item, &K::sigSwitchToPreviousProfile, this, &S::sigSwitchToPreviousProfile);
    connect(item, &K::sigSwitchToNextProfile, this, &S::sigSwitchToNextProfile);
    connect(item, &K::sigNextPage, this, &S::sigNextPage);
    connect(item, &K::sigPreviousPage, this, &S::sigPreviousPage);
    connect(item, &K::sigGotoPage, this, &S::sigGotoPage);
    // sigSwitchProfile has two overloads, one with an extra int, so each is named by its full
    // signature.
    connect(item, qOverload<const QString &, const QString &, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, QString>(&S::sigSwitchProfile));
    connect(item, qOverload<const QString &, const QString &, int, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, int, QString>(&S::sigSwitchProfile));
    connect(item, &K::sigUpdateActionProgressDisplay, this, &S::sigUpdateActionProgressDisplay);
    // The items these requests come from are deleted later, never while they emit.
    connect(item, &K::doubleClickedFolderTouchbarAction, this, &S::openTouchbarSecondaryMenu);
    connect(item, &K::doubleClickedReturnTouchbarAction, this, &S::exitTouchbarSecondaryMenu);
    connect(item, &K::sigTouchbarEnterGatheringEvent, this, &S::openTouchbarGathering);
}

// The item is not added to labels here; that is left to the caller.
void OVActionTouchBarWidget::addTouchBarLabel(OVActionCanvasLabel *item)
{
    wireItem(item);
    saveTouchbarData();
}

// Null entries are left out, so an index in the result may differ from the index in labels.
QList<OVActionCanvasLabel *> OVActionTouchBarWidget::getListLable() const
{
    QList<OVActionCanvasLabel *> items;
    items.reserve(labels.size());
    for (OVActionCanvasLabel *item : labels) {
        if (item)
            items.append(item);
    }
    return items;
}

void OVActionTouchBarWidget::setSerialNumber(const QString &serial)
{
    // Kept in the strip as well, since the loop reaches only the items in the list at this moment.
    serialNumber = serial;
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (item)
            item->getThisSerialNumber() = serial;
    }
}

void OVActionTouchBarWidget::setDeviceUUID(QString uuid) { deviceUUID = std::move(uuid); }

void OVActionTouchBarWidget::setStorageKey(const QString &key)
{
    // An empty key is ignored and the previous one stays in force.
    if (!key.isEmpty())
        storageKeyName = key;
}

QString OVActionTouchBarWidget::storageKey() const { return storageKeyName; }

void OVActionTouchBarWidget::setCurrentMainProfileName(QString name)
{
    // A scroll offset still to be written belongs to the profile shown so far.
    flushPendingSave();
    currentMainProfileName = std::move(name);
    // Setting the main profile also makes it the current one.
    currentProfileName = currentMainProfileName;
}

void OVActionTouchBarWidget::setCurrentMainProfilePath(QString path)
{
    // This setter may be called without the one for the name, so it flushes for itself, before the
    // path changes.
    flushPendingSave();
    currentMainProfilePath = std::move(path);
    currentProfilePath = currentMainProfilePath;
}

QString OVActionTouchBarWidget::getCurrentMainProfilePath() const { return currentMainProfilePath; }

void OVActionTouchBarWidget::setHalfStepScroll(bool on) { halfStepScroll = on; }

int OVActionTouchBarWidget::getWidgetCurrX() const { return widgetCurrX; }

bool OVActionTouchBarWidget::isSecondaryMenuOpen() const { return secondaryMenuOpen; }

bool OVActionTouchBarWidget::isGatheringOpen() const { return gatheringOpen; }

// Also forgets the pressed item, which would otherwise point to an item about to be deleted.
void OVActionTouchBarWidget::dropItems()
{
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (!item)
            continue;
        item->willDisappear();
        item->hide();
        item->removeEventFilter(this);
        // Deletion waits for the event loop, as the call may come from a signal this item is still
        // emitting.
        item->deleteLater();
    }
    labels.clear();
    pressedItem = nullptr;
    pressedIndex = -1;
}

void OVActionTouchBarWidget::endModes()
{
    secondaryMenuOpen = false;
    if (gatheringOpen) {
        gatheringOpen = false;
        // An open gathering has a scroll offset of its own; leaving it brings back the one saved
        // before.
        widgetCurrX = savedWidgetCurrX;
    }
    if (returnItem) {
        // Taken out of the list first, so that later loops over labels do not meet an item
        // awaiting deletion.
        labels.removeAll(returnItem.data());
        returnItem->hide();
        returnItem->deleteLater();
    }
    // The object outlives deleteLater() until the event loop runs, so the pointer has to be reset
    // by hand.
    returnItem = nullptr;
    gatheringItem = nullptr;
}

// Everything is read from the item at the time of the call, so changes to its settings or state
// have to be made before it.
void OVActionTouchBarWidget::sendSettingsToPlugin(OVActionCanvasLabel *item)
{
    OVPluginServer::instance()->didReceiveSettings(
        QString(), item->getActionUUID(), item->getContext(), item->getCurrentDeviceUUID(), item->getSettings(-2),
        item->getColumn(), item->getRow(), item->getState(-2), item->isInMultiAction(), item->getController(),
        item->getThisSerialNumber());
}
