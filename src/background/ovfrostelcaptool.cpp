/*
 * Turns mouse input into a region held in m_region, with m_hitMode as the link between events.
 * Hovering runs hitTest, which stores what lies under the pointer; a press starts a drag in that
 * mode, dragTo applies it as the pointer moves, and the release emits selectionCompleted and tests
 * again. Ellipse mode reads the angle and distances that ellipseGeometry leaves in members, so
 * that method has to run first. Painting dims the area around the region, and onSelectionCompleted
 * replaces the toolbar.
 */
#include "ovfrostelcaptool.h"

#include "ovdevice.h"
#include "toolbarwindow_wistel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {
constexpr int margin = 10;

// Inclusive on both sides: for an edge at 100, points from 90 to 110 count as near.
bool near(int point, int edge) { return edge - margin <= point && point <= edge + margin; }
}

ovfrostelCapTool::ovfrostelCapTool(QWidget *deviceView, OVDevice *device)
    : QWidget(nullptr)
    , m_deviceView(deviceView)
    , m_device(device)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    // Without tracking, moves arrive only while a button is down, and hitTest could not set the
    // mode before the press that uses it.
    setMouseTracking(true);
}

QRect ovfrostelCapTool::region() const { return m_region; }
void ovfrostelCapTool::setRegion(const QRect &region) { m_region = region; }
bool ovfrostelCapTool::isRectangleMode() const { return m_rectangleMode; }
void ovfrostelCapTool::setRectangleMode(bool rectangle) { m_rectangleMode = rectangle; }
bool ovfrostelCapTool::isKeyArea() const { return m_keyArea; }
void ovfrostelCapTool::setKeyArea(bool keyArea) { m_keyArea = keyArea; }
bool ovfrostelCapTool::isAutoSize() const { return m_autoSize; }
void ovfrostelCapTool::setAutoSize(bool autoSize) { m_autoSize = autoSize; }
bool ovfrostelCapTool::canMove() const { return m_canMove; }
void ovfrostelCapTool::setIdleMarker(bool idle) { m_idleMarker = idle; }
int ovfrostelCapTool::hitMode() const { return m_hitMode; }
ToolbarWindow_Wistel *ovfrostelCapTool::toolbar() const { return m_toolbar; }
QPointer<OVDevice> ovfrostelCapTool::device() const { return m_device; }
// Checked only when a button is pressed, so a drag already under way carries on after this is set
// to false.
void ovfrostelCapTool::onSetCanMov(bool canMove) { m_canMove = canMove; }

// Dragging one edge past its opposite leaves m_region with left greater than right. This sorts the
// stored coordinates themselves: left 200 and right 100 become 100 and 200, a width of 101 since
// both end pixels count.
QRect ovfrostelCapTool::normalised() const
{
    return QRect(QPoint(qMin(m_region.left(), m_region.right()), qMin(m_region.top(), m_region.bottom())),
                 QPoint(qMax(m_region.left(), m_region.right()), qMax(m_region.top(), m_region.bottom())));
}

// Dividing each offset by the height or width turns the ellipse into a circle, so the angle picks
// the matching rim point. Adding 1.57 makes it run from about 0 degrees at the bottom through 90
// at the right and 180 at the top to 270 at the left. The radius includes a 10 pixel margin: with
// a 200 by 100 region and the cursor to the right, the rim is 100 away and m_rimRadius is 110.
void ovfrostelCapTool::ellipseGeometry(const QPoint &cursor)
{
    const QRect r = normalised();
    const double w = r.width();
    const double h = r.height();
    const double cx = r.left() + w / 2;
    const double cy = r.top() + h / 2;
    if (w <= 0 || h <= 0) {
        m_cursorAngle = 0;
        m_rimRadius = m_rimMargin;
        m_cursorDistance = float(std::hypot(cursor.x() - cx, cursor.y() - cy));
        return;
    }
    m_cursorAngle = float(std::atan2((cy - cursor.y()) / h * 0.5, (cursor.x() - cx) / w * 0.5) + 1.57);
    const double rimX = cx + std::sin(m_cursorAngle) * w / 2;
    const double rimY = cy + std::cos(m_cursorAngle) * h / 2;
    m_rimRadius = float(std::hypot(rimX - cx, rimY - cy) + m_rimMargin);
    m_cursorDistance = float(std::hypot(cursor.x() - cx, cursor.y() - cy));
}

void ovfrostelCapTool::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_canMove)
        return;
    // Edges crossed in the last drag are put in order first, so that left and top mean the same
    // sides again when dragTo moves them.
    m_region = normalised();
    const QPoint point = event->position().toPoint();
    if (m_hitMode == -1) {
        m_lastPoint = point;
    } else if (m_hitMode == 0) {
        // In mode 0 this point stays the fixed corner of the new region for the whole drag; in
        // mode -1 it moves along with the pointer.
        m_lastPoint = point;
        m_region = QRect();
    }
    m_pressed = true;
}

void ovfrostelCapTool::dragTo(const QPoint &p)
{
    const bool right = m_hitMode == 2 || m_hitMode == 3;
    const bool bottom = m_hitMode == 2 || m_hitMode == 4;
    switch (m_hitMode) {
    case -1:
        m_region.translate(p - m_lastPoint);
        // The shift is relative to the previous event, so the reference point must advance or
        // earlier movement would be added again.
        m_lastPoint = p;
        return;
    case 0:
        m_region = QRect(m_lastPoint, p).normalized();
        return;
    case 5:
        m_region.setLeft(p.x());
        return;
    case 6:
        m_region.setRight(p.x());
        return;
    case 7:
        m_region.setTop(p.y());
        return;
    case 8:
        m_region.setBottom(p.y());
        return;
    default:
        break;
    }
    // Modes 1 to 4 are the corners top left, bottom right, top right and bottom left, hence the
    // pairs tested for right and bottom.
    QPoint corner = p;
    if (!m_rectangleMode) {
        // The corner of an ellipse's bounding box lies away from the rim the user grabs, so the
        // gap is measured once, on the first move. With left at 100 and the pointer at 130 the gap
        // is 30, and moving to 150 puts left at 120. Measuring it on later moves as well would
        // hold the corner still.
        if (!m_cornerDragStarted) {
            m_cornerOffsetX = float(right ? std::abs(m_region.right() + 1 - p.x()) : std::abs(m_region.left() - p.x()));
            m_cornerOffsetY = float(bottom ? std::abs(m_region.bottom() + 1 - p.y()) : std::abs(m_region.top() - p.y()));
            m_cornerDragStarted = true;
        }
        corner = QPoint(int(right ? float(p.x()) + m_cornerOffsetX : float(p.x()) - m_cornerOffsetX),
                        int(bottom ? float(p.y()) + m_cornerOffsetY : float(p.y()) - m_cornerOffsetY));
    }
    if (right)
        m_region.setRight(corner.x());
    else
        m_region.setLeft(corner.x());
    if (bottom)
        m_region.setBottom(corner.y());
    else
        m_region.setTop(corner.y());
}

void ovfrostelCapTool::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // No hit test runs during a drag, so the mode chosen before the press stays in force until the
    // release.
    if (m_pressed)
        dragTo(point);
    else
        hitTest(point);
    update();
}

void ovfrostelCapTool::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // The region goes out as dragged, possibly with crossed edges; onSelectionCompleted sorts them
    // itself.
    emit selectionCompleted(m_region);
    m_pressed = false;
    m_cornerDragStarted = false;
    // Testing again here gives a second press the right mode even if the pointer has not moved
    // since.
    hitTest(event->position().toPoint());
    update();
}

// The base handler calls mousePressEvent, so the second press of a double click can start a drag
// too.
void ovfrostelCapTool::mouseDoubleClickEvent(QMouseEvent *event) { QWidget::mouseDoubleClickEvent(event); }

void ovfrostelCapTool::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_toolbar)
        m_toolbar->StopRecordThread();
    close();
    // The window deletes itself, so it has to be created with new, and deletion waits until this
    // handler has returned.
    deleteLater();
}

// Sets m_hitMode: -1 moves the region, 0 draws a new one, 1 to 4 are corners, and 5 to 8 are the
// left, right, top and bottom edges. A null region leaves the mode unchanged.
void ovfrostelCapTool::hitTest(const QPoint &p)
{
    if (m_region.isNull())
        return;
    if (!m_rectangleMode) {
        ellipseGeometry(p);
        if (m_cursorDistance > m_rimRadius) {
            m_hitMode = 0;
            setCursor(Qt::ArrowCursor);
            return;
        }
    }
    const bool left = near(p.x(), m_region.left());
    const bool right = near(p.x(), m_region.right());
    const bool top = near(p.y(), m_region.top());
    const bool bottom = near(p.y(), m_region.bottom());
    const int edges = left ? 5 : right ? 6 : top ? 7 : bottom ? 8 : 0;
    if (m_rectangleMode) {
        // Corners come before single edges because a point at a corner is near an edge as well.
        if (normalised().adjusted(margin, margin, -margin, -margin).contains(p))
            m_hitMode = -1;
        else if (left && top)
            m_hitMode = 1;
        else if (right && bottom)
            m_hitMode = 2;
        else if (right && top)
            m_hitMode = 3;
        else if (left && bottom)
            m_hitMode = 4;
        else
            m_hitMode = edges;
    } else {
        const double t = m_cursorAngle * 180 / 3.1415926;
        // The grab band reaches 10 pixels to either side of the rim: with m_rimRadius at 110,
        // distances below 90 move the region and 90 to 110 resize it. The angle ranges surround
        // the diagonals, and the gaps between them fall back to the edges, so 90 degrees at the
        // right gives mode 6.
        if (m_cursorDistance < m_rimRadius - 20)
            m_hitMode = -1;
        else if (t >= 205 && t <= 250)
            m_hitMode = 1;
        else if (t >= 25 && t <= 70)
            m_hitMode = 2;
        else if (t >= 115 && t <= 160)
            m_hitMode = 3;
        else if (t >= -70 && t <= -25)
            m_hitMode = 4;
        else
            m_hitMode = edges;
    }
    updateCursor(p);
}

// Mirrors the order of tests in hitTest, so a change to the zones there is needed here too. In
// ellipse mode it reads the values ellipseGeometry has just stored.
void ovfrostelCapTool::updateCursor(const QPoint &p)
{
    const QRect r = normalised();
    const bool left = near(p.x(), r.left());
    const bool right = near(p.x(), r.right());
    const bool top = near(p.y(), r.top());
    const bool bottom = near(p.y(), r.bottom());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_rectangleMode) {
        if (r.adjusted(margin, margin, -margin, -margin).contains(p))
            shape = Qt::SizeAllCursor;
        else if ((left && top) || (right && bottom))
            shape = Qt::SizeFDiagCursor;
        else if ((right && top) || (left && bottom))
            shape = Qt::SizeBDiagCursor;
        else if (left || right)
            shape = Qt::SizeHorCursor;
        else if (top || bottom)
            shape = Qt::SizeVerCursor;
    } else {
        const double t = m_cursorAngle * 180 / 3.1415926;
        if (m_cursorDistance < m_rimRadius - 20)
            shape = Qt::SizeAllCursor;
        else if ((t >= 205 && t <= 250) || (t >= 25 && t <= 70))
            shape = Qt::SizeFDiagCursor;
        else if ((t >= 115 && t <= 160) || (t >= -70 && t <= -25))
            shape = Qt::SizeBDiagCursor;
        else if (left || right)
            shape = Qt::SizeHorCursor;
        else if (top || bottom)
            shape = Qt::SizeVerCursor;
    }
    setCursor(shape);
}

void ovfrostelCapTool::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect r = normalised();
    QPainterPath whole;
    whole.addRect(rect());
    QPainterPath inside;
    if (m_rectangleMode)
        inside.addRect(r);
    else
        inside.addEllipse(r);
    painter.fillPath(whole.subtracted(inside), QColor(0, 0, 0, 50));
    // An alpha of 1 is practically invisible but not fully transparent; on Windows, pixels of a
    // translucent window with zero alpha let clicks through to what lies below.
    painter.fillPath(inside, QColor(0, 0, 0, 1));
    if (m_rectangleMode) {
        // Clipping to the outside keeps the border from covering pixels of the region itself.
        painter.setClipPath(whole.subtracted(inside));
        painter.setPen(QPen(m_canMove ? QColor(0x5c, 0xe5, 0x00) : QColor(Qt::red), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right() + 1, r.bottom() + 1)));
        return;
    }
    painter.setPen(QPen(m_idleMarker ? QColor(71, 20, 148) : QColor(Qt::red), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(r);
    if (m_idleMarker) {
        // The icon grows with the region up to 60 pixels: 400 by 240 gives 640 / 16 = 40.
        const int side = int(qMin(60.0, (r.width() + r.height()) / 16.0));
        const QPixmap icon = QPixmap(QStringLiteral(":/images/WistelCap1.png"))
                                 .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(int(r.left() + r.width() / 2.0 - side / 2.0), int(r.top() + r.height() / 2.0 - side / 2.0), icon);
    }
    ellipseGeometry(QCursor::pos());
}

void ovfrostelCapTool::onSelectionCompleted(const QRect &rect)
{
    if (m_toolbar) {
        m_toolbar->deleteLater();
        m_toolbar = nullptr;
    }
    const int left = qMin(rect.left(), rect.right());
    const int right = qMax(rect.left(), rect.right());
    const int top = qMin(rect.top(), rect.bottom());
    const int bottom = qMax(rect.top(), rect.bottom());
    // Centres the 360 pixel wide toolbar under the region: for 100 to 299 this is 100 + 100 - 180
    // = 20.
    const int x0 = int(left + (right - left + 1) * 0.5 - 180);
    const int y0 = bottom + 11;
    QRect screen(0, 0, 1920, 1080);
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    // Pushes the toolbar back onto the screen. On a 1080 pixel high screen starting at 0, a region
    // ending at 1079 gives y0 = 1090 and a shift of 1079 - 1138 = -59, so the toolbar starts at
    // 1031, over the region.
    const int shiftX = qMax(0, screen.left() - x0) + qMin(0, screen.right() - (x0 + 360));
    const int shiftY = qMax(0, screen.top() - y0) + qMin(0, screen.bottom() - (bottom + 59));
    const QRect geometry = QRect(QPoint(x0, y0), QPoint(x0 + 359, y0 + 47)).translated(shiftX, shiftY);
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    m_toolbar = new ToolbarWindow_Wistel(geometry, area, m_device.data(), this);
    m_toolbar->GetWlabel()->setText(QStringLiteral("W:  %1PX").arg(right - left + 1));
    m_toolbar->GetHlabel()->setText(QStringLiteral("H:  %1PX").arg(bottom - top + 1));
    m_toolbar->show();
    update();
    m_toolbar->update();
}
