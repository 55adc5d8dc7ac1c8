#pragma once

#include <QList>
#include <QWidget>

class MiddleMenuItem;
class QVBoxLayout;

// The scrollable tutorial menu: one entry per category followed by its topics, built from the fetched tutorial
// content; `renderTutorialPage()` tells the tutorial page that the entries and their tiles are there.
class MiddleMenuGroup : public QWidget
{
    Q_OBJECT
public:
    explicit MiddleMenuGroup(QWidget *parent = nullptr);

    void renderPage();
    MiddleMenuItem *mainMenuItem() const;
    const QList<MiddleMenuItem *> &middleMenuItems() const;
    MiddleMenuItem *createMiddleItem(const QString &title, int level, QWidget *parent = nullptr);

signals:
    void renderTutorialPage();

private:
    void buildMenu();

    QVBoxLayout *m_contentLayout = nullptr;
    MiddleMenuItem *m_rootItem = nullptr;
    QList<MiddleMenuItem *> m_items;
};
