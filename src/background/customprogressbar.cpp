/*
 * Draws a slider with two handles and turns mouse drags into a pair of percentages. A press picks
 * a handle, moves change that handle's value and repaint, and both press and release decode the
 * frame at the value and emit it. The decoder is held as a raw pointer that can be swapped from
 * outside; the one held last is deleted with the widget.
 */
#include "customprogressbar.h"

#include "ovfrostelvideoframenumber.h"

#include <QMouseEvent>
#include <QPainter>

CustomProgressBar::CustomProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_decoder(new VideoDecoder)
{
    // The track lies at fixed pixels made for this size: at 100 the right handle covers x 764 to
    // 777, the last column.
    setFixedSize(778, 45);
}

// The decoder held at the end goes with the bar.
CustomProgressBar::~CustomProgressBar() { delete m_decoder; }

int CustomProgressBar::getLeftValue() const { return m_leftValue; }
int CustomProgressBar::getRightValue() const { return m_rightValue; }

void CustomProgressBar::setValues(int left, int right)
{
    // Stored as given: the caller keeps both within 0 to 100 and left not above right.
    m_leftValue = left;
    m_rightValue = right;
    update();
}

void CustomProgressBar::setRange(int left, int right) { setValues(left, right); }
VideoDecoder *CustomProgressBar::GetVideoDecoder() const { return m_decoder; }
void CustomProgressBar::SetVideoDecoder(VideoDecoder *decoder) { m_decoder = decoder; }
void CustomProgressBar::setCountingFrames(bool counting) { m_counting = counting; }

bool CustomProgressBar::VedioModOpenFile(const QString &path) { return m_decoder && m_decoder->openFile(path); }

int CustomProgressBar::handleX(int value) const
{
    // The track runs from x 7 to 770, 764 pixels, so 0 gives 7, 50 gives 389 and 100 gives 771,
    // just past its last pixel.
    return int(m_track.left() + (m_track.right() - m_track.left() + 1) * value / 100.0);
}

QRect CustomProgressBar::handleSquare(int value) const
{
    return QRect(handleX(value) - m_handleRadius, m_track.top() - m_handleRadius, 2 * m_handleRadius,
                 2 * m_handleRadius);
}

void CustomProgressBar::showHeldFrame()
{
    // Without a held handle nothing is decoded, so a click elsewhere on the bar emits no frame.
    if (!m_decoder || !m_decoder->isOpen() || (!m_leftDragging && !m_rightDragging))
        return;
    const qint64 count = m_decoder->frameCount();
    if (count <= 0)
        return;
    const int value = m_leftDragging ? m_leftValue : m_rightValue;
    // The percentage becomes a frame number, rounded down: 25 percent of 301 frames gives frame
    // 75.
    const QImage frame = m_decoder->getFrame(qint64(float(value / 100.0 * count)), m_counting);
    if (!frame.isNull())
        emit sigShowFrame(frame);
}

void CustomProgressBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // The left handle is tested first, so it wins where the two overlap.
    if (handleSquare(m_leftValue).contains(point))
        m_leftDragging = true;
    else if (handleSquare(m_rightValue).contains(point))
        m_rightDragging = true;
    showHeldFrame();
}

void CustomProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_leftDragging && !m_rightDragging)
        return;
    // The upper bound is one past the track, or 100 could not be reached: x 770 gives 99, x 771
    // gives 100.
    const int x = qBound(m_track.left(), event->position().toPoint().x(), m_track.right() + 1);
    const int value = int(double(x - m_track.left()) / (m_track.right() + 1 - m_track.left()) * 100.0);
    // The held handle stops at the other one instead of crossing it.
    if (m_leftDragging)
        m_leftValue = qMin(value, m_rightValue);
    else
        m_rightValue = qMax(value, m_leftValue);
    update();
}

void CustomProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    // Comes before the flags are cleared, because showHeldFrame reads them to find the held
    // handle.
    showHeldFrame();
    m_leftDragging = false;
    m_rightDragging = false;
    setCursor(Qt::ArrowCursor);
}

void CustomProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRect(m_track);
    const int y = int(m_track.top() + (m_track.bottom() - m_track.top() + 1) * 0.5);
    painter.setPen(QPen(QColor(74, 140, 238), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(handleX(m_leftValue), y, handleX(m_rightValue), y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(239, 239, 239));
    painter.drawEllipse(handleSquare(m_leftValue));
    painter.drawEllipse(handleSquare(m_rightValue));
}
