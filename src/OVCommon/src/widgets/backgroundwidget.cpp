#include "backgroundwidget.h"

#include <QPainter>
#include <QStyleOption>

BackgroundWidget::BackgroundWidget(QWidget *parent)
    : QWidget(parent)
{
}

void BackgroundWidget::setBackgroundPixmap(const QPixmap &pixmap)
{
    m_source = pixmap;
    updateScaledPixmap();
}

void BackgroundWidget::updateScaledPixmap()
{
    if (m_source.isNull() || width() < 1 || height() < 1)
        m_scaled = QPixmap();
    else
        m_scaled = m_source.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void BackgroundWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_scaled.isNull())
        painter.drawPixmap(rect(), m_scaled);
    painter.end();
    QWidget::paintEvent(event);
}

void BackgroundWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScaledPixmap();
}
