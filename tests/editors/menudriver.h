#pragma once

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Works the modal popup menus of the editors' buttons as a user would.

namespace MenuDriver {

// Runs `step` once the menu `find` gives is open (the top popup when it gives null); the step works
// the open menu as a user would. A menu still open after five seconds is closed, so a failing step
// does not hang the test.
inline void whenMenuOpens(const std::function<void(QMenu *)> &step, const std::function<QMenu *()> &find = {})
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, step, find] {
        QMenu *menu = find ? find() : qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->deleteLater();
        step(menu);
    });
    timer->start(10);
    QTimer::singleShot(5000, qApp, [] {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
}

inline QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Clicks the entry of the menu; an entry with a submenu opens it.
inline void clickEntry(QMenu *menu, const QString &text)
{
    QAction *action = entry(menu, text);
    QVERIFY2(action, qPrintable("no entry " + text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

inline void clickButton(QPushButton *button, Qt::MouseButton mouseButton = Qt::LeftButton)
{
    QTest::mouseClick(button, mouseButton, {}, button->rect().center());
}

} // namespace MenuDriver
