#pragma once

#include <QIcon>
#include <QPushButton>

class QMenu;

// A single-choice selector: shows the current choice of a short list of texts and, on a left click,
// opens a drop-down of the whole list with a check mark on the current choice.
class CustomSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomSelectButton(QWidget *parent = nullptr);
    ~CustomSelectButton() override;

    // Replaces the list (duplicates dropped, first occurrence kept); the choice is left as it was.
    void setItems(const QList<QString> &items);
    QList<QString> getItems() const;
    bool existItem(const QString &text, int &index) const;
    void setDefaultItem(const QString &text);
    void setDefaultItem(int index);
    QString getDefaultItem() const;
    int getDefaultItemIndex() const;
    void insertItem(int index, const QString &text);
    void removeItem(const QString &text);
    QMenu *menu() const;

signals:
    // The user chose an entry other than the one shown.
    void sigIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();

    QList<QString> m_items;
    QMenu *m_menu;
    QIcon m_checkIcon;
    int m_currentIndex = -1;
};
