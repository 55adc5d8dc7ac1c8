/*
 * Builds a top-level window with a button menu on the left and a page stack on the right, and
 * joins them: a click on a menu button switches the stack to a fixed index. The window paints its
 * own ground from its style sheet, because it is set up as translucent. The menu and the container
 * are its children and are destroyed with it.
 */
#include "plaskirnavigation.h"

#include "plaskirnavigationmenu.h"
#include "plaskirnavigationpagecontainer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

PlaskirNavigation::PlaskirNavigation(unsigned int x, unsigned int y, unsigned int width, unsigned int height,
                                     QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    move(static_cast<int>(x), static_cast<int>(y));
    setFixedSize(static_cast<int>(width), static_cast<int>(height));
    // Closing destroys the window, so a pointer kept elsewhere is dangling afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Tool includes the Qt::Window bit, so clearing it also clears that bit; Qt::Window is
    // added again to keep this a separate window even when it has a parent.
    setWindowFlags((windowFlags() & ~(Qt::Tool | Qt::FramelessWindowHint)) | Qt::Window | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Discover"));
    // The pages draw white text on a dark ground; the scroll areas let it show through.
    setObjectName(QStringLiteral("PlaskirNavigation"));
    // The # selector matches the object name set above and must change with it; it also keeps the
    // dark ground off the child widgets.
    setStyleSheet(QStringLiteral("#PlaskirNavigation { background-color: #1f1f1f; color: #3a3a3a; }\n"
                                 "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menu = new PlaskirNavigationMenu(this);
    m_pageContainer = new PlaskirNavigationPageContainer(this);
    layout->addWidget(m_menu);
    layout->addWidget(m_pageContainer);

    // The indexes follow the order in which the container adds its pages.
    connect(m_menu->hotBtn(), &QPushButton::clicked, this, [this] { m_pageContainer->switchTo(0); });
    connect(m_menu->tutorialBtn(), &QPushButton::clicked, this, [this] { m_pageContainer->switchTo(1); });
}

PlaskirNavigationMenu *PlaskirNavigation::menu() const
{
    return m_menu;
}

PlaskirNavigationPageContainer *PlaskirNavigation::pageContainer() const
{
    return m_pageContainer;
}

void PlaskirNavigation::paintEvent(QPaintEvent *)
{
    // A translucent window gets no background of its own: the style sheet's ground is painted here.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
