#pragma once

#include "actiondata.h"
#include "keyboardareaview.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>
#include <QWidget>

#include <atomic>

class BackgroundWidget;
class OVActionCanvasLabel;
class OVDevice;
class QLabel;
class QMenu;
class QMimeData;

// Device and on-screen widths of the strip keyboard's key items, by width class 0 to 3.
namespace Tovrin75Constants {
inline constexpr int Tovrin75Width[4] = {108, 231, 354, 477};
inline constexpr int Tovrin75LabelWidth[4] = {36, 77, 118, 159};
// The width class of a device width: its entry, else width / 108 capped at 3.
int widthClass(int deviceWidth);
}

// The card strip of the keyboard with three touch screens: 36 cells of cards and key items, three
// shown at a time, composed into the strip picture every 40 ms, driven by the strip's touches and
// stored in the main profile. Files by share: layout (this .cpp), frames, drops, touch, storage, menus.
class Tovrin75ShowWidget : public QWidget, public KeyboardAreaView
{
    Q_OBJECT
public:
    static constexpr int cellCount = 36;
    static constexpr int cellPitch = 191;
    static constexpr int stripWidth = 1680;
    static constexpr int stripHeight = 176;
    static constexpr int screenWidth = 560;
    static constexpr int maxItems = 36;

    Tovrin75ShowWidget(OVDevice *device, QWidget *parent);
    ~Tovrin75ShowWidget() override;

    // Layout (tovrin75showwidget.cpp)
    OVActionCanvasLabel *createBtn(const ActionData &action, int location, int unused);
    void configureTovrin75CardLabel(OVActionCanvasLabel *label, int cell);
    static bool isTovrin75CardLabel(OVActionCanvasLabel *label);
    int getCardPageIndex(OVActionCanvasLabel *label) const;
    void setCardPageIndex(OVActionCanvasLabel *label, int cell);
    int gridIndexForButton(OVActionCanvasLabel *label) const;
    int indexAtGlobalPos(const QPoint &global) const;
    int cardPageAtGlobalPos(const QPoint &global) const;
    bool moveCardToPage(OVActionCanvasLabel *card, int cell);
    void startButtonDrag(const QPoint &global);
    void updateDragGhostPos(const QPoint &global);
    void finishButtonDrag(const QPoint &global);
    int getFirstVisibleCell() const { return firstVisibleCell; }
    int getUsedCellCount() const { return usedCellCount; }
    bool isThemeMode() const { return isTheme; }
    // The cell widget holding the item, -1 when it is not placed in a cell.
    int cellOf(OVActionCanvasLabel *label) const;
    QList<OVActionCanvasLabel *> getPlacedCards() const { return placedCards; }
    QWidget *getStripBackground() const;
    QWidget *getCardRow() const { return cardRow; }

    // Frames (tovrin75showwidgetframes.cpp)
    QImage getSendDeviceImage();
    QImage getWidgetImage(QWidget *cell);
    void sendDeviceImage(const QImage &frame);
    // The 40 ms cycle: one frame, black ones for an empty strip, none while paused or closed. Once an
    // empty strip's black second is over the cycle's timer rests until the strip changes.
    void runFrameCycle();
    // Restarts a resting cycle (any thread).
    void wakeFrameCycle();
    bool isSendPaused() const { return sendPaused; }
    void setSendPaused(bool paused);

    // Drops (tovrin75showwidgetdrops.cpp)
    bool canAddAction();

    // Touch (tovrin75showwidgettouch.cpp); points in device pixels of the strip.
    void touchTovrin75Pressed(QPoint point);
    void touchTovrin75LongPressed(QPoint point);
    void touchTovrin75Move(QPoint point);
    void touchTovrin75Released(QPoint point);
    void touchTovrin75MoveReleased(QPoint point);
    void touchCancel(QPoint point);
    int gridIndexAtDevicePos(const QPoint &point) const;
    OVActionCanvasLabel *gridLabelAtDevicePos(const QPoint &point) const;
    QPoint devicePointInLabel(OVActionCanvasLabel *label, const QPoint &point) const;
    QList<OVActionCanvasLabel *> getVisibleCardActionLabels() const;
    QList<QPair<OVActionCanvasLabel *, int>> getVisibleCardActionLabelScreens() const;
    void sendKeyboardAreaEvent(int area) override;

    // Storage (tovrin75showwidgetstorage.cpp)
    void setCurrentMainProfileName(const QString &name);
    void setCurrentMainProfilePath(const QString &path);
    QString getCurrentMainProfilePath() const;
    QString getCurrentProfilePath() const { return currentProfilePath; }
    void updateData();
    void saveAllProfile();
    bool saveWidgetCurrXToProfile();
    qint32 getWidgetCurrXFormProfile();
    int getWidgetCurrx() const;
    QList<OVActionCanvasLabel *> getListLable() const;
    void setBackgroundImage(const QImage &image);
    void setWidgetBackgroundImage(const QImage &image);
    OVActionCanvasLabel *getBackgroundItem() const { return backgroundItem; }

    // Menus and clipboard (tovrin75showwidgetmenus.cpp)
    void deleteActionItem(OVActionCanvasLabel *label);
    // The process-wide list of the last Control+C, owned here.
    static QList<QMimeData *> mimeDataList;

public slots:
    void updateDisplay();
    int getTotalWidth();
    void initGridData();
    void pasteAction();
    void copyAction();

signals:
    void sigStartAudioPlay(OVActionCanvasLabel *actionCanvasLabel, int index);
    void sigAdjustAudioPlayVolume(OVActionCanvasLabel *label, const QString &actionID, double volume);
    void sigStopAudioPlay(const QString &actionID);
    void sigControllerChanged(const QString &controller);
    void sigSwitchToDefaultProfile(const QString &deviceUUID, QString serialNumber);
    void sigSwitchToPreviousProfile(const QString &deviceUUID, QString serialNumber);
    void sigSwitchToNextProfile(const QString &deviceUUID, QString serialNumber);
    void sigNextPage();
    void sigPreviousPage();
    void sigGotoPage(int page);
    void sigSwitchProfile(const QString &deviceUUID, const QString &profileUUID, QString serialNumber);
    void sigSwitchProfile(const QString &deviceUUID, const QString &profileUUID, int page, QString serialNumber);
    void sigUpdateActionProgressDisplay(OVDevice *tmpDevice);
    void doubleClickedMultiAction(OVActionCanvasLabel *label);
    void sigDoubleClickedMultiActionLunBo(OVActionCanvasLabel *label);
    void sigDoubleClickedMultiActionToggle(OVActionCanvasLabel *label);
    void sigTouchbarCurrentItemChanged(OVActionCanvasLabel *label);
    void sigTouchbarSettingShow(OVActionCanvasLabel *label);
    void sigShowAddActionTipsWidget();
    // A composed strip picture of 1680 x 176 for the device view to send.
    void sigSendDeviceImage(const QImage &picture);
    // A theme was dropped: the device's background is to be handed over again.
    void sigThemeApplied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void connectItem(OVActionCanvasLabel *label);
    void layOutTheme();
    void layOutCells();
    // Touch: the snap of the row to whole cells, stored.
    void snapRow();
    void releasePressedItem();
    // Frames: an item's device picture, decoded once per record.
    QImage decodedRecord(OVActionCanvasLabel *label, bool pressed);
    // Drops (tovrin75showwidgetdrops.cpp)
    bool acceptsActionDrag(const QMimeData *data);
    void dropAction(QDropEvent *event, int cell);
    void dropTheme(const QMimeData *data);
    // Menus
    bool filterItemEvent(OVActionCanvasLabel *label, QEvent *event);
    bool filterStripEvent(QEvent *event);
    void showItemMenu(OVActionCanvasLabel *label);
    void showBackgroundMenu();
    // The background doors of the item or the background item (entries 5 to 11).
    void addBackgroundEntries(QMenu &menu, OVActionCanvasLabel *target);
    void copyItem(OVActionCanvasLabel *label);
    void showStripBackground(const QImage &image);
    void endInteractions();

    QPointer<OVDevice> device;
    QString currentProfileName;
    QString currentProfilePath;
    QString currentMainProfileName;
    QString currentMainProfilePath;
    bool isTheme = false;
    BackgroundWidget *stripBackground = nullptr;
    QWidget *cardRow = nullptr;
    QList<QWidget *> slotWidgets;
    QList<OVActionCanvasLabel *> labels;
    QList<OVActionCanvasLabel *> placedCards;
    int firstVisibleCell = 0;
    int widgetCurrX = 0;
    OVActionCanvasLabel *dragSource = nullptr;
    QLabel *dragGhost = nullptr;
    QPoint grabOffset;
    QPoint pressGlobalPos;
    int dragSourceIndex = -1;
    bool dragging = false;
    OVActionCanvasLabel *dragEnterItem = nullptr;
    OVActionCanvasLabel *backgroundItem = nullptr;
    ActionData copiedAction;
    QMimeData *copyMimeData = nullptr;
    QPointer<OVActionCanvasLabel> pressedItem;
    bool longPressed = false;
    bool touchActive = false;
    int lastTouchX = 0;
    mutable QRecursiveMutex backgroundMutex;
    QImage backgroundImage;
    bool backgroundApplied = false;
    QImage modelPicture;
    int usedCellCount = 0;
    QRecursiveMutex displayMutex;
    bool sendPaused = false;
    bool blackFramePhase = false;
    QElapsedTimer blackFrameTimer;
    QTimer frameTimer{this};
    std::atomic_bool frameCycleResting{false};
    // The last record of each item and its decoded picture.
    struct DecodedPicture
    {
        QByteArray payload;
        QImage picture;
    };
    QHash<OVActionCanvasLabel *, DecodedPicture> decodedPictures;
    // A composed picture and the keys of what it was composed from.
    struct ComposedPicture
    {
        QList<qint64> sources;
        QImage picture;
    };
    QHash<QWidget *, ComposedPicture> cellPictures;
    ComposedPicture lastFrame;
};
