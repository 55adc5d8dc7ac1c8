#include "windowtitleroom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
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
// The message box's row that holds the title's room.
const char *const roomRowProperty = "titleRoomRow";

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
    // Its layout holds a row of that width below the rest; a spacer, so no text is wrapped otherwise.
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    if (!grid)
        return;
    const int width = needed - grid->contentsMargins().left() - grid->contentsMargins().right();
    const QVariant row = box->property(roomRowProperty);
    // Shown before: its row is there still, unless the box laid itself out anew.
    QLayoutItem *item = row.isValid() ? grid->itemAtPosition(row.toInt(), 0) : nullptr;
    if (QSpacerItem *spacer = item ? item->spacerItem() : nullptr) {
        spacer->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->invalidate();
        return;
    }
    const int added = grid->rowCount();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), added, 0, 1, grid->columnCount());
    box->setProperty(roomRowProperty, added);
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
