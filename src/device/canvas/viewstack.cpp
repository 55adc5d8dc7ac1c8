#include "viewstack.h"

#include <QScrollBar>
#include <QStackedLayout>

class ViewStack::Views : public QWidget
{
public:
    explicit Views(QStackedLayout *stack)
        : m_stack(stack)
    {
        setLayout(stack);
    }

    // A stacked layout asks for the room of its largest view, shown or not.
    QSize minimumSizeHint() const override
    {
        const QWidget *shown = m_stack->currentWidget();
        return shown ? shown->minimumSizeHint().expandedTo(shown->minimumSize()) : QSize();
    }
    QSize sizeHint() const override
    {
        const QWidget *shown = m_stack->currentWidget();
        return shown ? shown->sizeHint() : QSize();
    }

private:
    QStackedLayout *m_stack;
};

ViewStack::ViewStack(QWidget *parent)
    : QScrollArea(parent)
    , m_stack(new QStackedLayout)
{
    setObjectName(QStringLiteral("deviceViewScroll"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_views = new Views(m_stack);
    setWidget(m_views);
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
    m_views->updateGeometry();
}
