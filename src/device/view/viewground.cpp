#include "viewground.h"

#include "ovactioncanvaslabel.h"

#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

namespace {
void paintGround(QWidget &view, QPainter &painter)
{
    QStyleOption option;
    option.initFrom(&view);
    view.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &view);
}

// Changes of a child that may change what lies beneath a key.
bool movesChild(QEvent::Type type)
{
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide
           || type == QEvent::ZOrderChange;
}

// Changes of the view that change its ground.
bool changesGround(QEvent::Type type)
{
    return type == QEvent::Resize || type == QEvent::Polish || type == QEvent::StyleChange
           || type == QEvent::PaletteChange || type == QEvent::EnabledChange;
}
}

ViewGround::ViewGround(QWidget &view)
    : m_view(view)
{
}

void ViewGround::paint()
{
    QPainter painter(&m_view);
    paintGround(m_view, painter);
}

void ViewGround::onViewEvent(QObject *watched, const QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_view) {
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved) {
            QObject *child = static_cast<const QChildEvent *>(event)->child();
            if (type == QEvent::ChildAdded && child->isWidgetType())
                child->installEventFilter(&m_view);
            withdraw();
        } else if (changesGround(type)) {
            m_covers = coversView();
            m_view.setAttribute(Qt::WA_OpaquePaintEvent, m_covers);
            withdraw();
        }
    } else if (movesChild(type) && watched->parent() == &m_view && watched->isWidgetType()) {
        withdraw();
    }
}

void ViewGround::withdraw()
{
    for (const QPointer<OVActionCanvasLabel> &key : std::as_const(m_grounded)) {
        if (key)
            key->setGround({});
    }
    m_grounded.clear();
    if (m_handOutQueued)
        return;
    m_handOutQueued = true;
    QTimer::singleShot(0, &m_view, [this] { handOut(); });
}

void ViewGround::handOut()
{
    m_handOutQueued = false;
    if (!m_covers || m_view.autoFillBackground())
        return;
    QWidget *view = &m_view;
    for (QObject *child : m_view.children()) {
        auto *key = qobject_cast<OVActionCanvasLabel *>(child);
        if (!key || !standsOnGround(key))
            continue;
        key->setGround([view, key](QPainter &painter) {
            painter.save();
            painter.translate(-key->pos());
            paintGround(*view, painter);
            painter.restore();
        });
        m_grounded.append(key);
    }
}

bool ViewGround::standsOnGround(const QWidget *key) const
{
    // Children are stacked in their order: those before the key lie beneath it.
    for (const QObject *child : m_view.children()) {
        if (child == key)
            return true;
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisibleTo(&m_view)
            && widget->geometry().intersects(key->geometry()))
            return false;
    }
    return false;
}

bool ViewGround::coversView() const
{
    QWidget *widget = &m_view;
    if (widget->size().isEmpty())
        return false;
    const qreal ratio = widget->devicePixelRatioF();
    QImage ground(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    ground.setDevicePixelRatio(ratio);
    ground.fill(Qt::transparent);
    {
        QPainter painter(&ground);
        paintGround(*widget, painter);
    }
    for (int y = 0; y < ground.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
        for (int x = 0; x < ground.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}
