#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPushButton>
#include <QString>

class QAction;
class QMenu;

// A drop-down selector: a button showing the selected item and a menu of (text, hidden value) items.
class OVBaseSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OVBaseSelectButton(QWidget *parent = nullptr);
    ~OVBaseSelectButton() override;

    void setItems(QList<QString> texts, QList<QString> values);
    QAction *addItem(const QString &text, const QString &value);
    void addSeparatorItem();
    void insertItem(int index, const QString &text, const QString &value);
    void removeItem(const QString &text, const QString &value);
    bool changeItem(const QString &oldText, const QString &oldValue, const QString &newText, const QString &newValue);
    bool setItemDisplayText(const QString &text, const QString &value, const QString &displayText);
    bool existItem(const QString &text, int &index, const QString &value) const;
    void setDefaultItem(int index);
    void setDefaultItem(const QString &text, const QString &value);
    QString getItem(int index) const;
    QString getHIddenItem(int index) const;
    QList<QString> getItems() const;
    QList<QString> getHIddenItems() const;
    QString getDefaultItem() const;
    int getDefaultItemIndex() const;
    void clearItems();
    void setItemIndexUUID(const QHash<int, QString> &map);
    QHash<int, QString> getItemIndexUUID() const;
    void showMenu();
    // Wide enough for whichever entry is chosen, its text centred clear of the arrow.
    QSize sizeHint() const override;
    // The width a drop-down button with the down arrow at its right needs for the longest of the
    // texts: centred ones keep clear of the arrow on both sides.
    static int widthForEntries(const QPushButton *button, const QStringList &texts, bool centred);

signals:
    void sigIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<QString> m_items;
    QList<QString> m_hiddenItems;
    QMenu *m_menu = nullptr;
    QIcon m_checkIcon;
    int m_selectedIndex = -1;
    QHash<int, QString> m_itemIndexUUID;
};
