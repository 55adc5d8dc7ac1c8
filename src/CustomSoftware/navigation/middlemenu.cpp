/*
 * Stacks the collapse button, a spacer and the menu group, and switches the panel between its
 * expanded and collapsed look. Both public switches go through `setCollapsed()`, which changes the
 * spacer and the border but does not itself hide the group.
 */
#include "middlemenu.h"

#include "collapsebutton.h"
#include "middlemenugroup.h"

#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

MiddleMenu::MiddleMenu(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setObjectName(QStringLiteral("MiddleMenuWidget"));
    setStyleSheet(QStringLiteral("#MiddleMenuWidget[collapsed=\"false\"] {border-right: 1px solid;}\n"
                                 "                      #MiddleMenuWidget[collapsed=\"true\"]  { border: none; }"));
    // Runs before the spacer exists, so this first call only sets the property the style sheet
    // tests.
    expandMiddleMenu();
    m_layout = new QVBoxLayout(this);
    m_button = new CollapseButton(this);
    m_group = new MiddleMenuGroup(this);
    m_spacer = new QSpacerItem(0, 1, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addWidget(m_button);
    m_layout->addSpacerItem(m_spacer);
    m_layout->addWidget(m_group);
}

void MiddleMenu::expandMiddleMenu()
{
    setCollapsed(false);
}

void MiddleMenu::collapseMiddleMenu()
{
    setCollapsed(true);
}

void MiddleMenu::setCollapsed(bool collapsed)
{
    if (m_spacer) {
        m_spacer->changeSize(0, 0, QSizePolicy::Minimum, collapsed ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        // A layout does not notice `changeSize()` by itself; without this the old spacer size
        // would stay in use.
        m_layout->invalidate();
    }
    setProperty("collapsed", collapsed);
    // Style rules that depend on a property are not evaluated again when it changes, so the style
    // is reapplied to switch the border.
    style()->unpolish(this);
    style()->polish(this);
}

MiddleMenuItem *MiddleMenu::mainMenuItem() const
{
    return m_group->mainMenuItem();
}

MiddleMenuGroup *MiddleMenu::menuGroup() const
{
    return m_group;
}

CollapseButton *MiddleMenu::toggleBtn() const
{
    return m_button;
}

int MiddleMenu::menuSpacing() const
{
    return m_layout->spacing();
}
