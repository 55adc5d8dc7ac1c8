#pragma once

#include <QPushButton>
#include <QStringList>

class ProfilePanelPrompts;

// Shows the application bound to one binding slot and picks another: a popup with a search line,
// the offered applications, the default scene and "None", and "Other..." for a file dialog.
class AppIdentifierSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AppIdentifierSelectButton(QWidget *parent = nullptr);

    // Shared by every button: the tail of the list the sort leaves in its order.
    static QStringList appsitems;

    void setPrompts(ProfilePanelPrompts *prompts);
    void setItem(QList<QString> items);
    void addItem(QString item);
    void setSelectedItem(const QString &item);
    QStringList currentItems() const;
    void showMenu();
    void SortMenuItemList();
    QString otherOptionText() const;
    bool isOtherOptionText(const QString &text) const;
    QString displayTextForItem(const QString &item) const;
    bool itemMatchesKeyword(const QString &item, const QString &keyword) const;
    void handleItemSelection(const QString &item, bool isOther);

signals:
    void sigOptionsChanged(const QString &item);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void chooseFile();

    QString m_selected;
    QStringList m_current;
    QStringList m_master;
    ProfilePanelPrompts *m_prompts = nullptr;
};
