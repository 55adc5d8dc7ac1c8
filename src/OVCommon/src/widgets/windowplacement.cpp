#include "windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
bool keepsItsPlace(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return true;
    return window->testAttribute(Qt::WA_Moved) || window->testAttribute(Qt::WA_DontShowOnScreen)
           || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// A window shown where a user sees it as one of the program's. A window outside the window
// manager's care (the tray icon, kept in its tray and placed there) is none.
bool isShownWindow(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup
           && window->windowType() != Qt::ToolTip && !(window->windowFlags() & Qt::BypassWindowManagerHint);
}

// The window a new one belongs over: its parent's, the active one, else the largest one shown.
const QWidget *anchorOf(const QWidget *window)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (isShownWindow(parent))
        return parent;
    const QWidget *active = QApplication::activeWindow();
    if (active != window && isShownWindow(active))
        return active;
    const QWidget *largest = nullptr;
    for (const QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown == window || !isShownWindow(shown))
            continue;
        const QSize size = shown->frameGeometry().size();
        if (!largest || size.width() * size.height() > largest->width() * largest->height())
            largest = shown;
    }
    return largest;
}

QMargins marginsOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The frame the window manager adds around a window, as it added it around the anchor; without
// one, as it did around another window of the program it framed, shown now or before; before the
// first, room for a title bar above the window.
QMargins frameOf(const QWidget *window, const QWidget *anchor)
{
    constexpr int titleBarRoom = 30;
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (anchor)
        return marginsOf(anchor);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const QMargins margins = marginsOf(other);
        if (other != window && !margins.isNull() && !(other->windowFlags() & Qt::BypassWindowManagerHint))
            return margins;
    }
    return QMargins(0, titleBarRoom, 0, 0);
}

QScreen *screenFor(const QWidget *window, const QWidget *anchor)
{
    QScreen *screen = anchor ? anchor->screen() : window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}
}

void WindowPlacement::install(QApplication *application)
{
    application->installEventFilter(new WindowPlacement(application));
}

QPoint WindowPlacement::placedOver(const QSize &frame, const QRect &anchor, const QRect &area)
{
    const auto inside = [](int wanted, int first, int length, int room) {
        return length >= room ? first : std::clamp(wanted, first, first + room - length);
    };
    const QPoint centred = anchor.center() - QPoint(frame.width() / 2, frame.height() / 2) + QPoint(1, 1);
    return QPoint(inside(centred.x(), area.left(), frame.width(), area.width()),
                  inside(centred.y(), area.top(), frame.height(), area.height()));
}

bool WindowPlacement::place(QWidget *window)
{
    if (!window || !window->isWindow() || keepsItsPlace(window))
        return false;
    const QWidget *anchor = anchorOf(window);
    QScreen *screen = screenFor(window, anchor);
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameOf(window, anchor);
    const QSize frame = window->size().grownBy(margins);
    const QPoint corner = placedOver(frame, anchor ? anchor->frameGeometry() : area, area);
    // The window's own area goes inside the frame the window manager will add.
    window->setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window->size()));
    return true;
}

void WindowPlacement::fitIntoScreen(QWidget *window)
{
    const QWidget *anchor = anchorOf(window);
    QScreen *screen = screenFor(window, anchor);
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size().shrunkBy(frameOf(window, anchor));
    if (room.isEmpty())
        return;
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        place(static_cast<QWidget *>(watched));
    return false;
}
