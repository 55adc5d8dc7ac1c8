#include "kivvelkeypadpreview.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int keysPerRow = 5;
constexpr int sweepIntervalMs = 400;

void drawRounded(QPainter &painter, const QRect &rect, int radius, const QColor &outline, const QColor &fill)
{
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
}
}

KivvelKeypadPreview::KivvelKeypadPreview(QWidget *parent)
    : QWidget(parent)
    , m_sweepTimer(new QTimer(this))
    , m_indicator(QStringLiteral(":/images/kivvel_calibration_press_indicator.png"))
{
    setFixedSize(227, 120);
    m_sweepTimer->setInterval(sweepIntervalMs);
    connect(m_sweepTimer, &QTimer::timeout, this, &KivvelKeypadPreview::advanceSweep);
}

void KivvelKeypadPreview::setCompletedKeys(int keys)
{
    m_completedKeys = qBound(0, keys, keyCount);
    // The device has begun: the sweep would light keys that are not to be held.
    if (m_completedKeys > 0 && m_sweepTimer->isActive())
        endSweep();
    update();
}

int KivvelKeypadPreview::completedKeys() const { return m_completedKeys; }

int KivvelKeypadPreview::sweepStep() const { return m_sweepStep; }

bool KivvelKeypadPreview::isIndicatorVisible() const { return m_indicatorVisible; }

void KivvelKeypadPreview::restartSweep()
{
    m_sweepTimer->stop();
    m_sweepStep = 0;
    m_indicatorVisible = false;
    update();
    m_sweepTimer->start();
}

void KivvelKeypadPreview::advanceSweep()
{
    if (m_sweepStep > keyCount - 1)
        endSweep();
    else
        ++m_sweepStep;
    update();
}

void KivvelKeypadPreview::endSweep()
{
    m_sweepTimer->stop();
    m_indicatorVisible = true;
    m_sweepStep = 0;
}

QRect KivvelKeypadPreview::keyRect(int key)
{
    return QRect(30 + 31 * (key % keysPerRow), 16 + 31 * (key / keysPerRow), 24, 24);
}

void KivvelKeypadPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x29, 0x29, 0x29));
    painter.drawRoundedRect(rect(), 6, 6);
    drawRounded(painter, QRect(20, 9, 169, 102), 9, QColor(0x64, 0x66, 0x6a), QColor(0x24, 0x24, 0x24));
    for (int key = 0; key < keyCount; ++key) {
        if (key < m_completedKeys)
            drawRounded(painter, keyRect(key), 3, QColor(0x10, 0xb9, 0x60), QColor(0x10, 0xb9, 0x60));
        else if (key < m_sweepStep)
            drawRounded(painter, keyRect(key), 3, QColor(0x16, 0x88, 0xf8), QColor(0x16, 0x88, 0xf8));
        else
            drawRounded(painter, keyRect(key), 3, QColor(0x5e, 0x62, 0x67), QColor(0x29, 0x29, 0x29));
    }
    for (const int y : {16, 50, 84}) {
        painter.setPen(QPen(QColor(0x68, 0x6b, 0x70), 1));
        painter.setBrush(QColor(0x29, 0x29, 0x29));
        painter.drawEllipse(QRect(196, y, 22, 22));
        painter.setPen(QPen(QColor(0x47, 0x4a, 0x4e), 1));
        painter.drawEllipse(QRect(199, y + 3, 16, 16));
    }
    if (m_indicatorVisible && m_completedKeys < keyCount && !m_indicator.isNull()) {
        const QRect key = keyRect(m_completedKeys);
        painter.drawPixmap(QRect(key.left() - 5, key.top() - 1, 42, 42), m_indicator);
    }
}
