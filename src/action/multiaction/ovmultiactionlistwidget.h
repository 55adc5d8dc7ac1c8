#pragma once

#include "actiondata.h"
#include "plugindata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QListWidget>
#include <QPoint>
#include <QPointer>

class DelayLineEdit;
class OVActionCanvasLabel;
class QLabel;
class QMenu;
class QPushButton;
struct DroppedFile;
struct FileInformation;

// The item list of a routine, toggle, action wheel, carousel or knob operation group: one row per
// item of the edited key's "Actions", in their order; every edit is written into the key at once,
// the list keeps no copy. A routine's rows carry an inline delay editor.
class OVMultiActionListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit OVMultiActionListWidget(QWidget *parent);
    ~OVMultiActionListWidget() override;

    // Makes key the edited key and rebuilds every row from its items; null empties the list.
    void setMultiActionPointer(QObject *key);
    OVActionCanvasLabel *editedKey() const;
    // Replaces the lower line of row; nothing for a row that is not there.
    void setMultiActionTitle(const QString &title, int row);

    // Writing items into the key (nothing without a key or for an index outside the items).
    void insertMultiActionItemData(int index, const QJsonObject &item);
    void addMultiActionItemData(const QJsonObject &item);
    void removeMultiActionItemData(int index);

    // Adding: an action from the library at the row under point (rows-area coordinates), with its
    // starting Settings; an action as it is, at the end.
    void addMultiActionItem(const PluginData &plugin, const ActionData &action, QPoint point);
    void addWholeMultiActionItem(const PluginData &plugin, const ActionData &action, QPoint point);
    // The built-in open action and its plugin record for a dropped file, folder or link.
    static void constructDropExternalActionData(PluginData &plugin, ActionData &action, bool isLink,
                                                FileInformation &file);

    // Rows and their inline widgets.
    QListWidgetItem *addCustomItemWidget(const QJsonObject &, const QString &iconPath, const QString &heading,
                                         const QString &title);
    QListWidgetItem *insertCustomItemWidget(int row, const QJsonObject &, const QString &iconPath,
                                            const QString &heading, const QString &title);
    void UpDateDelay();
    void WriteDelayJson(int index, int delay);
    void moveCurrentItem(int step);
    void swapMultiActionItemData(int from, int to);
    QString getItemActionUUID(int index) const;
    // The index a dragged row takes when dropped at y (rows-area coordinates) over row target;
    // -1 when nothing moves.
    int dropIndexFor(int source, int target, int y) const;
    // Completes a drag of the row under the last left press: the row and its item move together.
    void handleItemDragAndDrop(QDropEvent *event);

    // Clipboard and menus.
    bool havePasteData() const;
    // The entries a menu over a row (or over empty space) shows: text and whether enabled.
    QList<QPair<QString, bool>> menuEntries(bool overRow) const;

    QList<DelayLineEdit *> delayEditors() const { return delayEdits; }
    QLabel *emptyTip() const { return emptyTipLabel; }

signals:
    void sigMultiActionCurrentItemChanged(int index, const QString &uuid);

public slots:
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void onItemPressed(QListWidgetItem *item);
    void showMenu(const QPoint &position = QPoint());
    void showItemRightClickMenu(const QPoint &position = QPoint());
    void onTriggeredCopyItemAction();
    void onTriggeredPasteItemAction();
    void onTriggeredDeleteItemAction();
    void useAddMultiActionItem(PluginData &plugin, ActionData &action, QPoint point);
    void deleteMultiActionItemData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateEmptyTip();
    void addInlineEditor(QListWidgetItem *item);
    void placeInlineEditor(int row);
    void clearInlineEditors();
    // Drops from outside the list: a library action or a desktop file; true when handled.
    bool acceptsDrag(const QMimeData *data) const;
    bool dropFromOutside(QDropEvent *event);
    void addDroppedFile(const DroppedFile &dropped, QPoint point);
    void onDelayTextChanged();
    void onDelayStep(bool up);
    bool isRoutine() const;
    void fillMenu(bool overRow);
    // The new item's announcement to plugins and the key's refresh after an addition.
    void keepIndexInRange(OVActionCanvasLabel *key);
    void makeOnlyCurrent(int row);

    QMenu *contextMenu = nullptr;
    QPointer<QObject> multiActionPointer;
    int itemHeight = 40;
    QPoint pressPosition;
    QPoint rightReleasePosition;
    QList<DelayLineEdit *> delayEdits;
    QList<QPushButton *> delayUpButtons;
    QList<QPushButton *> delayDownButtons;
    QLabel *emptyTipLabel = nullptr;
};
