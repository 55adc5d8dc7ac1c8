/*
 * Works out where a scaled picture lies in a window and which part of it falls under a centred
 * frame. load() sets the base size, the position and the slider steps; zoom() rescales the source
 * from that base around an anchor, which alignments and drags move on. During a drag, move() lets
 * checkSnapping() hold or free an axis before the cursor's position is applied. load() has to come
 * first, since the steps are 0 until it has run with a picture.
 */
#include "pictureframemodel.h"

#include <QPainter>
#include <QSet>

#include <cmath>
#include <cstdlib>

PictureFrameModel::PictureFrameModel(const QSize &window, const QSizeF &target, Fit fit)
    : m_window(window)
    , m_target(target)
    , m_fit(fit)
{
}

// Each step depends on the width alone, so a width seen before means the search goes round for ever
// (10 and 9 for a height of 1 and a target of 800): it stops there, as it stops at 1, where the next
// step would divide by zero. Within a load the width only shrinks, to the target at the latest.
void PictureFrameModel::adjustImageResolutionByWidth(int &width, int &height, int target)
{
    if (width <= 0)
        return;
    QSet<int> seen;
    float ratio = float(target) / width;
    while (std::abs(height - int(height * ratio)) % 17 != 0 && width > 1) {
        seen.insert(width);
        const int up = width + 1;
        const int down = width - 1;
        // Both quotients are integer divisions: for a target of 800 the widths 9 and 11 stand for
        // 88 and 72, equally far from the ratio 80 at width 10, and a tie goes down.
        const int next = std::abs(float(target / down) - ratio) > std::abs(float(target / up) - ratio) ? up : down;
        if (seen.contains(next))
            return;
        width = next;
        ratio = float(target) / width;
    }
}

void PictureFrameModel::adjustImageResolutionByHeight(int &width, int &height, int target)
{
    adjustImageResolutionByWidth(height, width, target);
}

// Growing the picture as a whole keeps its shape, and its excess, along - trunc(along x target /
// across), grows by a pixel with each pixel along the fitted side: within 17 pixels it is a
// multiple of 17. (Shrinking the other side alone, as the stand-alone searches do, squeezes the
// picture: a 16:9 one fitted to the card strip's frame came out at 2:1.)
QSize PictureFrameModel::seventeenPixelFit(const QSize &fitted, const QSize &source, int fitSide) const
{
    const bool widthFits = fitSide == 1;
    const float target = float(widthFits ? m_target.height() : m_target.width());
    // Example: a 400x300 picture fitted to a 160x90 frame is 160x120, with an excess of 160 - 120
    // = 40. Eleven pixels on, 171x128 gives 171 - 120 = 51, which is 3 x 17, and is taken. The
    // second 17 tries allow for truncation making the excess skip a value.
    for (int grow = 0; grow < 2 * 17; ++grow) {
        QSize size = fitted;
        if (grow > 0 && widthFits)
            size = QSize(fitted.width() + grow, int(float(double(fitted.width() + grow) * source.height() / source.width())));
        else if (grow > 0)
            size = QSize(int(float(double(fitted.height() + grow) * source.width() / source.height())), fitted.height() + grow);
        const int along = widthFits ? size.width() : size.height();
        const int across = widthFits ? size.height() : size.width();
        // A very flat or narrow picture can truncate to 0 here, and the next test divides by this
        // side.
        if (across <= 0)
            break;
        if (std::abs(along - int(float(along) * (target / float(across)))) % 17 == 0)
            return size;
    }
    return fitted;
}

void PictureFrameModel::setTarget(const QSizeF &target) { m_target = target; }
QSizeF PictureFrameModel::target() const { return m_target; }
QSize PictureFrameModel::window() const { return m_window; }
QImage PictureFrameModel::shownImage() const { return m_shown; }
QImage PictureFrameModel::sourceImage() const { return m_source; }
QPointF PictureFrameModel::position() const { return m_position; }
bool PictureFrameModel::isSnapped(Edge edge) const { return m_snapped[edge]; }
int PictureFrameModel::fitSide() const { return m_fitSide; }
bool PictureFrameModel::isDragging() const { return m_dragging; }
QPoint PictureFrameModel::lastCursor() const { return m_lastCursor; }

QPointF PictureFrameModel::frameOrigin() const
{
    return QPointF((m_window.width() - m_target.width()) * 0.5, (m_window.height() - m_target.height()) * 0.5);
}

QRect PictureFrameModel::frameRect() const
{
    const QPointF origin = frameOrigin();
    return QRect(int(origin.x()), int(origin.y()), int(m_target.width()), int(m_target.height()));
}

QImage PictureFrameModel::scaleImageToFit(const QImage &image, int width, int height)
{
    if (image.isNull())
        return QImage();
    const double rw = double(width) / image.width();
    const double rh = double(height) / image.height();
    // The larger ratio covers the frame, the smaller would leave gaps. For 400x300 in 160x90 the
    // ratios are 0.4 and 0.3, so the width fits and Left and Right are marked. Marks are added
    // here; none is cleared.
    const double scale = qMax(rw, rh);
    if (rw >= rh)
        m_snapped[Left] = m_snapped[Right] = true;
    if (rh >= rw)
        m_snapped[Top] = m_snapped[Bottom] = true;
    // Going through float turns a product such as 119.9999999999 into 120 before int() cuts it, so
    // the fitted side does not lose a pixel.
    return image.scaled(int(float(scale * image.width())), int(float(scale * image.height())), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

void PictureFrameModel::centre()
{
    m_position = QPointF(m_window.width() / 2 - m_shown.width() / 2, m_window.height() / 2 - m_shown.height() / 2);
}

// zoom() measures from this position and size without changing them, so a run of slider steps does
// not add up rounding errors.
void PictureFrameModel::anchorHere()
{
    m_anchorPosition = m_position;
    m_anchorSize = m_shown.size();
}

std::optional<PictureFrameModel::Slider> PictureFrameModel::load(const QImage &picture)
{
    // The size stays 0 when both sides fit or neither does; the alignments then start from the
    // source itself.
    m_fittedSize = QSizeF(0, 0);
    m_source = picture.copy();
    m_shown = scaleImageToFit(m_source, int(m_target.width()), int(m_target.height()));
    const bool widthFits = m_shown.width() == m_target.width();
    const bool heightFits = m_shown.height() == m_target.height();
    if (widthFits && !heightFits)
        m_fitSide = 1;
    else if (heightFits && !widthFits)
        m_fitSide = 0;
    else
        m_fitSide = -1;
    bool exact = m_fitSide == -1;
    if (m_fitSide != -1) {
        int width = m_shown.width();
        int height = m_shown.height();
        if (m_fit == Fit::SeventeenPixelExcess) {
            const QSize grown = seventeenPixelFit(m_shown.size(), m_source.size(), m_fitSide);
            width = grown.width();
            height = grown.height();
            m_shown = m_source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        m_fittedSize = QSizeF(width, height);
        exact = m_fittedSize == m_target;
    }
    m_anchorSize = m_shown.size();
    m_baseSize = m_shown.size();
    centre();
    m_previousCandidate = m_candidate = m_anchorPosition = m_position;
    m_reference = 50;
    const bool widthBased = m_fitSide == 1 && !exact;
    const float u = float(widthBased ? m_baseSize.width() : m_baseSize.height());
    // A null picture ends here, before the divisions by u and by the step.
    if (u <= 0)
        return std::nullopt;
    // For a base of 171x128 with the width fitted, u is 171 and v is 17: the factor is 188 / 171
    // and the steps are about 17 and 12.7, which keeps the shape. The range from a tenth of u to
    // five times u becomes 40 to 90.
    const float v = exact ? 2 * releaseDistance : 17;
    m_zoomFactor = (u + v) / u;
    m_stepWidth = float(m_baseSize.width()) * m_zoomFactor - float(m_baseSize.width());
    m_stepHeight = float(m_baseSize.height()) * m_zoomFactor - float(m_baseSize.height());
    const double base = widthBased ? m_baseSize.width() : m_baseSize.height();
    const double step = widthBased ? m_stepWidth : m_stepHeight;
    Slider slider;
    slider.minimum = int(float((u / 10.0 - base) / step + 50));
    slider.maximum = int(float((u * 5.0 - base) / step + 50));
    slider.value = int(float((u - base) / step + 50));
    return slider;
}

// Base size, steps and position stay, so zoom() stretches the new picture to the old one's shape,
// whatever its own.
void PictureFrameModel::replaceSource(const QImage &picture) { m_source = picture; }

void PictureFrameModel::clearShown() { m_shown = QImage(); }

void PictureFrameModel::zoom(int value, const QPoint &lastCursor)
{
    // A resize moves the edges off the frame, so the marks go, even when there is no source.
    for (bool &mark : m_snapped)
        mark = false;
    if (m_source.isNull())
        return;
    const float width = (value - m_reference) * m_stepWidth + float(m_baseSize.width());
    const float height = (value - m_reference) * m_stepHeight + float(m_baseSize.height());
    m_shown = m_source.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Half the growth since the anchor goes to each side, which keeps the centre still: growing by
    // 34 pixels moves the left edge 17 to the left.
    m_position = m_anchorPosition - QPointF(int((width - m_anchorSize.width()) * 0.5), int((height - m_anchorSize.height()) * 0.5));
    m_lastCursor = lastCursor;
    // Renews the grip, so that a drag under way goes on from the zoomed position without a jump.
    m_dragOffset = lastCursor - m_position.toPoint();
}

std::optional<int> PictureFrameModel::fitWidth()
{
    if (m_source.isNull())
        return std::nullopt;
    const QImage start = m_fittedSize.width() > 0 && m_fittedSize.height() > 0
                             ? m_source.scaled(m_fittedSize.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : m_source;
    m_shown = start.scaled(int(m_target.width()), int(m_target.width() * start.height() / start.width()),
                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Cut to a whole step: a base of 171 shown at 160 gives 50 - 11 / 17 = 49.35, hence 49, while
    // the shown picture keeps the frame's width until the next zoom().
    const int value = int((m_shown.width() - m_baseSize.width()) / m_stepWidth + m_reference);
    m_position = QPointF(int(m_window.width() / 2.0) - m_target.width() * 0.5, m_window.height() / 2 - m_shown.height() / 2);
    anchorHere();
    m_snapped[Left] = m_snapped[Right] = true;
    m_snapped[Top] = m_snapped[Bottom] = m_shown.height() == m_target.height();
    return value;
}

std::optional<int> PictureFrameModel::fitHeight()
{
    if (m_source.isNull())
        return std::nullopt;
    const QImage start = m_fittedSize.width() > 0 && m_fittedSize.height() > 0
                             ? m_source.scaled(m_fittedSize.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : m_source;
    // The width may fall short of the frame: a fitted 171x128 at height 90 becomes 120 wide, and
    // in a 160-wide frame result() leaves the sides black.
    m_shown = start.scaled(int(m_target.height() * start.width() / start.height()), int(m_target.height()),
                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int value = int((m_shown.height() - m_baseSize.height()) / m_stepHeight + m_reference);
    m_position = QPointF(m_window.width() / 2 - m_shown.width() / 2, int(m_window.height() / 2.0) - m_target.height() * 0.5);
    anchorHere();
    m_snapped[Top] = m_snapped[Bottom] = true;
    m_snapped[Left] = m_snapped[Right] = m_shown.width() == m_target.width();
    return value;
}

std::optional<int> PictureFrameModel::defaultAlign()
{
    if (m_source.isNull())
        return std::nullopt;
    if (m_fitSide != -1 && m_fittedSize.width() > 0 && m_fittedSize.height() > 0)
        m_shown = m_source.scaled(m_fittedSize.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        m_shown = scaleImageToFit(m_source, int(m_target.width()), int(m_target.height()));
    centre();
    anchorHere();
    return int((m_shown.height() - m_baseSize.height()) / m_stepHeight + m_reference);
}

bool PictureFrameModel::press(const QPoint &cursor)
{
    const QRect image(m_position.toPoint(), m_shown.size());
    if (m_shown.isNull() || !image.contains(cursor))
        return false;
    m_dragging = true;
    // The cursor's distance from the picture's corner; move() subtracts it to keep the gripped
    // spot under the cursor.
    m_dragOffset = cursor - m_position.toPoint();
    m_lastCursor = cursor;
    return true;
}

// Works on what the previous move left: edges near the frame snap first, then those whose
// unsnapped position has gone far enough are freed. The gap between the two distances keeps an
// edge from flickering at the limit. With the frame's left edge at 120, a picture at 111 jumps to
// 120 and is let go once the cursor would have it at 108 or 132.
void PictureFrameModel::checkSnapping(bool snapping)
{
    if (!snapping) {
        for (bool &mark : m_snapped)
            mark = false;
        return;
    }
    const QPointF origin = frameOrigin();
    const float fl = float(origin.x());
    const float fr = fl + float(m_target.width());
    const float ft = float(origin.y());
    const float fb = ft + float(m_target.height());
    const float w = float(m_shown.width());
    const float h = float(m_shown.height());
    // Read afresh at each test, as an earlier snap may have moved the picture; with left and right
    // both near, the right edge decides.
    const auto x = [this] { return float(m_position.x()); };
    const auto y = [this] { return float(m_position.y()); };
    if (!m_snapped[Left] && std::fabs(x() - fl) < snapDistance) {
        m_position.setX(fl);
        m_snapped[Left] = true;
    }
    if (!m_snapped[Right] && std::fabs(x() + w - fr) < snapDistance) {
        m_position.setX(fr - w);
        m_snapped[Right] = true;
    }
    if (!m_snapped[Top] && std::fabs(y() - ft) < snapDistance) {
        m_position.setY(ft);
        m_snapped[Top] = true;
    }
    if (!m_snapped[Bottom] && std::fabs(y() + h - fb) < snapDistance) {
        m_position.setY(fb - h);
        m_snapped[Bottom] = true;
    }
    // A copy, so that freeing one edge does not change the point by which the others are judged.
    const QPointF p = m_previousCandidate;
    const auto free = [this](Edge edge, bool far, bool horizontal, qreal to) {
        if (!m_snapped[edge] || !far)
            return;
        if (horizontal)
            m_position.setX(to);
        else
            m_position.setY(to);
        m_previousCandidate = m_position;
        m_snapped[edge] = false;
    };
    free(Left, std::fabs(float(p.x()) - fl) >= releaseDistance, true, p.x());
    free(Right, std::fabs(float(p.x()) + w - fr) >= releaseDistance, true, p.x());
    free(Top, std::fabs(float(p.y()) - ft) >= releaseDistance, false, p.y());
    free(Bottom, std::fabs(float(p.y()) + h - fb) >= releaseDistance, false, p.y());
}

void PictureFrameModel::move(const QPoint &cursor, bool snapping)
{
    if (!m_dragging)
        return;
    m_candidate = cursor - m_dragOffset;
    checkSnapping(snapping);
    const bool horizontal = m_snapped[Left] || m_snapped[Right];
    const bool vertical = m_snapped[Top] || m_snapped[Bottom];
    if (!horizontal && !vertical)
        m_position = m_candidate;
    else if (horizontal && !vertical)
        m_position.setY(m_candidate.y());
    else if (vertical && !horizontal)
        m_position.setX(m_candidate.x());
    // Kept even while an axis is held: this distance has to grow for the edge to come free.
    m_previousCandidate = m_candidate;
    m_lastCursor = cursor;
    anchorHere();
}

void PictureFrameModel::release()
{
    anchorHere();
    m_dragging = false;
}

QImage PictureFrameModel::result() const
{
    const QSize size(int(m_target.width()), int(m_target.height()));
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    if (!m_shown.isNull()) {
        // A negative offset means the picture begins inside the frame: with the frame at 120 and
        // the picture at 130 it is -10, so drawing starts at column 10 and the first 10 columns
        // stay black.
        const QPointF offset = frameOrigin() - m_position;
        const QRect crop = QRect(int(offset.x()), int(offset.y()), size.width(), size.height()) & m_shown.rect();
        QPainter painter(&canvas);
        painter.drawImage(QPoint(int(qMax(0.0, -offset.x())), int(qMax(0.0, -offset.y()))), m_shown.copy(crop));
    }
    return canvas;
}
