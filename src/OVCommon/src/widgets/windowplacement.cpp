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

bool isShownWindow(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup
           && window->windowType() != Qt::ToolTip;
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

// The frame the window manager adds around a window, as it added it around the anchor.
QMargins frameOf(const QWidget *window, const QWidget *anchor)
{
    if (!anchor || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QRect outer = anchor->frameGeometry();
    const QRect inner = anchor->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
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
    QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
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

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        place(static_cast<QWidget *>(watched));
    return false;
}
