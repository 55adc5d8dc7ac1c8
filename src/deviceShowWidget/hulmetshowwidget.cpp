/*
 * Keeps four card widgets and two strips for its whole life and turns scene changes into showing
 * or hiding them. A container change, whether from the right-click menu, a card's remove request
 * or a caller, alters the widgets and the counters m_cardCount and m_touchBarCount, then runs
 * rebuildDisplay and last saveCardList. rebuildDisplay works from those counters and the cards'
 * isActive(), so both must be right before it runs; it also starts the frame timer when there is
 * something to send. The profile name and path have to be set before updateData loads a scene, and
 * while either is empty saveCardList writes nothing.
 */
#include "hulmetshowwidget.h"

#include "hulmetcardwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "showwidgettext.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

// The editor itself: its widgets, the surface's layout, the containers and the right-click menu.
// The menus and hints are fixed texts of this model's editor, not translated.

namespace {
// Times imageScale this is the size of the device picture: 640 x 3 = 1920 and 154 x 3 = 462.
constexpr int surfaceWidth = 640;
constexpr int surfaceHeight = 154;
constexpr int stripHeight = 60;
constexpr int stripReserved = 18;
constexpr int stripMaximumRange = 2250;
// The strips take the surface's width less the cards'.
constexpr int stripsAlone = 620;

// The row number is the InformationCardType that the menu entry adds, so the rows must stay in the
// order of that enum.
const char *const cardMenuTexts[][2] = {{"HulmetFourGridCard", "四宫格卡片"}, {"HulmetSingleImageCard", "单图卡片"},
                                        {"HulmetTwoColumnCard", "双竖条卡片"}, {"HulmetTwoRowCard", "双横条卡片"}};
}

HulmetShowWidget::HulmetShowWidget(OVDevice *device, const QString &modelIdentifier, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
    , m_modelIdentifier(modelIdentifier)
    , m_serialNumber(device ? device->getSerialNumber() : QString())
{
    setObjectName(QStringLiteral("hulmetShowWidget"));
    // The surface plus the outer margin of 20 on each side: 640 + 40 and 154 + 40.
    setFixedSize(680, 194);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The widgets must exist before the two calls below, which write to the labels and strips and
    // lay them out. With both counters still 0, rebuildDisplay shows the hint and leaves the timer
    // stopped.
    createUi();
    setSerialNumber(m_serialNumber);
    rebuildDisplay();
    // A coarse timer may be off by 5 percent, 2 ms at this period. The timer is only set up here;
    // updateFrameTimer starts it once a container exists.
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(framePeriodMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &HulmetShowWidget::refreshDeviceFrame);
}

HulmetShowWidget::~HulmetShowWidget()
{
    m_frameTimer.stop();
}

// Null once the device object is deleted, because m_device is a QPointer; sendFrame checks this on
// every frame.
OVDevice *HulmetShowWidget::liveDevice() const
{
    return m_device.data();
}

void HulmetShowWidget::createUi()
{
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setContentsMargins(20, 20, 20, 20);
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("hulmetDeviceSurface"));
    m_surface->setFixedSize(surfaceWidth, surfaceHeight);
    m_surface->setAttribute(Qt::WA_StyledBackground);
    m_surface->setStyleSheet(
        QStringLiteral("QWidget#hulmetDeviceSurface{background:#000;border:4px solid #000;border-radius:12px;}"));
    m_surfaceLayout = new QHBoxLayout(m_surface);
    // cardOrigin and stripOrigin in hulmetshowwidgetimage.cpp repeat these margins and the
    // spacings below as plain numbers. A change here needs the same change there, or the device
    // picture no longer matches the editor.
    m_surfaceLayout->setContentsMargins(10, 7, 10, 7);
    m_surfaceLayout->setSpacing(8);

    m_hint = new QLabel(showWidgetText("HulmetLayoutHint", "右键设置场景布局"), m_surface);
    m_hint->setAlignment(Qt::AlignCenter);
    // A right click on the hint goes to the surface beneath it and from there up to
    // contextMenuEvent.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setStyleSheet(QStringLiteral("QLabel{color:#8d8d8d;background:#151515;border:1px dashed #555;"
                                         "border-radius:8px;padding:12px 24px;font-size:12px;}"));

    m_cardArea = new QWidget(m_surface);
    m_cardLayout = new QHBoxLayout(m_cardArea);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(10);
    m_cardLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // All slots are created once and reused; adding or removing a card only switches a slot on or
    // off, so signal connections to its labels can be made a single time.
    for (int slot = 0; slot < cardSlots; ++slot) {
        auto *card = new HulmetCardWidget(liveDevice(), slot, m_cardArea);
        card->setImageScale(imageScale);
        card->setRemoveRequest([this](int index) { removeCardContainer(index); });
        // This also runs for changes made while a scene is being loaded, if the card reports them;
        // saveCardList then returns early because of m_loading.
        card->setChangeCallback([this] { saveCardList(); });
        m_cards.append(card);
    }

    m_stripArea = new QWidget(m_surface);
    m_stripLayout = new QVBoxLayout(m_stripArea);
    // The column fills the surface's height inside its margins exactly: 4 + 60 + 16 + 60 = 140 =
    // 154 - 2 x 7. A taller strip or wider spacing would no longer fit.
    m_stripLayout->setContentsMargins(0, 4, 0, 0);
    m_stripLayout->setSpacing(16);
    m_firstStrip = new OVActionTouchBarWidget(liveDevice(), m_stripArea);
    // The two storage keys are the entry names that dropTouchBarContents removes and loadCardList
    // looks for, so they must be changed together.
    m_firstStrip->setStorageKey(QStringLiteral("touchbar"));
    m_firstStrip->setToolTip(showWidgetText("HulmetPluginStripZone", "热区B · Touch Bar 插件显示"));
    m_secondStrip = new OVActionTouchBarWidget(liveDevice(), m_stripArea);
    m_secondStrip->setStorageKey(QStringLiteral("touchbar2"));
    m_secondStrip->setToolTip(showWidgetText("HulmetKeyStripZone", "热区C · Touch Bar 按键"));
    for (OVActionTouchBarWidget *strip : {m_firstStrip, m_secondStrip}) {
        strip->setDeviceUUID(m_modelIdentifier);
        strip->setSerialNumber(m_serialNumber);
        strip->setFixedHeight(stripHeight);
        strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        strip->setStyleSheet(QStringLiteral("OVActionTouchBarWidget{background:#111;border:3px solid #fff;border-radius:10px;}"));
        m_stripLayout->addWidget(strip);
    }
    m_outerLayout->addWidget(m_surface, 0, Qt::AlignCenter);
}

// Inactive slots get the serial number as well, so a card added later already carries it.
void HulmetShowWidget::setSerialNumber(const QString &serial)
{
    m_serialNumber = serial;
    for (OVActionCanvasLabel *label : allCardLabelsForSignalConnection())
        label->getThisSerialNumber() = serial;
    for (OVActionTouchBarWidget *strip : touchBarWidgets())
        strip->setSerialNumber(serial);
}

// Hands the name on without loading anything; the scene changes only when updateData is called.
void HulmetShowWidget::setCurrentMainProfileName(const QString &name)
{
    m_mainProfileName = name;
    for (OVActionTouchBarWidget *strip : touchBarWidgets())
        strip->setCurrentMainProfileName(name);
    for (OVActionCanvasLabel *label : allCardLabelsForSignalConnection()) {
        label->setCurrentProfileName(name);
        label->setCurrentMainProfileName(name);
    }
}

void HulmetShowWidget::setCurrentMainProfilePath(const QString &path)
{
    m_mainProfilePath = path;
    for (OVActionTouchBarWidget *strip : touchBarWidgets())
        strip->setCurrentMainProfilePath(path);
    for (OVActionCanvasLabel *label : allCardLabelsForSignalConnection()) {
        label->setCurrentProfilePath(path);
        label->setCurrentMainProfilePath(path);
    }
}

QString HulmetShowWidget::getCurrentMainProfilePath() const { return m_mainProfilePath; }

void HulmetShowWidget::giveProfileNames(OVActionCanvasLabel *label) const
{
    label->setCurrentProfileName(m_mainProfileName);
    label->setCurrentProfilePath(m_mainProfilePath);
    label->setCurrentMainProfileName(m_mainProfileName);
    label->setCurrentMainProfilePath(m_mainProfilePath);
}

// The card list goes first because loadCardList also decides whether the strips are present and
// lays the surface out; the strips then read their own items.
void HulmetShowWidget::updateData()
{
    loadCardList();
    for (OVActionTouchBarWidget *strip : touchBarWidgets())
        strip->updateData();
    update();
}

QList<OVActionCanvasLabel *> HulmetShowWidget::getListLable() const
{
    QList<OVActionCanvasLabel *> labels;
    for (HulmetCardWidget *card : m_cards) {
        if (card->isActive())
            labels += card->typeLabels();
    }
    // Hidden strips may still exist as widgets, so their items are left out by the counter and not
    // by a null check.
    if (m_touchBarCount != 0) {
        for (OVActionTouchBarWidget *strip : touchBarWidgets())
            labels += strip->getListLable();
    }
    return labels;
}

QList<OVActionTouchBarWidget *> HulmetShowWidget::touchBarWidgets() const
{
    QList<OVActionTouchBarWidget *> strips;
    for (OVActionTouchBarWidget *strip : {m_firstStrip, m_secondStrip}) {
        if (strip)
            strips.append(strip);
    }
    return strips;
}

// Uses labels() and not typeLabels(), so labels that the card's present type does not use are
// included too.
QList<OVActionCanvasLabel *> HulmetShowWidget::allCardLabelsForSignalConnection() const
{
    QList<OVActionCanvasLabel *> labels;
    for (HulmetCardWidget *card : m_cards)
        labels += card->labels();
    return labels;
}

HulmetCardWidget *HulmetShowWidget::card(int slot) const
{
    return slot >= 0 && slot < m_cards.size() ? m_cards.at(slot) : nullptr;
}

int HulmetShowWidget::cardCount() const { return m_cardCount; }
int HulmetShowWidget::touchBarCount() const { return m_touchBarCount; }
HulmetShowWidget::DisplayScheme HulmetShowWidget::displayScheme() const { return m_scheme; }

// A value outside the enum is limited to the nearest title, so the table is never read past its
// end.
QString HulmetShowWidget::schemeTitle(DisplayScheme scheme)
{
    static const char *const titles[] = {"方案一：Touch Bar 模式", "方案二：单卡片 + Touch Bar (3/4)",
                                         "方案三：双卡片 + Touch Bar (1/2)", "方案四：四卡片模式"};
    return QString::fromUtf8(titles[qBound(0, int(scheme), 3)]);
}

// A slot outside the range gives FourGridCard too, so the result alone does not tell whether the
// slot exists or is active.
HulmetShowWidget::InformationCardType HulmetShowWidget::cardType(int slot) const
{
    const HulmetCardWidget *found = card(slot);
    return found ? found->type() : FourGridCard;
}

// Called by saveCardList before it writes. Cards without strips count as FourCards whatever their
// number, so one card alone gives that scheme. An empty scene matches no branch and keeps the last
// scheme.
void HulmetShowWidget::recomputeScheme()
{
    if (m_cardCount > 0 && m_touchBarCount > 0) {
        if (m_cardCount == 1)
            m_scheme = SingleCardTouchBar;
        else if (m_cardCount == 2)
            m_scheme = DoubleCardTouchBar;
    } else if (m_cardCount > 0) {
        m_scheme = FourCards;
    } else if (m_touchBarCount > 0) {
        m_scheme = TouchBarOnly;
    }
}

void HulmetShowWidget::rebuildDisplay()
{
    // Deleting a layout item frees only the item; the widget stays a child of its parent and is
    // added again below if it is needed.
    while (QLayoutItem *item = m_surfaceLayout->takeAt(0))
        delete item;
    while (QLayoutItem *item = m_cardLayout->takeAt(0))
        delete item;
    for (HulmetCardWidget *card : std::as_const(m_cards))
        card->hide();
    for (QWidget *widget : {static_cast<QWidget *>(m_firstStrip), static_cast<QWidget *>(m_secondStrip),
                            static_cast<QWidget *>(m_hint), m_cardArea, m_stripArea})
        widget->hide();

    if (m_cardCount != 0) {
        for (HulmetCardWidget *card : std::as_const(m_cards)) {
            if (!card->isActive())
                continue;
            m_cardLayout->addWidget(card, 0, Qt::AlignLeft | Qt::AlignVCenter);
            // Must come before the size is asked for: a layout leaves hidden widgets out of its
            // size hint, and the card area would come out too narrow.
            card->show();
        }
        // Makes the size hint fresh, since the strips' width below is worked out from the card
        // area's width.
        m_cardLayout->invalidate();
        m_cardLayout->activate();
        m_cardArea->setFixedSize(m_cardLayout->sizeHint().width(), HulmetCardWidget::side);
        m_cardArea->show();
        m_surfaceLayout->addWidget(m_cardArea, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (m_touchBarCount == 0) {
        if (m_cardCount == 0) {
            m_hint->show();
            m_surfaceLayout->addWidget(m_hint, 0, Qt::AlignCenter);
        }
    } else {
        // With no cards the strips take 640 - 2 x 10 = 620. Otherwise the card area and the
        // spacing of 8 are taken off, and the result is kept from going below 0.
        int width = stripsAlone;
        if (m_cardCount != 0) {
            const int taken = m_cardArea->width() + m_surfaceLayout->spacing();
            width = taken > stripsAlone - 1 ? 0 : stripsAlone - taken;
        }
        m_stripArea->setFixedWidth(width);
        for (OVActionTouchBarWidget *strip : {m_firstStrip, m_secondStrip}) {
            strip->setSize(width, stripHeight, stripReserved);
            strip->setTouchBarImageScale(imageScale);
            // Picture sizes are in device pixels. For strips alone the picture is 620 x 3 = 1860
            // wide and 60 x 3 = 180 high, and the icon range is 1860 - 18 x 3 = 1806.
            const int imageWidth = qRound(width * imageScale);
            strip->setTouchBarImageSize(imageWidth, qRound(stripHeight * imageScale));
            strip->setTouchBarImageVerticalOffset(0);
            strip->setIconRangeWidth(imageWidth - qRound(stripReserved * imageScale));
            strip->setMaximumIconRangeWidth(stripMaximumRange);
            strip->showTouchBarWidget();
        }
        m_firstStrip->show();
        if (m_touchBarCount > 1)
            m_secondStrip->show();
        m_stripArea->show();
        m_surfaceLayout->addWidget(m_stripArea, 1);
    }
    m_surfaceLayout->invalidate();
    m_surfaceLayout->activate();
    m_stripLayout->activate();
    updateFrameTimer();
}

bool HulmetShowWidget::addCardContainer(InformationCardType type)
{
    // Beside strips there is room for two cards, otherwise for all four slots.
    // addTouchBarContainer keeps the same rule from the other side by refusing more than two
    // cards.
    if (m_cardCount >= (m_touchBarCount != 0 ? 2 : cardSlots))
        return false;
    HulmetCardWidget *free = nullptr;
    // The lowest free slot is taken, and cards are shown in slot order. After slot 1 of three
    // cards is removed, the next card therefore appears in the middle, not at the end.
    for (HulmetCardWidget *card : std::as_const(m_cards)) {
        if (!card->isActive()) {
            free = card;
            break;
        }
    }
    if (!free)
        return false;
    free->setCardType(type);
    for (OVActionCanvasLabel *label : free->typeLabels())
        giveProfileNames(label);
    ++m_cardCount;
    rebuildDisplay();
    saveCardList();
    return true;
}

void HulmetShowWidget::removeCardContainer(int slot)
{
    HulmetCardWidget *found = card(slot);
    // An inactive slot is turned away, so a repeated request cannot lower m_cardCount twice.
    if (!found || !found->isActive())
        return;
    found->resetCard(true);
    --m_cardCount;
    rebuildDisplay();
    saveCardList();
}

bool HulmetShowWidget::addTouchBarContainer()
{
    if (m_touchBarCount != 0 || m_cardCount > 2)
        return false;
    // The strips come and go as a pair: the counter is only ever 0 or 2.
    m_touchBarCount = 2;
    for (OVActionTouchBarWidget *strip : touchBarWidgets())
        strip->saveTouchbarData();
    rebuildDisplay();
    saveCardList();
    return true;
}

// Neither lays out nor saves the card list; both callers do that afterwards.
void HulmetShowWidget::dropTouchBarContents()
{
    for (OVActionTouchBarWidget *strip : touchBarWidgets()) {
        for (OVActionCanvasLabel *item : strip->getListLable())
            strip->deleteActionItem(item);
    }
    // loadCardList takes either entry as a sign that the strips exist, so one left behind would
    // bring them back at the next load.
    OVProfileManager *store = OVProfileManager::instance();
    for (const char *key : {"touchbar", "touchbar2"})
        store->onRemoveActionByCoordinates(m_mainProfileName, m_mainProfilePath, QString::fromLatin1(key));
    m_touchBarCount = 0;
}

void HulmetShowWidget::removeTouchBarContainer()
{
    if (m_touchBarCount == 0)
        return;
    dropTouchBarContents();
    rebuildDisplay();
    saveCardList();
}

void HulmetShowWidget::clearSceneLayout()
{
    for (HulmetCardWidget *card : std::as_const(m_cards))
        card->resetCard(true);
    m_cardCount = 0;
    if (m_touchBarCount != 0)
        dropTouchBarContents();
    rebuildDisplay();
    saveCardList();
}

void HulmetShowWidget::setDisplayScheme(DisplayScheme scheme)
{
    if (scheme < TouchBarOnly || scheme > FourCards)
        return;
    // Also resets the counters, so the limits in the add methods below start from an empty scene.
    clearSceneLayout();
    // Each save below works the scheme out again. For DoubleCardTouchBar it passes through
    // FourCards while only cards exist and settles when the strips are added last. Without a
    // profile name or path nothing is worked out, and this value stays.
    m_scheme = scheme;
    switch (scheme) {
    case TouchBarOnly:
        addTouchBarContainer();
        break;
    case SingleCardTouchBar:
        addCardContainer(FourGridCard);
        addTouchBarContainer();
        break;
    case DoubleCardTouchBar:
        addCardContainer(FourGridCard);
        addCardContainer(ImageCard);
        addTouchBarContainer();
        break;
    case FourCards:
        for (InformationCardType type : {FourGridCard, ImageCard, VerticalDualCard, HorizontalDualCard})
            addCardContainer(type);
        break;
    }
    emit sigDisplaySchemeChanged(scheme);
}

// Changes only the card's look, so the surface is not laid out again. As with the two methods
// below, an inactive slot is accepted, but saveCardList writes active cards only.
void HulmetShowWidget::setCardOpacity(int slot, int opacity)
{
    if (HulmetCardWidget *found = card(slot)) {
        found->setOpacity(opacity);
        found->applyCardStyle();
        saveCardList();
    }
}

void HulmetShowWidget::setCardBorderStyle(int slot, CardBorderStyle style)
{
    if (HulmetCardWidget *found = card(slot)) {
        found->setBorderStyle(style);
        found->applyCardStyle();
        saveCardList();
    }
}

void HulmetShowWidget::setCardBorderWidth(int slot, CardBorderWidth width)
{
    if (HulmetCardWidget *found = card(slot)) {
        found->setBorderWidth(width);
        found->applyCardStyle();
        saveCardList();
    }
}

void HulmetShowWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setStyleSheet(showWidgetMenuStyle());
    QMenu *layout = menu.addMenu(showWidgetText("HulmetSetLayout", "设置布局"));
    QMenu *cards = layout->addMenu(showWidgetText("HulmetAddCard", "添加卡片容器"));
    // The same limits as in the add methods, used here to grey out entries; the methods still
    // check for themselves because other callers reach them too.
    const bool cardRoom = m_cardCount < (m_touchBarCount != 0 ? 2 : cardSlots);
    for (int type = 0; type < 4; ++type) {
        QAction *entry = cards->addAction(showWidgetText(cardMenuTexts[type][0], cardMenuTexts[type][1]));
        entry->setEnabled(cardRoom);
        connect(entry, &QAction::triggered, this, [this, type] { addCardContainer(InformationCardType(type)); });
    }
    QAction *addStrips = layout->addAction(showWidgetText("HulmetAddStrips", "添加 Touch Bar 容器（上下两条）"));
    addStrips->setEnabled(m_touchBarCount == 0 && m_cardCount < 3);
    connect(addStrips, &QAction::triggered, this, [this] { addTouchBarContainer(); });
    QAction *removeStrips = layout->addAction(showWidgetText("HulmetRemoveStrips", "删除 Touch Bar 容器"));
    removeStrips->setEnabled(m_touchBarCount != 0);
    connect(removeStrips, &QAction::triggered, this, &HulmetShowWidget::removeTouchBarContainer);
    layout->addSeparator();
    QAction *clear = layout->addAction(showWidgetText("HulmetClearLayout", "清空场景布局"));
    clear->setEnabled(m_cardCount != 0 || m_touchBarCount != 0);
    connect(clear, &QAction::triggered, this, &HulmetShowWidget::clearSceneLayout);
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(event->globalPos());
}
