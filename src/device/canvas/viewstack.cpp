#include "viewstack.h"

#include <QEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>

namespace {
// How much larger than the canvas a view may be and still be laid out in it: the Teskar's 740 by 420
// picture with its page bar in the default window's 736 by 458 loses only margins.
constexpr int squeezeRoom = 16;
}

class ViewStack::Views : public QWidget
{
public:
    // A stacked layout asks for the room of its largest view, shown or not: the stack asks for this.
    QSize minimumSizeHint() const override { return m_room; }
    QSize sizeHint() const override { return m_room; }
    void setRoom(const QSize &room)
    {
        if (room == m_room)
            return;
        m_room = room;
        updateGeometry();
    }

private:
    QSize m_room{0, 0};
};

ViewStack::ViewStack(QWidget *parent)
    : QScrollArea(parent)
    , m_views(new Views)
    , m_stack(new QStackedLayout(m_views))
{
    setObjectName(QStringLiteral("deviceViewScroll"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setContentsMargins(0, 0, 0, 0);
    setWidget(m_views);
    m_views->installEventFilter(this);
    // The views paint their own ground; the bars look like the scene list's beside the canvas.
    setStyleSheet(QStringLiteral("QScrollArea#deviceViewScroll, QScrollArea#deviceViewScroll > QWidget, "
                                 "QScrollArea#deviceViewScroll > QWidget > QWidget { background: transparent; }"));
    const QString bar = QStringLiteral(
        "QScrollBar { background: rgb(45, 45, 45); margin: 0px; }"
        "QScrollBar:vertical { width: 10px; } QScrollBar:horizontal { height: 10px; }"
        "QScrollBar::handle { background: rgb(80, 80, 80); border-radius: 3px; }"
        "QScrollBar::handle:vertical { min-height: 30px; } QScrollBar::handle:horizontal { min-width: 30px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: rgb(45, 45, 45); }");
    verticalScrollBar()->setStyleSheet(bar);
    horizontalScrollBar()->setStyleSheet(bar);
    auto *corner = new QWidget;
    corner->setStyleSheet(QStringLiteral("QWidget { background: rgb(45, 45, 45); }"));
    setCornerWidget(corner);
}

void ViewStack::addView(QWidget *view)
{
    m_stack->addWidget(view);
}

void ViewStack::showView(QWidget *view)
{
    m_stack->setCurrentWidget(view);
    fitShownView();
}

bool ViewStack::eventFilter(QObject *watched, QEvent *event)
{
    // The shown view's layout changed (a mode page, a wider picture): it may need other room.
    if (watched == m_views && event->type() == QEvent::LayoutRequest)
        fitShownView();
    return QScrollArea::eventFilter(watched, event);
}

void ViewStack::resizeEvent(QResizeEvent *event)
{
    fitShownView();
    QScrollArea::resizeEvent(event);
}

void ViewStack::fitShownView()
{
    const QWidget *shown = m_stack->currentWidget();
    const QSize needed = shown ? shown->minimumSizeHint().expandedTo(shown->minimumSize()) : QSize(0, 0);
    const QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // A bar along one direction takes its width from the other.
    bool across = needed.width() > room.width() + squeezeRoom;
    const bool down = needed.height() > room.height() - (across ? bar : 0) + squeezeRoom;
    across = across || (down && needed.width() > room.width() - bar + squeezeRoom);
    m_views->setRoom(QSize(across ? needed.width() : 0, down ? needed.height() : 0));
}
