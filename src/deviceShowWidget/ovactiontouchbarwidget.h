#pragma once

#include "actiondata.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QTimer>
#include <QWidget>

class OVActionCanvasLabel;
class OVDevice;
class QHBoxLayout;
class QMenu;

// The editor of a device's touch strip: one scrolling row of action items, rendered into the
// picture the device shows on its strip, driven by the strip's touches, edited with drag and drop,
// copy, paste and delete, and stored in the profile as one container entry. Its shares are split
// over the ovactiontouchbarwidget*.cpp files.
class OVActionTouchBarWidget : public QWidget
{
    Q_OBJECT
public:
    OVActionTouchBarWidget(OVDevice *device, QWidget *parent);
    ~OVActionTouchBarWidget() override;

    // Items and layout (ovactiontouchbarwidget.cpp)
    void setSize(int width, int height, int reservedWidth);
    void updateTouchBarLayout();
    // Lays the row out and asks for a new device picture; every item's redraw calls it.
    void showTouchBarWidget();
    // Wires a new item to the strip, then saves the strip.
    void addTouchBarLabel(OVActionCanvasLabel *item);
    QList<OVActionCanvasLabel *> getListLable() const;
    void setSerialNumber(const QString &serial);
    void setDeviceUUID(QString uuid);
    // An empty key keeps the one set before; set it before updateData.
    void setStorageKey(const QString &key);
    QString storageKey() const;
    void setCurrentMainProfileName(QString name);
    void setCurrentMainProfilePath(QString path);
    QString getCurrentMainProfilePath() const;
    // Half-step scrolling: a slide or an arrow moves the row by half its distance.
    void setHalfStepScroll(bool on);
    int getWidgetCurrX() const;
    bool isSecondaryMenuOpen() const;
    bool isGatheringOpen() const;

    // Device picture (ovactiontouchbarwidgetpicture.cpp)
    void setTouchBarImageSize(int width, int height);
    void setTouchBarImageScale(double scale);
    void setTouchBarImageVerticalOffset(int offset);
    void setIconRangeWidth(int width);
    void setMaximumIconRangeWidth(int width);
    // The cached picture, rendered first when something changed.
    QImage getTouchBarImage();
    // Renders a new picture of the row.
    QImage getSendDeviceImage();
    void setSendImage(bool on);
    bool isSendImage() const;
    void setTouchbarBackgroundImage(QImage image);
    QImage getTouchbarBackgroundImage() const;

    // Editing (ovactiontouchbarwidgetediting.cpp)
    void addTouchBarActionLabel(QDropEvent *event);
    // Appends an item made from the copied action, with copies of its pictures.
    void pasteAction();
    // Removes one item (nothing is saved).
    void deleteActionItem(OVActionCanvasLabel *item);

    // Plugin modes (ovactiontouchbarwidgetmodes.cpp)
    void openTouchbarSecondaryMenu(QJsonArray actions, bool flag);
    void exitTouchbarSecondaryMenu(ActionData action, bool flag);
    void openTouchbarGathering(OVActionCanvasLabel *item);
    void exitTouchbarGathering();

    // Device input (ovactiontouchbarwidgetinput.cpp)
    // Records x as the touch position; the index of the item under picture x, -1 for none.
    int getTouchbarLoactionFromX(int x);
    // A slide to picture x: scrolls the row, or in gathering mode sends the slider value.
    void setCoreX(int x);
    // Scrolls the row by dx and saves the strip.
    void changeCurrx(int dx);
    void performActionKeyDownItem(int index);
    void performActionKeyUpItem(int index);
    void resetActionCanvasLabelClickState();

    // Storage (ovactiontouchbarwidgetstorage.cpp)
    void saveTouchbarData();
    // Deletes the items and builds them again from the stored entry.
    void updateData();

    // The copies made with the copy key in any strip; freed at program exit.
    static QList<QMimeData *> mimeDataList;

signals:
    void sigTouchbarSettingShow(OVActionCanvasLabel *item);
    void sigTouchbarCurrentItemChanged(OVActionCanvasLabel *item);
    void sigShowAddActionTipsWidget();
    void sigTouchBarImageChanged();
    void sigTouchBarBackgroundChanged();
    void sigStartAudioPlay(OVActionCanvasLabel *item, int itemIndex = -1);
    void sigStopAudioPlay(const QString &path = QString());
    void sigSwitchToDefaultProfile(const QString &model, QString serialNumber);
    void sigSwitchToPreviousProfile(const QString &model, QString serialNumber);
    void sigSwitchToNextProfile(const QString &model, QString serialNumber);
    void sigPreviousPage();
    void sigNextPage();
    void sigGotoPage(int page);
    void sigControllerChanged(const QString &controller);
    void sigSwitchProfile(const QString &model, const QString &profileUUID, QString serialNumber);
    void sigSwitchProfile(const QString &model, const QString &profileUUID, int page, QString serialNumber);
    void sigUpdateActionProgressDisplay(OVDevice *device);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Item set-up (ovactiontouchbarwidget.cpp): a new item of the row with the strip's common set-up,
    // its width and height in on-screen pixels.
    OVActionCanvasLabel *createItem(int width, int height);
    void giveProfileNames(OVActionCanvasLabel *item) const;
    // Installs a stored or sent action on a new item under the coordinates, at the order given.
    static void installAction(OVActionCanvasLabel *item, const ActionData &action, const QString &coordinates, int order);
    // The connections every stored item gets (addTouchBarLabel without the save).
    void wireItem(OVActionCanvasLabel *item);
    // An item's stored width in image pixels, or the default one.
    int storedItemWidth(const QJsonObject &settings) const;
    // Marks the picture dirty and asks for it; the layout first when asked.
    void pictureChanged(bool layout);
    // Tells the items they go and deletes them later; the list is emptied.
    void dropItems();
    // Ends a secondary menu or gathering before the items are rebuilt or replaced: the flags cleared
    // and the return and gathering items forgotten.
    void endModes();
    // Leaves a secondary menu (its stored items back) or gathering before an edit of the row.
    void leaveModes();
    // Writes the entry once a burst of scroll steps has ended; an entry still to be written is
    // written now.
    void scheduleSave();
    void flushPendingSave();
    // Sends an item's settings to its plugin.
    static void sendSettingsToPlugin(OVActionCanvasLabel *item);

    // Device picture: one item's picture in the row (ovactiontouchbarwidgetpicture.cpp).
    QImage itemPicture(OVActionCanvasLabel *item);
    // Every item from x 0 on with the gaps between them, kept while the items' pictures stay.
    QImage rowPicture(int height);

    // Editing (ovactiontouchbarwidgetediting.cpp)
    static QString text(const char *key, const char *defaultText);
    // A context menu in the program's menu style.
    static QMenu *createMenu();
    // The copy property naming state's picture file.
    static QByteArray picturePropertyName(int state);
    bool acceptsDrag(QDragEnterEvent *event);
    void showItemMenu(OVActionCanvasLabel *item);
    void showStripMenu();
    void copyItem(OVActionCanvasLabel *item);
    void deleteItemAndReload(OVActionCanvasLabel *item);
    void selectItem(OVActionCanvasLabel *item, bool addToSelection);

    // Mouse on items and on the strip (ovactiontouchbarwidgetinput.cpp)
    bool itemEvent(OVActionCanvasLabel *item, QEvent *event);
    bool stripEvent(QEvent *event);
    void dragStep(OVActionCanvasLabel *item, QMouseEvent *event);

    QPointer<OVActionCanvasLabel> returnItem;
    QPointer<OVActionCanvasLabel> gatheringItem;
    int lastTouchX = 0;
    QList<OVActionCanvasLabel *> labels;
    QHBoxLayout *outerLayout = nullptr;
    QWidget *itemRow = nullptr;
    QPointer<OVDevice> device;
    QPoint grabOffset;
    int widgetCurrX = 0;
    QImage row;
    QList<qint64> rowKeys;
    int rowGap = 0;
    QImage touchBarImage;
    int imageWidth = 800;
    int imageHeight = 130;
    double imageScale = 2.0;
    int verticalOffset = 0;
    int reservedWidth = 30;
    bool halfStepScroll = false;
    bool imageDirty = true;
    QString currentProfileName;
    QString currentProfilePath;
    QString currentMainProfileName;
    QString currentMainProfilePath;
    QString deviceUUID;
    QString serialNumber;
    QString storageKeyName = QStringLiteral("touchbar");
    ActionData touchbarAction;
    bool sendImage = false;
    QRecursiveMutex layoutMutex;
    QImage backgroundImage;
    int itemSpacing = 5;
    QList<int> itemWidths{66, 85, 116, 142, 180, 370, 750};
    int defaultWidthIndex = 3;
    int iconRangeWidth = 750;
    int maximumIconRangeWidth = 1500;
    ActionData copyActionData;
    // The strip's own copy description; pasteSource points at it except during a paste key.
    QMimeData copySource;
    QMimeData *pasteSource = &copySource;
    QPointer<OVActionCanvasLabel> pressedItem;
    bool secondaryMenuOpen = false;
    bool gatheringOpen = false;
    int savedWidgetCurrX = 0;
    int savedItemWidth = 0;
    int pressedIndex = -1;
    quint64 pressCount = 0;
    // An item's finished picture in the row and what it was made from.
    struct RoundedPicture
    {
        qint64 source = 0;
        QSize size;
        int radius = 0;
        QImage rounded;
        QImage held;
    };
    QHash<const OVActionCanvasLabel *, RoundedPicture> roundedPictures;
    QTimer scrollSave;
};
