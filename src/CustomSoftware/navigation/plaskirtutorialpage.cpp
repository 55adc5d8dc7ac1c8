/*
 * Joins a foldable menu to a stack of content pages. The constructor puts one overview page in the
 * stack and waits for the menu group's renderTutorialPage signal; renderPage then fills the
 * overview and adds a page for each menu item, linked to the click on that item's label. The
 * toggle button folds and opens the menu through an animated maximum width.
 */
#include "plaskirtutorialpage.h"

#include "collapsebutton.h"
#include "middlemenu.h"
#include "middlemenugroup.h"
#include "middlemenuitem.h"
#include "middlemenulabel.h"
#include "plaskirtutorialcontent.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QStackedLayout>

namespace {
// Shared by every tutorial page for the life of the program.
bool menuCollapsed = false;
// The maximum width, in pixels, at which the opening animation ends.
constexpr int openMenuWidth = 240;
}

PlaskirTutorialPage::PlaskirTutorialPage(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menu = new MiddleMenu(this);
    auto *pageHost = new QWidget(this);
    m_stack = new QStackedLayout(pageHost);
    m_menu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    pageHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch factors share the width 1 to 4 between menu and content, within the menu's width
    // limits.
    layout->addWidget(m_menu, 1);
    layout->addWidget(pageHost, m_contentStretch);

    m_overview = new PlaskirTutorialContent(this);
    connect(m_menu->menuGroup(), &MiddleMenuGroup::renderTutorialPage, this, [this] { renderPage(); });
    addPage(m_overview);
    m_stack->setCurrentWidget(m_overview);
    connect(m_menu->toggleBtn(), &QPushButton::clicked, this, [this] { toggleMiddleMenu(); });
}

// The menu items must already hold their tiles, since the tile lists are read here and handed
// straight to the grids.
void PlaskirTutorialPage::renderPage()
{
    MiddleMenuGroup *group = m_menu->menuGroup();
    m_overview->buildImgLabels(group->mainMenuItem()->imgLabelList());
    for (MiddleMenuItem *item : group->middleMenuItems()) {
        auto *page = new PlaskirTutorialContent(this);
        page->buildImgLabels(item->imgLabelList());
        addPage(page);
        // The lambda keeps the page itself and not an index, so the link holds whatever position
        // the page has in the stack.
        connect(item->realLabel(), &MiddleMenuLabel::clicked, this, [this, page] { switchTo(page); });
    }
}

int PlaskirTutorialPage::addPage(QWidget *page)
{
    return m_stack->addWidget(page);
}

void PlaskirTutorialPage::switchTo(QWidget *page)
{
    m_stack->setCurrentWidget(page);
}

void PlaskirTutorialPage::switchTo(int index)
{
    m_stack->setCurrentIndex(index);
}

void PlaskirTutorialPage::toggleMiddleMenu()
{
    // The old state is kept because the flag flips before the animation's end value is chosen.
    // From open, the first click ends at 0 and the next at openMenuWidth.
    const bool wasCollapsed = menuCollapsed;
    menuCollapsed = !menuCollapsed;
    // The minimum width wins over the maximum of 0, so room for the button remains: a 40 pixel
    // button with a spacing of 10 leaves 60.
    m_menu->setMinimumWidth(m_menu->toggleBtn()->width() + 2 * m_menu->menuSpacing());
    auto *animation = new QPropertyAnimation(m_menu, "maximumWidth", m_menu);
    animation->setDuration(m_animationDuration);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Starting at the present width avoids a jump when the button is clicked during a running
    // animation.
    animation->setStartValue(m_menu->width());
    animation->setEndValue(wasCollapsed ? openMenuWidth : 0);
    // The animation deletes itself when done; its parent, the menu, covers the case where the menu
    // goes first.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    if (menuCollapsed) {
        m_menu->menuGroup()->hide();
        m_menu->collapseMiddleMenu();
    } else {
        m_menu->menuGroup()->show();
        m_menu->expandMiddleMenu();
    }
}

MiddleMenu *PlaskirTutorialPage::middleMenu() const
{
    return m_menu;
}

QStackedLayout *PlaskirTutorialPage::pageStack() const
{
    return m_stack;
}
