#include "windowtitleroom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace {
// A title bar as desktops draw it: a bold title centred between the window's icon and its buttons.
// Window managers draw the buttons they like (openbox three, whatever the window asks for): the room
// of three, and of the icon, is kept on both sides.
constexpr int titleButtonWidth = 24;
constexpr int titleButtons = 4;
constexpr int titleMargin = 24;
constexpr int titlePixelSize = 14;

bool isTitledWindow(const QWidget *widget)
{
    if (!widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !widget->windowTitle().trimmed().isEmpty();
}
}

void WindowTitleRoom::install()
{
    static WindowTitleRoom *const room = [] {
        auto *created = new WindowTitleRoom;
        created->setParent(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    Q_UNUSED(room)
}

int WindowTitleRoom::titleWidth(const QWidget *window)
{
    const QString title = window->windowTitle().trimmed();
    if (title.isEmpty())
        return 0;
    QFont font = QApplication::font();
    font.setPixelSize(titlePixelSize);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * titleButtons * titleButtonWidth + titleMargin;
}

void WindowTitleRoom::makeRoom(QWidget *window)
{
    if (window->minimumWidth() == window->maximumWidth())
        return;
    const int needed = std::min(titleWidth(window), window->maximumWidth());
    auto *box = qobject_cast<QMessageBox *>(window);
    if (!box) {
        window->setMinimumWidth(std::max(window->minimumWidth(), needed));
        return;
    }
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    // The rest of the box's width: its margins, its icon and the space beside the icon.
    int others = 0;
    if (QLayout *layout = box->layout()) {
        const QMargins margins = layout->contentsMargins();
        others += margins.left() + margins.right();
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            others += std::max(0, grid->horizontalSpacing());
    }
    if (auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        others += icon->sizeHint().width();
    label->setMinimumWidth(std::max(label->minimumWidth(), needed - others));
}

bool WindowTitleRoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isTitledWindow(widget))
            makeRoom(widget);
    }
    return QObject::eventFilter(watched, event);
}
