/*
 * Keeps three views of the pages in step while they are edited: the buttons in the layout row, the
 * position lists in memory and the "Pages" array stored with the main profile. positionIds follows
 * the bar order, while pageButtons may be shorter because a page can be without a button. Delete,
 * paste, swaps and finished drags change the lists first and then call renumberButtons, which
 * rebuilds the numbers from them. The menu's copy, paste and delete act on menuButton, not on the
 * page shown.
 */
#include "ovpages.h"

#include "draggablebutton.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "pageprompts.h"
#include "utilities.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMimeData>
#include <QMouseEvent>

// Editing the pages: add, delete, copy, paste, and reordering by drag or by swapA_B.

namespace {
// Marks a clipboard object as a copied page; copyPage writes it and pastePage accepts nothing
// without it.
const QString clipboardName = QStringLiteral("ovCopyPage");
const QString boxLabelRule = QStringLiteral("QMessageBox QLabel { color: white; }");
}

// Numbers start at 1 here while the lists start at 0. The ids are counted over positionIds, not
// over the buttons, so a page without a button has a position too: with 2 buttons and 4 ids, the
// fourth id maps to 4. Clearing first drops the position of a deleted id.
void OVPages::renumberButtons()
{
    pagePositions.clear();
    for (int i = 0; i < pageButtons.size(); ++i) {
        pageButtons.at(i)->setProperty("index", i + 1);
        pageButtons.at(i)->setText(QString::number(i + 1));
    }
    for (int i = 0; i < positionIds.size(); ++i)
        pagePositions.insert(positionIds.at(i), i + 1);
}

void OVPages::openPageMenu()
{
    if (keyBoardProfile)
        return;
    // This blocks until the menu closes; nothing runs unless the action returned is one of the
    // three.
    QAction *chosen = prompts->execMenu(pageMenu, QCursor::pos());
    if (chosen == copyAction)
        copyPage();
    else if (chosen == pasteAction)
        pastePage();
    else if (chosen == deleteAction)
        deletePage();
}

void OVPages::addPage()
{
    if (pageCount >= maximumPages) {
        prompts->critical(this, translation("AddFailed", "添加失败"), translation("AddFailedTip", "当前只能添加10页"));
        return;
    }
    ++pageCount;
    // The new position starts with an empty id, so positionIds grows together with pageCount.
    positionIds.append(QString());
    // Below the limit every button is made: the new one goes at the end of the row.
    makeButtons(pageCount);
    // Taken right after the buttons are made, while the new one is still the last;
    // addPageAfterCurrent later clicks it through lastAddedPageButton.
    DraggableButton *button = pageButtons.last();
    initPageWidget(QJsonObject(), true);
    lastAddedPageButton = button;
    // "+" stays where it was clicked, after the new page.
    keepInView(pageCount + 1);
}

void OVPages::deletePage()
{
    QJsonObject pages = getPages();
    QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
    // The last page cannot be deleted, so the list still has a first entry when a new current page
    // is picked below.
    if (list.size() <= 1) {
        setStyleSheet(styleSheet() + boxLabelRule);
        prompts->critical(this, translation("DeleteFailed", "删除失败"), translation("DeleteFailedTip", "至少保留一个"));
        return;
    }
    DraggableButton *button = menuButton.data();
    if (!button || !pageButtons.contains(button))
        return;
    // The button names its page: a list changed since the bar was bound cannot redirect the delete.
    const QString id = pageIdOf(button);
    // The profile is kept when the id is empty or names the main profile itself; the button and
    // the list entry go all the same.
    if (!id.isEmpty() && id != currentMainProfileName)
        OVProfileManager::instance()->deletePageProfile(id, currentMainProfileName);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toString() == id) {
            list.removeAt(i);
            break;
        }
    }
    pages.insert(QLatin1String("Pages"), list);
    // The index has to be read before the button leaves pageButtons, or indexOf would give -1.
    positionIds.removeAt(pageButtons.indexOf(button));
    pageButtons.removeOne(button);
    pageIds.remove(button);
    buttonRow->removeWidget(button);
    // Deleted only after the lists, the id table and the row have let go of it, so none of them
    // keeps a dangling pointer.
    delete button;
    // Deleting the shown page moves to the first one left: with A, B, C and B shown, the list
    // becomes A, C and A is current.
    if (id == currentPageId) {
        currentPageId = list.first().toString();
        pages.insert(QLatin1String("Current"), currentPageId);
    } else if (pages.value(QLatin1String("Current")).toString() == id) {
        // A pasted page is stored as current without being shown; deleted, the shown page is current.
        pages.insert(QLatin1String("Current"), currentPageId);
    }
    renumberButtons();
    // Read after renumberButtons, since the positions from before the delete would be one too high
    // for pages behind it.
    currentPageIndex = pagePositions.value(currentPageId);
    currentPageNumber = currentPageIndex;
    --pageCount;
    // The next page without a button takes the place the deleted one leaves on screen.
    makeButtons(buttonsOnScreen());
    updatePages(pages);
    changedCurrentPageButtonStyle();
    keepInView(currentPosition());
    emit sigPageChanged(currentPageId);
}

void OVPages::copyPage()
{
    auto *item = new QMimeData;
    item->setObjectName(clipboardName);
    // The paste compares this with its own device, so a page can only be pasted on the device it
    // was copied from.
    item->setProperty("deviceUUID", currentDeviceUUID);
    if (!menuButton) {
        // Not yet handed to the clipboard, the object still belongs to this method; after
        // setMimeData the clipboard owns it. The clipboard's former content also survives this
        // exit.
        delete item;
        return;
    }
    const QString id = pageIdOf(menuButton.data());
    copiedPagePath = QDir::toNativeSeparators(pageFolder(id));
    copiedActions = OVProfileManager::instance()
                        ->getProfileData(id, copiedPagePath)
                        .manifest.object()
                        .value(QLatin1String("Actions"))
                        .toObject();
    item->setProperty("actionsObject", copiedActions);
    // The paste takes the pictures from the page copied, whichever bar pastes it.
    item->setProperty("pagePath", copiedPagePath);
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(item);
}

void OVPages::pastePage()
{
    const QMimeData *item = QApplication::clipboard()->mimeData();
    if (!item || item->objectName() != clipboardName
        || item->property("deviceUUID").toString() != currentDeviceUUID)
        return;
    copiedActions = item->property("actionsObject").toJsonObject();
    const QString sourcePath = item->property("pagePath").toString();
    if (pageCount >= maximumPages) {
        setStyleSheet(styleSheet() + boxLabelRule);
        prompts->critical(this, translation("AddFailed", "添加失败"), translation("AddFailedTip", "当前只能添加10页"));
        return;
    }
    if (!menuButton || !pageButtons.contains(menuButton.data()))
        return;
    // The index counts from 1, so it is also the list place just behind the menu's button. With
    // the menu on page 2, d is 2: the copy enters the lists at 2 and the row at 3, and becomes
    // page 3.
    const int d = menuButton->property("index").toInt();
    QJsonObject pages = getPages();
    QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
    currentPageId = pages.value(QLatin1String("Current")).toString();
    const ProfileData page =
        OVProfileManager::instance()->copyPageProfile(currentDeviceUUID, currentMainProfileName, copiedActions);
    // An empty name ends the paste before the buttons, the id list and the stored list are
    // touched.
    if (page.profileName.isEmpty())
        return;
    DraggableButton *button = makePageButton();
    ++pageCount;
    setPageId(button, page.profileName);
    pageButtons.insert(d, button);
    positionIds.insert(d, page.profileName);
    buttonRow->insertWidget(d + 1, button);
    // The stored list may be shorter than the bar; the bound then appends instead of inserting
    // past the end.
    list.insert(qMin<qsizetype>(d, list.size()), page.profileName);
    pages.insert(QLatin1String("Pages"), list);
    if (!sourcePath.isEmpty())
        Utilities::copyDirectoryFiles(QDir::toNativeSeparators(sourcePath + "/Images"),
                                      QDir::toNativeSeparators(page.profilePath + "/Images"), true);
    currentPageIndex = d;
    pages.insert(QLatin1String("Current"), page.profileName);
    renumberButtons();
    updatePages(pages);
}

// Exchanges two buttons in the row, in both lists and in the stored pages. The row has one item
// ahead of the first button, so row place 3 is list place 2. Returns false, with nothing changed,
// when either is not in the row or both are the same. Renumbering is left to the caller.
bool OVPages::exchangeButtons(DraggableButton *first, DraggableButton *second)
{
    const int ra = buttonRow->indexOf(first);
    const int rb = buttonRow->indexOf(second);
    if (ra < 0 || rb < 0 || ra == rb)
        return false;
    QWidget *low = ra < rb ? first : second;
    QWidget *high = ra < rb ? second : first;
    buttonRow->removeWidget(high);
    buttonRow->removeWidget(low);
    // The lower place is filled first: for places 2 and 5, inserting at 5 first would let the
    // insert at 2 push that button on to 6.
    buttonRow->insertWidget(qMin(ra, rb), high);
    buttonRow->insertWidget(qMax(ra, rb), low);
    pageButtons.swapItemsAt(ra - 1, rb - 1);
    positionIds.swapItemsAt(ra - 1, rb - 1);
    storeExchange(ra - 1, rb - 1);
    return true;
}

void OVPages::storeExchange(int a, int b)
{
    QJsonObject pages = getPages();
    QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
    // A position beyond the stored list leaves the stored pages unwritten.
    if (a < list.size() && b < list.size()) {
        const QJsonValue held = list.at(a);
        list[a] = list.at(b);
        list[b] = held;
        pages.insert(QLatin1String("Pages"), list);
        OVProfileManager::saveProfilePages(pages, currentMainProfileName, currentMainProfilePath);
    }
}

// Positions count from 0, and one outside the pages or equal to the other is ignored.
void OVPages::swapA_B(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= pageCount || b >= pageCount)
        return;
    if (a < pageButtons.size() && b < pageButtons.size()) {
        if (!exchangeButtons(pageButtons.at(a), pageButtons.at(b)))
            return;
    } else {
        // A page without a button: the positions exchange their pages, and the binding below gives the
        // made button its new page.
        positionIds.swapItemsAt(a, b);
        storeExchange(a, b);
    }
    renumberButtons();
    initPageWidget(QJsonObject(), false);
    buttonRow->update();
}

bool OVPages::eventFilter(QObject *watched, QEvent *event)
{
    // Only a drag concerns the bar: the other events of its buttons pass before the button is looked for.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *dragged = qobject_cast<DraggableButton *>(watched);
    if (!dragged || !pageButtons.contains(dragged))
        return QWidget::eventFilter(watched, event);
    // Handles a move with the left button held. The exchange is stored at once, while the numbers
    // wait for the release.
    if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        if (keyBoardProfile || OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI"))
            return true;
        const QRect draggedRect(dragged->mapToGlobal(QPoint(0, 0)), dragged->size());
        for (DraggableButton *other : std::as_const(pageButtons)) {
            if (other == dragged)
                continue;
            const QRect otherRect(other->mapToGlobal(QPoint(0, 0)), other->size());
            // Less than half of the other button covered is no exchange: a 40 wide button needs an
            // overlap of 20. Rectangles that do not meet have width 0.
            if (otherRect.intersected(draggedRect).width() < other->width() / 2)
                continue;
            if (exchangeButtons(other, dragged))
                dragMoved = true;
            // The exchange reorders the list this loop walks, so the loop must end here.
            break;
        }
        return false;
    }
    // A release without an exchange is a plain click and skips the renumbering. Returning false
    // below still lets the button handle its own release.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (dragMoved) {
            renumberButtons();
            initPageWidget(QJsonObject(), true);
            dragMoved = false;
            event->accept();
        }
        buttonRow->update();
    }
    return false;
}

bool OVPages::addPageAfterCurrent()
{
    if (!newPageButton)
        return false;
    // Both are read before the clicks, which can change them; the count then tells whether a page
    // was really added.
    const int count = pageCount;
    const int current = currentPageNumber;
    newPageButton->click();
    if (pageCount <= count || !lastAddedPageButton)
        return false;
    lastAddedPageButton->click();
    // Walks the new page forward one place at a time, so the others keep their order. With 5 pages
    // now and page 2 current, it swaps 4 with 3, then 3 with 2, and the new page ends as page 3.
    // If the last page was current, no swap is needed.
    for (int i = pageCount - 2; i >= current; --i)
        swapA_B(i + 1, i);
    return true;
}
