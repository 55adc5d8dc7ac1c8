/*
 * Draws a small dark box with a white quarter arc that turns while something loads. start() runs a
 * timer whose ticks advance m_angle and request a repaint, and paintEvent draws the arc at that
 * angle. After stop() the object is deleted, so callers must drop their pointer to it.
 */
#include "loadingbox.h"

#include "languageutilities.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

LoadingBox::LoadingBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Six degrees per 16 ms tick make a full turn in 60 ticks, roughly one second. The modulo
        // wraps 354 + 6 back to 0.
        m_angle = (m_angle + 6) % 360;
        update();
    });
    m_text = LanguageUtilities::instance()->getTranslation(QStringLiteral("waitDevUpDateUI"),
                                                            QStringLiteral("正在获取服务器版本号Loading..."));
}

void LoadingBox::start()
{
    // Repeated calls are harmless: a running timer is not restarted.
    if (!m_timer.isActive())
        m_timer.start(16);
    if (!isVisible())
        show();
}

void LoadingBox::stop()
{
    m_timer.stop();
    close();
}

QSize LoadingBox::sizeHint() const
{
    return QSize(160, 120);
}

int LoadingBox::angle() const
{
    return m_angle;
}

void LoadingBox::showEvent(QShowEvent *event)
{
    // The size must be settled before the move, which centres by half of it. A 160x120 box on a
    // 1920x1080 screen at the origin goes to (959 - 79, 539 - 59) = (880, 480).
    adjustSize();
    const QRect area = parentWidget() ? parentWidget()->geometry() : QGuiApplication::primaryScreen()->geometry();
    move(area.center() - rect().center());
    QWidget::showEvent(event);
}

void LoadingBox::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawRoundedRect(rect(), 8, 8);

    // The shift and rotation apply to the arc alone; without the restore the text below would turn
    // with it.
    painter.save();
    painter.translate((w - 1) / 2, (h - 1) / 2 - 8);
    painter.rotate(m_angle);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 90 * 16 is a quarter circle.
    painter.drawArc(QRect(-20, -20, 40, 40), 0, 90 * 16);
    painter.restore();

    QFont font(QApplication::font().family(), 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Wrapped, so a text wider than the box is not cut off at both sides.
    painter.drawText(QRect(QPoint(0, (h - 1) / 2 + 12), QPoint(w - 1, (h - 1) / 2 + 41)),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
}
