/*
 * Turns the main profile's stored "Pages" list and "Current" id into a row of numbered buttons,
 * and writes a new selection back. The bar is filled in two steps: createButtonAndMenus sets
 * pageCount and an empty id per position, then initPageWidget fills in the ids, so it has to come
 * second. positionIds covers the whole page count, while pageButtons holds a leading run of made
 * buttons that grows as the row scrolls or the bar widens. Clicks and navigation meet in
 * choosePage, which restyles, stores and then emits sigPageChanged. Positions count from 1, list
 * elements from 0.
 */
#include "ovpages.h"

#include "draggablebutton.h"
#include "languageutilities.h"
#include "manifestvalues.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "pageprompts.h"
#include "pagerow.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QWheelEvent>
#include <QStyleOption>
#include <QVBoxLayout>

// The bar, its buttons, binding to the stored pages object, selection and navigation.

namespace {
// Page buttons are made hidden for this model, so setCurrentDeviceUUID has to come before
// createButtonAndMenus.
const QString dialPodModel = QStringLiteral("Qeltra-Orbelk-Dialpod");
// In pixels. With the row's spacing of 10 it gives a step of 42 from one button to the next, the
// base of the room, scroll and view calculations below.
constexpr int buttonSide = 32;
// The scroll bar under the buttons, in the bar's bottom margin.
constexpr int scrollerHeight = 6;
const QString scrollerSheet = QStringLiteral(
    "QScrollBar:horizontal { height: 6px; background: rgb(45, 45, 45); border: none; margin: 0px; }"
    "QScrollBar::handle:horizontal { background: rgb(100, 100, 100); border-radius: 3px; min-width: 40px; }"
    "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0px; }"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }");
const QString releaseSheet = QStringLiteral(
    "QPushButton {  color: rgb(150, 150, 150); background-color: rgb(50, 50, 50); border: 2px solid rgb(71, 71, "
    "71); border-radius: 10px;}QPushButton:hover { background-color: rgb(60, 60, 60); }QPushButton:focus { "
    "outline: none; }");
const QString clickSheet = QStringLiteral(
    "QPushButton {  color: rgb(45, 45, 45); background-color: rgb(200, 200, 200); border: 2px solid rgb(71, 71, "
    "71); border-radius: 10px; }QPushButton:focus { outline: none; }");
const QString newPageSheet = QStringLiteral(
    "QPushButton {    border: 2px groove gray;    border-radius: 10px;    padding: 2px 4px;    font-size: 26px;    "
    "font-weight: bold;}QPushButton:pressed {    border: 2px;    border-radius: 10px;    padding: 2px 4px;}");
}

OVPages::OVPages(QWidget *parent)
    : QWidget(parent)
    , prompts(std::make_shared<PagePrompts>())
{
    auto *pageRow = new PageRow;
    // followRow uses scroller without a check, so no layout of the row may run before the scroll
    // bar is made further down.
    pageRow->setLaidOut([this] { followRow(); });
    buttonRow = pageRow;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    outerLayout = new QVBoxLayout(this);
    // The 8 pixels at the bottom hold the 6 pixel scroll bar, which is not in the layout:
    // resizeEvent places it.
    outerLayout->setContentsMargins(0, 0, 0, 8);
    outerLayout->addLayout(buttonRow);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(45, 45, 45); }") + releaseSheet);

    copyAction = new QAction(translation("PageCopy", "复制页面"), this);
    pasteAction = new QAction(translation("PagePaste", "粘贴页面"), this);
    deleteAction = new QAction(translation("PageDelete", "删除页面"), this);
    pageMenu = new QMenu(this);
    QFile sheet(QStringLiteral(":/qss/QMenu.qss"));
    // When the sheet cannot be opened the menu keeps the look it inherits from the bar.
    if (sheet.open(QIODevice::ReadOnly))
        pageMenu->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    pageMenu->addAction(copyAction);
    pageMenu->addAction(pasteAction);
    pageMenu->addSeparator();
    pageMenu->addAction(deleteAction);
    scroller = new QScrollBar(Qt::Horizontal, this);
    scroller->setStyleSheet(scrollerSheet);
    // (32 + 10) / 3 is 14 pixels, so a wheel notch of three steps, Qt's default, moves the row by
    // one button. The spacing must be set before this line.
    scroller->setSingleStep((buttonSide + buttonRow->spacing()) / 3);
    scroller->hide();
    connect(scroller, &QScrollBar::valueChanged, this, [this](int value) {
        // The offset goes first: makeShownButtons works out from it which buttons are now in view.
        row()->setOffset(value);
        makeShownButtons();
    });
    setMinimumWidth(240);
}

OVPages::~OVPages() = default;

QString OVPages::translation(const QString &key, const char *defaultText) const
{
    return LanguageUtilities::instance()->getTranslation(key, QString::fromUtf8(defaultText));
}

QStringList OVPages::validPageIds(const QJsonObject &pages)
{
    QStringList ids;
    for (const QJsonValue &entry : pages.value(QLatin1String("Pages")).toArray()) {
        // Only one profile folder name: anything else would point outside "<main>/profiles".
        if (ProfilePaths::isProfileFolderName(entry.toString()))
            ids.append(entry.toString());
    }
    return ids;
}

void OVPages::clearPageLayout()
{
    // The row is emptied from its end first, then the buttons go in the order they were made: taken
    // from the front one by one, each removal would walk the items and children left behind it.
    QList<QLayoutItem *> items;
    // takeAt hands each item over to the caller, so the items must be deleted here. The spacers
    // among them have no widget, and deleting null does nothing.
    items.reserve(buttonRow->count());
    for (int i = buttonRow->count() - 1; i >= 0; --i)
        items.append(buttonRow->takeAt(i));
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        delete (*item)->widget();
        delete *item;
    }
    // The buttons and the spacer are gone by now, so whatever points at them is reset. pageCount
    // keeps its old value until createButtonAndMenus sets it.
    pageButtons.clear();
    pageIds.clear();
    positionIds.clear();
    clickStyled.clear();
    unmadeRoom = nullptr;
    newPageButton = nullptr;
    lastAddedPageButton = nullptr;
}

void OVPages::rebuildButtons(int n)
{
    // Buttons taken from or added to a shown bar are hidden or shown one at a time, the whole row laid
    // out again for each: the bar is hidden while it changes and shown once with all of them.
    const bool shown = isVisible();
    // A bar that was not visible stays as it is, so a rebuild does not make it appear.
    if (shown)
        hide();
    clearPageLayout();
    createButtonAndMenus(n, true);
    if (shown)
        show();
}

DraggableButton *OVPages::makePageButton()
{
    auto *button = new DraggableButton(this, buttonRow);
    button->setFixedSize(buttonSide, buttonSide);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // The events of each button pass through eventFilter of the bar.
    button->installEventFilter(this);
    // The button is handed over as it is: finding a slot's sender walks every connection of the bar.
    connect(button, &QPushButton::clicked, this, [this, button] { selectPage(button); });
    connect(button, &QWidget::customContextMenuRequested, this, [this, button] {
        // menuButton is set before the menu opens, to record which page it was opened for. It is a
        // QPointer, so it turns null if the button is deleted.
        menuButton = button;
        openPageMenu();
    });
    setReleaseStyle(button);
    return button;
}

void OVPages::makeButtons(int count)
{
    // A button shown in a shown bar lays the bar out at once: the row is laid out once, after all.
    outerLayout->setEnabled(false);
    // Starts after the last made button, so a repeated call with the same count makes nothing.
    // With 10 made, a count of 21 and 15 pages, it makes 11 to 15.
    for (int position = int(pageButtons.size()) + 1; position <= qMin(count, pageCount); ++position) {
        DraggableButton *button = makePageButton();
        button->setText(QString::number(position));
        button->setProperty("index", position);
        // The ids are still empty while createButtonAndMenus runs; initPageWidget sets them later.
        // A button made after that takes its id from here.
        if (!positionIds.at(position - 1).isEmpty())
            setPageId(button, positionIds.at(position - 1));
        pageButtons.append(button);
        // Item 0 of the row is the leading stretch, so position p is also the item index, and the
        // button lands before the spacer and "+".
        buttonRow->insertWidget(position, button);
        // Shown at once: a row shown a button at a time later is laid out as often, each time without
        // the buttons still to come.
        button->setVisible(currentDeviceUUID != dialPodModel);
    }
    outerLayout->setEnabled(true);
    // The spacer has to shrink by the room the new buttons took, or the row would grow wider than
    // its pages. The restyling follows because a new button may belong to the current page.
    updateUnmadeRoom();
    changedCurrentPageButtonStyle();
}

int OVPages::buttonsOnScreen() const
{
    // A row wider than the bar starts at its left edge: the buttons up to the bar's right edge as it is
    // scrolled, one more for the one cut at the edge.
    const int step = buttonSide + buttonRow->spacing();
    // With a step of 42, a bar 800 wide at offset 0 gives 800 / 42 + 2 = 21; one 240 wide gives 7,
    // raised to 10.
    return qMax(int(maximumPages), (row()->offset() + width()) / step + 2);
}

PageRow *OVPages::row() const
{
    // The cast holds because the constructor puts a PageRow in buttonRow; another layout there
    // would make it undefined.
    return static_cast<PageRow *>(buttonRow);
}

void OVPages::followRow()
{
    // Without the blocker, setRange and setValue could emit valueChanged and so set the offset
    // from within the row's own layout.
    const QSignalBlocker blocker(scroller);
    scroller->setRange(0, row()->overflow());
    scroller->setPageStep(qMax(1, width()));
    scroller->setValue(row()->offset());
    scroller->setVisible(row()->overflow() > 0);
    // Buttons are not added to the row while it is laid out.
    if (pageButtons.size() < pageCount && !buttonsQueued) {
        // The flag folds several layouts before the next event loop turn into one call. It is
        // cleared first, so a layout caused by the new buttons can queue another.
        buttonsQueued = true;
        QTimer::singleShot(0, this, [this] {
            buttonsQueued = false;
            makeShownButtons();
        });
    }
}

void OVPages::makeShownButtons()
{
    // Buttons are added and not taken away here: scrolling back or narrowing the bar keeps those
    // already made.
    if (pageButtons.size() < pageCount && buttonsOnScreen() > pageButtons.size())
        makeButtons(buttonsOnScreen());
}

void OVPages::keepInView(int position)
{
    // currentPosition gives 0 when no position holds the current page; there is nothing to scroll
    // to then.
    if (position < 1)
        return;
    // Position 3 starts at 2 * 42 = 84, so the range asked for is 42 to 158: the button with one
    // step on each side.
    const int step = buttonSide + buttonRow->spacing();
    const int left = (position - 1) * step;
    // A neighbour's room is kept on each side, so the next step shows where it goes.
    row()->ensureVisible(left - step, left + buttonSide + step);
}

void OVPages::wheelEvent(QWheelEvent *event)
{
    // Without a visible scroll bar the event takes the default path, which lets a parent widget
    // handle it. Otherwise it is accepted, so the parent does not scroll as well.
    if (!scroller->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(scroller, event);
    event->accept();
}

void OVPages::updateUnmadeRoom()
{
    if (!unmadeRoom)
        return;
    // The row gives a spacer no spacing of its own: the room of each missing button is its side and
    // one spacing.
    const int unmade = pageCount - int(pageButtons.size());
    // 25 pages with 10 made leave 15 * 42 = 630 pixels. A layout does not notice changeSize by
    // itself, hence the invalidate below.
    unmadeRoom->changeSize(unmade * (buttonSide + buttonRow->spacing()), unmade > 0 ? buttonSide : 0,
                           QSizePolicy::Fixed, QSizePolicy::Minimum);
    buttonRow->invalidate();
}

void OVPages::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The scroll bar lies outside the layout, so it has to be moved on each resize.
    scroller->setGeometry(0, height() - scrollerHeight, width(), scrollerHeight);
    keepInView(currentPosition());
    makeShownButtons();
}

void OVPages::setPageId(DraggableButton *button, const QString &id)
{
    // The property and pageIds must change together: styling and selection look the id up in
    // pageIds.
    button->setProperty("PageID", id);
    pageIds.set(button, id);
}

void OVPages::setPositionId(int position, const QString &id)
{
    // The position must lie between 1 and pageCount. The id is kept even when no button exists
    // yet; makeButtons hands it over later.
    positionIds[position - 1] = id;
    if (position <= pageButtons.size())
        setPageId(pageButtons.at(position - 1), id);
}

QString OVPages::pageIdOf(const DraggableButton *button) const
{
    return pageIds.idOf(button);
}

int OVPages::currentPosition() const
{
    // indexOf gives -1 for an unknown id, which becomes 0; a duplicate id yields its first
    // position.
    return int(positionIds.indexOf(currentPageId)) + 1;
}

void OVPages::createButtonAndMenus(int n, bool flag)
{
    Q_UNUSED(flag)
    buttonRow->addStretch();
    // 0 is raised to one page, while a negative n ends as a bar without page buttons.
    if (n == 0)
        n = 1;
    pageCount = qMax(n, 0);
    positionIds = QStringList(pageCount);
    unmadeRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    buttonRow->addItem(unmadeRoom);
    // The row must have been cleared before this: makeButtons continues after the buttons in
    // pageButtons and relies on the item order built here.
    makeButtons(buttonsOnScreen());
    newPageButton = new QPushButton(QStringLiteral("+"), this);
    newPageButton->setFixedSize(buttonSide, buttonSide);
    newPageButton->setToolTip(translation("NewPage", "新增页面"));
    newPageButton->setStyleSheet(newPageSheet);
    connect(newPageButton, &QPushButton::clicked, this, &OVPages::addPage);
    buttonRow->addWidget(newPageButton);
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI")) {
        // The button stays in the row although it is hidden. Being disabled, it also ignores a
        // click() made from code.
        newPageButton->hide();
        newPageButton->setEnabled(false);
    }
    buttonRow->addStretch();
}

void OVPages::appendNewPageProfile(QJsonArray &list, int position)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData page = store->createPageProfile(currentDeviceUUID, currentMainProfileName, QJsonObject());
    if (page.profileName.isEmpty())
        return; // the button keeps no page; the list stays without an empty entry
    // The defaults are written before the id enters the list, so a listed page already has them.
    store->addSibrowProDefaultActionsToProfile(page.profileName, page.profilePath);
    list.append(page.profileName);
    setPositionId(position, page.profileName);
    pagePositions.insert(page.profileName, position);
}

void OVPages::initPageWidget(QJsonObject pages, bool emitSignal)
{
    if (currentDeviceUUID == dialPodModel && newPageButton)
        newPageButton->hide();
    // Reading the pages may also look up or create the main profile, which sets the name used
    // below.
    if (pages.isEmpty())
        pages = getPages();
    const QJsonValue stored = pages.value(QLatin1String("Pages"));
    QJsonArray list = QJsonArray::fromStringList(validPageIds(pages));
    // Maps an id to its position. A duplicate id ends with its last position here, as the later
    // insert replaces the earlier one.
    pagePositions.clear();
    int bound = 0;
    if (list.isEmpty()) {
        // With no usable entry the main profile itself becomes page 1: its name serves as the id,
        // and pageFolder maps that name to the main folder.
        currentPageId = currentMainProfileName;
        list.append(currentPageId);
        if (pageCount > 0) {
            setPositionId(1, currentPageId);
            bound = 1;
        }
        pagePositions.insert(currentPageId, 1);
    } else {
        currentPageId = pages.value(QLatin1String("Current")).toString();
        // With 3 positions and 2 stored ids, two are bound and the loop below creates a page for
        // position 3. Ids beyond pageCount stay in the list but get no position, so a "Current"
        // naming one of them also falls back to the first page.
        bound = int(qMin<qsizetype>(pageCount, list.size()));
        for (int i = 0; i < bound; ++i) {
            setPositionId(i + 1, list.at(i).toString());
            pagePositions.insert(list.at(i).toString(), i + 1);
        }
    }
    for (int i = bound; i < pageCount; ++i)
        appendNewPageProfile(list, i + 1);
    // A "Current" that names no listed page (or a dropped entry) falls back to the first page.
    if (!pagePositions.contains(currentPageId) && !list.isEmpty())
        currentPageId = list.first().toString();
    currentPageIndex = pagePositions.value(currentPageId);
    currentPageNumber = currentPageIndex;
    // The stored list is compared with the repaired one, so the manifest is written when an entry
    // was dropped, added or replaced, or "Current" changed, and not on a plain load.
    const bool changed = stored != QJsonValue(list) || pages.value(QLatin1String("Current")).toString() != currentPageId;
    pages.insert(QLatin1String("Pages"), list);
    pages.insert(QLatin1String("Current"), currentPageId);
    if (changed)
        updatePages(pages);
    changedCurrentPageButtonStyle();
    keepInView(currentPosition());
    // Emitted after the store, so a listener that reads the pages finds the repaired list.
    if (emitSignal)
        emit sigPageChanged(currentPageId);
}

QJsonObject OVPages::getPages()
{
    // The main profile is looked for in three steps: the device's saved configuration, then the
    // first profile listed for its serial number, then a newly created one. Name and path must
    // both be set, otherwise the search goes on.
    if (currentMainProfileName.isEmpty() || currentMainProfilePath.isEmpty())
        Utilities::getDeviceConfig(currentDeviceUUID, currentMainProfileName, currentMainProfilePath,
                                   currentDeviceSerialNumber);
    OVProfileManager *store = OVProfileManager::instance();
    if (currentMainProfileName.isEmpty() || currentMainProfilePath.isEmpty()) {
        const QList<ProfileInformation> own =
            store->getDeviceSerialNumberProfileNameList(currentDeviceUUID, currentDeviceSerialNumber);
        // The first entry counts when its serial number matches or it belongs to the test
        // category; later entries are not looked at.
        if (!own.isEmpty()
            && (own.first().DeviceSerialNumber == currentDeviceSerialNumber
                || own.first().sceneCategory == ManifestValues::testCategory)) {
            currentMainProfileName = own.first().profileName;
            currentMainProfilePath = own.first().profilePath;
        } else {
            const ProfileData created = store->createProfile(currentDeviceUUID, currentDeviceSerialNumber);
            currentMainProfileName = created.profileName;
            currentMainProfilePath = created.profilePath;
        }
        // The result is saved, so the next lookup can find it in the first step.
        Utilities::saveDeviceConfig(currentDeviceUUID, currentMainProfileName, currentMainProfilePath,
                                    currentDeviceSerialNumber, QString());
    }
    return OVProfileManager::getProfilePages(currentMainProfileName, currentMainProfilePath);
}

void OVPages::updatePages(const QJsonObject &pages)
{
    // Called for its side effect: it fills in the main profile's name and path, without which
    // there is no place to save to.
    if (currentMainProfileName.isEmpty() || currentMainProfilePath.isEmpty())
        getPages();
    OVProfileManager::saveProfilePages(pages, currentMainProfileName, currentMainProfilePath);
}

QString OVPages::getPages_FileName()
{
    const QJsonValue list = getPages().value(QLatin1String("Pages"));
    // The page number counts from 1, so 2 reads element 1. The 0 left when no page is selected
    // gives an empty string.
    if (!list.isArray() || currentPageNumber < 1 || currentPageNumber > list.toArray().size())
        return QString();
    return list.toArray().at(currentPageNumber - 1).toString();
}

QString OVPages::getPages_FilePath()
{
    const QString id = getPages_FileName();
    return id.isEmpty() ? QString() : pageFolder(id);
}

QString OVPages::pageFolder(const QString &pageId) const
{
    // The main profile can be a page of its own and then lies in its own folder, not in one below
    // it.
    if (pageId == currentMainProfileName)
        return currentMainProfilePath;
    return ProfilePaths::childFolderPath(currentMainProfilePath, pageId);
}

void OVPages::onPageClicked()
{
    // Called directly, without a sender, this passes null, which selectPage ignores.
    selectPage(qobject_cast<DraggableButton *>(sender()));
}

void OVPages::selectPage(DraggableButton *button)
{
    // Also turns away a button that is no longer part of the bar.
    if (!button || !pageButtons.contains(button))
        return;
    choosePage(pageIdOf(button), button->property("index").toInt());
}

void OVPages::choosePage(const QString &id, int position)
{
    // Choosing the current page again stores and emits nothing.
    if (id == currentPageId)
        return;
    currentPageId = id;
    currentPageIndex = pagePositions.value(id);
    currentPageNumber = currentPageIndex;
    changedCurrentPageButtonStyle();
    keepInView(position);
    // The pages are read afresh and just "Current" is replaced, so a changed list is kept. Saving
    // comes before the signal, so its listeners read the new page.
    QJsonObject pages = getPages();
    pages.insert(QLatin1String("Current"), currentPageId);
    updatePages(pages);
    emit sigPageChanged(currentPageId);
    // While the signal runs the index is the one from pagePositions, which for a duplicate id is
    // its last position; afterwards it is the position that was chosen.
    currentPageIndex = position;
    currentPageNumber = currentPageIndex;
}

void OVPages::stepTo(int position)
{
    // The position must lie between 1 and pageCount; the callers see to that. click() ends in
    // choosePage too, through the button's clicked signal.
    if (position <= pageButtons.size())
        pageButtons.at(position - 1)->click();
    else
        choosePage(positionIds.at(position - 1), position);
}

void OVPages::previousPage()
{
    const int i = currentPosition();
    // Wraps around: with 5 pages, 1 leads to 5. When no position holds the current page, nothing
    // happens.
    if (i > 0)
        stepTo(i == 1 ? pageCount : i - 1);
}

void OVPages::nextPage()
{
    const int i = currentPosition();
    if (i > 0)
        stepTo(i == pageCount ? 1 : i + 1);
}

void OVPages::gotoPage(int n)
{
    if (n >= 1 && n <= pageCount)
        stepTo(n);
}

void OVPages::changedCurrentPageButtonStyle()
{
    // Setting a style sheet polishes and repaints its button: only the buttons whose look changes get
    // one, so a switch costs the same however many pages there are.
    QList<QPointer<DraggableButton>> selected;
    for (DraggableButton *button : pageIds.buttonsOf(currentPageId)) {
        // An entry in pageIds counts only if its button is still in the bar.
        if (pageButtons.contains(button))
            selected.append(button);
    }
    // Buttons in both lists are left alone: a switch from page 3 to page 4 sets two sheets, the
    // released one on 3 and the selected one on 4.
    for (const QPointer<DraggableButton> &button : std::as_const(clickStyled)) {
        if (button && !selected.contains(button))
            setReleaseStyle(button);
    }
    for (const QPointer<DraggableButton> &button : std::as_const(selected)) {
        if (!clickStyled.contains(button))
            setClickStyle(button);
    }
    clickStyled = selected;
}

void OVPages::setClickStyle(QPushButton *button)
{
    if (button)
        button->setStyleSheet(clickSheet);
}

void OVPages::setReleaseStyle(QPushButton *button)
{
    if (button)
        button->setStyleSheet(releaseSheet);
}

bool OVPages::hasIsKeyBoardField(const QString &path, bool *value)
{
    Q_UNUSED(path)
    keyBoardProfile = false;
    const QJsonDocument manifest =
        OVProfileManager::instance()->getProfileData(currentMainProfileName, currentMainProfilePath).manifest;
    if (!manifest.isObject() || !manifest.object().contains(QLatin1String("IsKeyBoard")))
        return false;
    // Left untouched when the field is missing, so the caller's default survives; the return value
    // tells the two cases apart. A field that is not a boolean reads as false.
    if (value)
        *value = manifest.object().value(QLatin1String("IsKeyBoard")).toBool(false);
    keyBoardProfile = true;
    return true;
}

// These setters just store their value. The buttons follow when the bar is rebuilt and bound
// again.
void OVPages::setCurrentDeviceUUID(const QString &model) { currentDeviceUUID = model; }
void OVPages::setCurrentDeviceSerialNumber(const QString &serialNumber) { currentDeviceSerialNumber = serialNumber; }
void OVPages::setCurrentProfileName(const QString &name) { currentProfileName = name; }
QString OVPages::getCurrentProfileName() const { return currentProfileName; }
void OVPages::setCurrentProfilePath(const QString &path) { currentProfilePath = path; }
QString OVPages::getCurrentProfilePath() const { return currentProfilePath; }
// An empty name or path makes the next getPages look the main profile up again.
void OVPages::setCurrentMainProfileName(const QString &name) { currentMainProfileName = name; }
QString OVPages::getCurrentMainProfileName() const { return currentMainProfileName; }
void OVPages::setCurrentMainProfilePath(const QString &path) { currentMainProfilePath = path; }
QString OVPages::getCurrentMainProfilePath() const { return currentMainProfilePath; }
QString OVPages::getCurrentPageId() const { return currentPageId; }
QList<DraggableButton *> OVPages::pageButtonList() const { return pageButtons; }
QMenu *OVPages::getPageMenu() const { return pageMenu; }

void OVPages::setPrompts(std::shared_ptr<PagePrompts> replacement)
{
    // Null is replaced by a new default object, so prompts does not become null here.
    prompts = replacement ? std::move(replacement) : std::make_shared<PagePrompts>();
}

void OVPages::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass has to draw this primitive itself, or the background from its style sheet
    // does not appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
