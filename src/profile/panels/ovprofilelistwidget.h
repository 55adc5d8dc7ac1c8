#pragma once

#include <QListWidget>
#include <QPoint>

#include <memory>

class ProfilePanelPrompts;

// The settings window's list of a device's scenes: a row per profile with its name and up to three
// bound application icons, inline rename, drag reordering and a context menu; it reports requests
// by signal and stores nothing.
class OVProfileListWidget : public QListWidget
{
    Q_OBJECT
public:
    // Row data roles.
    static constexpr int IconRole = Qt::UserRole + 1;
    static constexpr int NameRole = Qt::UserRole + 2;
    static constexpr int FirstAppRole = Qt::UserRole + 3;
    static constexpr int NameTagRole = Qt::UserRole + 6;
    static constexpr int rowHeight = 40;

    explicit OVProfileListWidget(QWidget *parent = nullptr);
    ~OVProfileListWidget() override;

    void setPrompts(ProfilePanelPrompts *prompts);

    QListWidgetItem *addCustomItem(const QString &iconPath, const QString &name, const QList<QString> &appIdentifiers,
                                   const QString &nameTag);
    void setAppIdentifier(QListWidgetItem *item, const QList<QString> &appIdentifiers);
    void editorTextChanged(QListWidgetItem *item, const QString &text);
    // The row before which a drag at the viewport point would insert.
    int getInsertRow(const QPoint &point) const;
    // Whether an insert row lies directly above or below a locked row.
    bool isForbiddenDropByItem(int row) const;
    // The drop target row for a drag from row `from` dropped at viewport point p; -1 for no move.
    int dropTarget(int from, const QPoint &p) const;
    void handleItemDragAndDrop(QDropEvent *event);
    void showItemMenu(const QPoint &globalPos);
    // Locked: a built-in scene of a keyboard family, not to be moved, renamed, copied or deleted.
    bool isLocked(const QListWidgetItem *item) const;

signals:
    void sigProfileItemPositionChanged(int oldIndex, int newIndex);
    void sigProfileNameChanged(QListWidgetItem *item, const QString &newProfileName);
    void sigCopyProfile();
    void sigPasteProfile();
    void sigRemoveProfile();
    void sigExportProfile();
    void sigShareProfile();

public slots:
    void onTriggeredRenameProfile();
    void onTriggeredCopyProfile();
    void onTriggeredPasteProfile();
    void onTriggeredDeleteProfile();
    void onTriggeredExportProfile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    QPoint m_pressPoint;
    int m_pressedRow = -1;
    ProfilePanelPrompts *m_prompts = nullptr;
    std::unique_ptr<ProfilePanelPrompts> m_ownPrompts;
};
