/*
 * Holds the pages in a QStackedLayout, which shows one at a time. The constructor adds the
 * discovery page first, and the first page added becomes the current one.
 */
#include "plaskirnavigationpagecontainer.h"

#include "plaskirdiscoverpage.h"
#include "plaskirtutorialpage.h"

#include <QStackedLayout>

PlaskirNavigationPageContainer::PlaskirNavigationPageContainer(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto *discoverPage = new PlaskirDiscoverPage(this);
    auto *tutorialPage = new PlaskirTutorialPage(this);
    // Copies the expanding policy the tutorial page sets in its own constructor, so that page has
    // to exist first.
    discoverPage->setSizePolicy(tutorialPage->sizePolicy());
    addPage(discoverPage);
    addPage(tutorialPage);
}

int PlaskirNavigationPageContainer::addPage(QWidget *page)
{
    return m_stack->addWidget(page);
}

// An index without a page leaves the current page showing.
void PlaskirNavigationPageContainer::switchTo(int index)
{
    m_stack->setCurrentIndex(index);
}

QStackedLayout *PlaskirNavigationPageContainer::pageStack() const
{
    return m_stack;
}
