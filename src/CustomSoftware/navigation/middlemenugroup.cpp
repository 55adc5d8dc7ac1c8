/*
 * Builds the menu entries and picture tiles when the tutorial data arrives. `buildMenu()` works
 * from the bottom up: tiles go into topics, topics into categories and categories into the hidden
 * root, with copies of the tiles passed up at each step. It then signals that the page can be
 * rendered and clears the manager's data.
 */
#include "middlemenugroup.h"

#include "fetchermanager.h"
#include "imagelabel.h"
#include "middlemenuitem.h"

#include <QScrollArea>
#include <QVBoxLayout>

MiddleMenuGroup::MiddleMenuGroup(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scrollArea);

    auto *content = new QWidget(scrollArea);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    // The entries keep their height at the top of the list instead of spreading over it.
    m_contentLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(content);

    // The level -1 hides this item; it is in no layout and serves to collect the tiles of all
    // categories.
    m_rootItem = new MiddleMenuItem(QString(), -1, this);
    renderPage();
}

void MiddleMenuGroup::renderPage()
{
    // Each call adds another connection, so a second call would make `buildMenu()` run twice per
    // signal.
    connect(FetcherManager::instance().get(), &FetcherManager::tutorialReady, this, &MiddleMenuGroup::buildMenu);
}

void MiddleMenuGroup::buildMenu()
{
    const std::shared_ptr<FetcherManager> manager = FetcherManager::instance();
    // A copy, so the loops do not depend on the manager's data.
    const TutorialContent content = manager->getTutorialData();
    for (auto category = content.cbegin(); category != content.cend(); ++category) {
        MiddleMenuItem *categoryItem = createMiddleItem(category.key(), 0);
        for (auto topic = category->cbegin(); topic != category->cend(); ++topic) {
            MiddleMenuItem *topicItem = createMiddleItem(topic.key(), 1);
            for (const PictureEntry &entry : topic.value())
                topicItem->addImgLabel(new ImageLabel(QPixmap::fromImage(entry.first), entry.second, 10));
            // Must follow the tile loop, because `addSubItem()` clones only the tiles present at
            // that moment. Two topics with three tiles each give the category six clones, and the
            // root then gets six of its own.
            categoryItem->addSubItem(topicItem);
        }
        m_rootItem->addSubItem(categoryItem);
        // Moves the category out of the hidden root's layout, where the line above put it, into
        // the visible list; the root keeps its cloned tiles.
        m_contentLayout->addWidget(categoryItem);
    }
    // Directly connected slots run here, before the manager's data is cleared.
    emit renderTutorialPage();
    manager->clearTutorialData();
}

MiddleMenuItem *MiddleMenuGroup::mainMenuItem() const
{
    return m_rootItem;
}

const QList<MiddleMenuItem *> &MiddleMenuGroup::middleMenuItems() const
{
    return m_items;
}

MiddleMenuItem *MiddleMenuGroup::createMiddleItem(const QString &title, int level, QWidget *parent)
{
    auto *item = new MiddleMenuItem(title, level, parent ? parent : this);
    // Recorded in creation order, so each category is followed by its topics.
    m_items.append(item);
    return item;
}
