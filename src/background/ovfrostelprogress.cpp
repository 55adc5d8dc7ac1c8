/*
 * Emitting sigShowProgress leads to onShowProgress, which fits the width to the text, starts a
 * timer that slides the widget and hides it afterwards, while paintEvent draws the stored text.
 */
#include "ovfrostelprogress.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QTimer>

ovFrostelProgress::ovFrostelProgress(QWidget *parent)
    : QWidget(parent)
{
    // The default connection type queues the call when the signal is emitted from another thread,
    // so the widget is touched only in its own.
    connect(this, &ovFrostelProgress::sigShowProgress, this, &ovFrostelProgress::onShowProgress);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(120, 50);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setColor(QColor(0, 0, 0, 160));
    shadow->setOffset(3, 3);
    setGraphicsEffect(shadow);
    setContentsMargins(10, 10, 10, 10);
    hide();
}

QString ovFrostelProgress::text() const { return m_text; }

void ovFrostelProgress::onShowProgress(QString title, int timeout)
{
    const int advance = fontMetrics().horizontalAdvance(title);
    setFixedWidth(advance > 120 ? advance + 10 : 120);
    m_text = title;
    m_counter = 0;
    auto *slide = new QTimer(this);
    slide->setInterval(1);
    connect(slide, &QTimer::timeout, this, [this, slide, timeout] {
        const int w = width();
        // Moves one pixel per tick: at a width of 120, x runs from 86 to 205.
        move(m_counter - w + 206, 5);
        ++m_counter;
        if (m_counter < w)
            return;
        slide->stop();
        // The timer is still running this handler, so its deletion is deferred. The display time
        // counts from the end of the slide.
        slide->deleteLater();
        QTimer::singleShot(timeout, this, &QWidget::hide);
    });
    slide->start();
    show();
    raise();
}

void ovFrostelProgress::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(56, 56, 56));
    painter.drawRoundedRect(QRect(5, 5, width() - 10, height() - 10), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
