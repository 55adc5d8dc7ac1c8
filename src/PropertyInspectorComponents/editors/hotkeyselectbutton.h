#pragma once

#include <QIcon>
#include <QMap>
#include <QPushButton>

class QMenu;

// The arrow button beside a hotkey capture field: a menu of every key the hotkey actions know by
// name, with modifiers to tick; the ticked modifiers and the chosen key go out as texts.
class HotkeySelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit HotkeySelectButton(QWidget *parent = nullptr);
    ~HotkeySelectButton() override;

    // The menu the button opens, rebuilt at each opening.
    QMenu *menu() const;

public slots:
    void showMenu();
    void updeteModifierKey(int state);

signals:
    // The ticked modifiers in name order, then the chosen key.
    void selectHotKeyList(const QList<QString> &keys);
    void selectHotKey(const QString &key);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resetMenu();
    QAction *addKey(QMenu *menu, const QString &name);
    QMenu *addKeyMenu(const QString &title, const QStringList &keys, int minimumWidth);
    void addHeader(const QString &text);

    QMenu *m_menu;
    QIcon m_entryIcon;
    QMap<QString, bool> m_modifiers;
};
