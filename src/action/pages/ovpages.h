#pragma once

#include "pagebuttonids.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class DraggableButton;
class PagePrompts;
class QAction;
class QHBoxLayout;
class QMenu;
class PageRow;
class QPushButton;
class QScrollBar;
class QSpacerItem;
class QVBoxLayout;

// The page bar under a device view: one numbered button per page of the device's main profile and
// a "+" button; it records the current page in the main profile's manifest and edits the pages
// (add, copy, paste, delete, reorder). It also holds the names of the main profile and of the
// profile the view shows.
// Only the buttons the bar can show are made (at least the first maximumPages): the row keeps the
// room of the others, so it looks and lays out as with every button made, and a step to a page
// without a button selects it as its click would. A row wider than the bar scrolls along it (its
// scroll bar under the buttons, or the wheel), and the current page is kept in view.
class OVPages : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maximumPages = 10;

    explicit OVPages(QWidget *parent);
    ~OVPages() override;

    void clearPageLayout();
    void createButtonAndMenus(int n, bool flag);
    // The bar emptied and given n page buttons (clearPageLayout, then createButtonAndMenus), laid out
    // once.
    void rebuildButtons(int n);
    // Binds the buttons to the stored pages object (an empty pages reads it) and repairs the list.
    void initPageWidget(QJsonObject pages, bool emitSignal);

    // The entries of a pages object's "Pages" that name one page folder, in order.
    static QStringList validPageIds(const QJsonObject &pages);
    QJsonObject getPages();
    void updatePages(const QJsonObject &pages);
    QString getPages_FileName();
    QString getPages_FilePath();

    void previousPage();
    void nextPage();
    void gotoPage(int n);
    // Exchanges the pages at list positions a and b (from 0), stores the order, emits nothing.
    void swapA_B(int a, int b);
    // Adds a page as a click on "+" does, shows it and moves it right after the page that was
    // current; false when no page was added (the bar's limit).
    bool addPageAfterCurrent();
    void changedCurrentPageButtonStyle();
    static void setClickStyle(QPushButton *button);
    static void setReleaseStyle(QPushButton *button);
    bool hasIsKeyBoardField(const QString &path, bool *value);

    void setCurrentDeviceUUID(const QString &model);
    void setCurrentDeviceSerialNumber(const QString &serialNumber);
    void setCurrentProfileName(const QString &name);
    QString getCurrentProfileName() const;
    void setCurrentProfilePath(const QString &path);
    QString getCurrentProfilePath() const;
    void setCurrentMainProfileName(const QString &name);
    QString getCurrentMainProfileName() const;
    void setCurrentMainProfilePath(const QString &path);
    QString getCurrentMainProfilePath() const;
    QString getCurrentPageId() const;
    // The page buttons made, in order: those of positions 1 to their count.
    QList<DraggableButton *> pageButtonList() const;
    // The menu and message boxes go through these prompts; null restores the real ones.
    void setPrompts(std::shared_ptr<PagePrompts> prompts);
    QMenu *getPageMenu() const;

    QPushButton *newPageButton = nullptr;
    DraggableButton *lastAddedPageButton = nullptr;
    int pageCount = 0;
    int currentPageNumber = 0;

signals:
    void sigPageChanged(const QString &pageId);

public slots:
    void onPageClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    DraggableButton *makePageButton();
    // Makes the buttons of the next positions up to count (at most pageCount) at the end of the made
    // ones, and gives the row the room of the rest.
    void makeButtons(int count);
    // How many buttons reach the bar's right edge as the row is scrolled, at least maximumPages.
    int buttonsOnScreen() const;
    PageRow *row() const;
    // The scroll bar follows the row after each of its layouts; the buttons scrolled into view are
    // made once the layout is done.
    void followRow();
    void makeShownButtons();
    // Scrolls the button of the position (from 1; the one after the last page is "+") into view.
    void keepInView(int position);
    void updateUnmadeRoom();
    // What a click on the page button does (onPageClicked for its sender).
    void selectPage(DraggableButton *button);
    // Makes the page at the position (from 1) current, as a click on its button does.
    void choosePage(const QString &id, int position);
    // A click on the button of the position, or its effect when the button is not made.
    void stepTo(int position);
    // Sets the button's "PageID", kept in pageIds too so that a switch reads no dynamic property.
    void setPageId(DraggableButton *button, const QString &id);
    // The page id of the position (from 1), and of its button when made.
    void setPositionId(int position, const QString &id);
    QString pageIdOf(const DraggableButton *button) const;
    // The first position (from 1) that selects the current page; 0 when none does.
    int currentPosition() const;
    void renumberButtons();
    QString pageFolder(const QString &pageId) const;
    void openPageMenu();
    void addPage();
    void deletePage();
    void copyPage();
    void pastePage();
    // Exchanges two buttons' row places and list entries and the stored ids at the same positions.
    bool exchangeButtons(DraggableButton *first, DraggableButton *second);
    void appendNewPageProfile(QJsonArray &list, int position);
    // Exchanges the stored "Pages" entries at the list positions (from 0) when both exist.
    void storeExchange(int a, int b);
    QString translation(const QString &key, const char *defaultText) const;

    QString currentDeviceUUID;
    QString currentDeviceSerialNumber;
    QString currentProfileName;
    QString currentProfilePath;
    QString currentMainProfileName;
    QString currentMainProfilePath;
    QString currentPageId;
    QList<DraggableButton *> pageButtons;
    QHBoxLayout *buttonRow = nullptr;
    QVBoxLayout *outerLayout = nullptr;
    int currentPageIndex = 0;
    QMenu *pageMenu = nullptr;
    QAction *deleteAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *pasteAction = nullptr;
    QPointer<DraggableButton> menuButton;
    QMap<QString, int> pagePositions;
    QJsonObject copiedActions;
    QString copiedPagePath;
    bool dragMoved = false;
    bool keyBoardProfile = false;
    std::shared_ptr<PagePrompts> prompts;
    PageButtonIds pageIds;                           // each page button's "PageID"
    QStringList positionIds;                         // the page id of every position, made or not
    QSpacerItem *unmadeRoom = nullptr;               // the row's room for the buttons not made
    QScrollBar *scroller = nullptr;                  // under the buttons while the row overflows
    bool buttonsQueued = false;                      // makeShownButtons is queued
    QList<QPointer<DraggableButton>> clickStyled;    // the page buttons that carry the selected sheet
};
