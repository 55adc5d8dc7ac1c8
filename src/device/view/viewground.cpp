#include "viewground.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

ViewGround::ViewGround(QWidget &view)
    : m_view(view)
{
}

void ViewGround::paint()
{
    QStyleOption option;
    option.initFrom(&m_view);
    QPainter painter(&m_view);
    m_view.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &m_view);
}

void ViewGround::onViewEvent(const QObject *watched, const QEvent *event)
{
    if (watched == &m_view
        && (event->type() == QEvent::Resize || event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange))
        m_view.setAttribute(Qt::WA_OpaquePaintEvent, coversView());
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
        QStyleOption option;
        option.initFrom(widget);
        QPainter painter(&ground);
        widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
    }
    for (int y = 0; y < ground.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
        for (int x = 0; x < ground.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}
