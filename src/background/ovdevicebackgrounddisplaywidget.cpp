/*
 * Paints a background layer from cached parts: ground() holds the style's background and the
 * frame, shownPicture() the picture at its display size, and corners() the pieces of ground that
 * round an opaque picture. The setters store a picture and call pictureChanged, which repaints the
 * inner surface if there is one and otherwise the whole layer. paintPicture joins the parts for
 * both the surface and the layer's own paintEvent. Dropping m_ground is enough to renew the ground
 * and its corners, because corners() compares the ground's cache key.
 */
#include "ovdevicebackgrounddisplaywidget.h"

#include "backgroundmodels.h"
#include "windowcoverage.h"

#include <QPainter>
#include <QStyleOption>
#include <QWindow>

#include <functional>
#include <utility>

namespace {
// The Pestow group's frame: a dark rounded panel whose border takes the outermost pixels.
constexpr int frameWidth = 4;
// Shared by the frame, the picture and the corner pieces, which must agree for the rounding to
// meet the frame.
constexpr int cornerRadius = 8;

// The layer inside its frame, where it is opaque: under the keys, it paints what the layer shows
// there, so the window under the layer is not painted again for a new picture.
class PictureSurface : public QWidget
{
public:
    // The callback paints in the layer's coordinates. It may refer to the layer because the
    // surface is the layer's child and is destroyed with it.
    PictureSurface(QWidget *layer, std::function<void(QPainter &)> paint)
        : QWidget(layer)
        , m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Lets presses pass through to the layer, which has its own mouse handlers.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        lower();
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        // The layer's style sheet, which reaches every widget in it, takes the opaque painting away
        // as it polishes: the surface paints every pixel of its own all the same.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Moves the origin back to the layer's: with the surface at (2, 2), the layer's point (2,
        // 2) lands on the surface's first pixel.
        painter.translate(-pos());
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};
}

OVDeviceBackGroundDisplayWidget::OVDeviceBackGroundDisplayWidget(QWidget *parent, const QString &model,
                                                                 const QString &serialNumber)
    : QWidget(parent)
    , m_model(model)
    , m_serialNumber(serialNumber)
{
    // The surface has to paint the ground itself, hence false. For the Teskar group m_surface
    // stays null and the layer paints everything.
    if (!isTeskarGroup(model))
        m_surface = new PictureSurface(this, [this](QPainter &painter) { paintPicture(painter, false); });
}

bool OVDeviceBackGroundDisplayWidget::isTeskarGroup(const QString &model)
{
    return BackgroundModels::isTeskarGroup(model);
}

void OVDeviceBackGroundDisplayWidget::setBackgroundImage(const QImage &picture)
{
    if (picture.isNull() && m_pluginImage)
        return;
    m_picture = picture;
    m_pluginImage = false;
    pictureChanged();
}

void OVDeviceBackGroundDisplayWidget::setPluginImage(const QImage &picture)
{
    m_pluginImage = true;
    m_picture = picture;
    pictureChanged();
}

void OVDeviceBackGroundDisplayWidget::removePluginImage()
{
    if (!m_pluginImage)
        return;
    m_picture = QImage();
    pictureChanged();
}

void OVDeviceBackGroundDisplayWidget::clearImage()
{
    m_picture = QImage();
    pictureChanged();
}

QImage OVDeviceBackGroundDisplayWidget::image() const { return m_picture; }
bool OVDeviceBackGroundDisplayWidget::showsPluginImage() const { return m_pluginImage; }

QRect OVDeviceBackGroundDisplayWidget::pictureRect() const
{
    // The frame's pen is centred on the layer's edge, so half of its 4 pixels fall inside. A
    // 400x240 layer leaves a picture area of 396x236 at (2, 2); the Teskar group uses the whole
    // layer.
    const int inset = isTeskarGroup(m_model) ? 0 : frameWidth / 2;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QSize OVDeviceBackGroundDisplayWidget::pictureArea() const { return pictureRect().size(); }

bool OVDeviceBackGroundDisplayWidget::inSight() const
{
    const QWidget *top = window();
    QWindow *handle = top->windowHandle();
    // The order matters: a window has no handle until its native window exists, so the handle is
    // tested before it is used.
    return isVisible() && !top->isMinimized() && handle && handle->isExposed()
           && !WindowCoverage::of(handle)->covered();
}

void OVDeviceBackGroundDisplayWidget::pictureChanged()
{
    // The frame around the picture stays as it is.
    if (m_surface)
        m_surface->update();
    else
        update();
}

const QPixmap &OVDeviceBackGroundDisplayWidget::ground()
{
    const qreal ratio = devicePixelRatioF();
    // Rebuilt when the size or the pixel ratio differs, for instance after a move to another
    // screen. At ratio 1.5 a 400x240 layer gets a 600x360 pixmap.
    if (!m_ground.isNull() && m_ground.deviceIndependentSize().toSize() == size() && m_ground.devicePixelRatio() == ratio)
        return m_ground;
    m_ground = QPixmap(size() * ratio);
    m_ground.setDevicePixelRatio(ratio);
    m_ground.fill(Qt::transparent);
    QPainter painter(&m_ground);
    // A plain QWidget subclass does not draw its style sheet background by itself; this primitive
    // does it.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!isTeskarGroup(m_model)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(20, 20, 20));
        painter.setPen(QPen(QColor(71, 71, 71), frameWidth));
        painter.drawRoundedRect(rect(), cornerRadius, cornerRadius, Qt::AbsoluteSize);
    }
    return m_ground;
}

const QImage &OVDeviceBackGroundDisplayWidget::shownPicture()
{
    // The smallest size that covers the area with the aspect kept: a 1920x1080 picture for a
    // 396x236 area becomes 419x236, and the 23 columns too many are cut off at the right when
    // painting.
    const QSize fill = m_picture.size().scaled(pictureArea(), Qt::KeepAspectRatioByExpanding);
    if (m_picture.isNull())
        m_shown = QImage();
    else if (m_picture.size() == fill)
        m_shown = m_picture;
    else if (m_shownFrom != m_picture.cacheKey() || m_shown.size() != fill)
        // A scaled copy is shown: the picture keeps its own resolution.
        m_shown = m_picture.scaled(fill, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Recorded in each case, so a repaint with the same picture and area reuses the scaled copy.
    // The size is compared as well, because a resize changes it while the key stays.
    m_shownFrom = m_picture.cacheKey();
    return m_shown;
}

const QPixmap &OVDeviceBackGroundDisplayWidget::corners()
{
    const QPixmap &frame = ground();
    if (!m_corners.isNull() && m_cornersOf == frame.cacheKey())
        return m_corners;
    // The ground inside the picture's area, kept only where the rounded picture leaves it (in part at
    // its smoothed edge): drawn over a picture, it rounds its corners as a clip would.
    const qreal ratio = frame.devicePixelRatio();
    const QRect area = pictureRect();
    // copy() counts in device pixels, so the area is multiplied by the ratio: at ratio 2, (2, 2)
    // with 396x236 becomes (4, 4) with 792x472.
    m_corners = frame.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    m_corners.setDevicePixelRatio(ratio);
    QPainter painter(&m_corners);
    painter.setRenderHint(QPainter::Antialiasing);
    // This mode erases by the alpha of what is drawn, so the black brush leaves no colour behind.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRect(QPoint(0, 0), area.size()), cornerRadius, cornerRadius, Qt::AbsoluteSize);
    m_cornersOf = frame.cacheKey();
    return m_corners;
}

void OVDeviceBackGroundDisplayWidget::paintPicture(QPainter &painter, bool onGround)
{
    const QImage &picture = shownPicture();
    const QRect area = pictureRect();
    // These cases need the ground below the picture: there may be none to show, it may show
    // through, or, for the Teskar group, the ground has no dark panel that could cover the
    // corners.
    if (picture.isNull() || picture.hasAlphaChannel() || isTeskarGroup(m_model)) {
        if (!onGround)
            painter.drawPixmap(area.topLeft(), ground(), QRectF(QPointF(area.topLeft()) * ground().devicePixelRatio(),
                                                               QSizeF(area.size()) * ground().devicePixelRatio()));
        if (picture.isNull())
            return;
        QBrush brush(picture);
        // A texture brush starts at the painter's origin; without the shift the picture would not
        // begin at the area's corner.
        brush.setTransform(QTransform::fromTranslate(area.x(), area.y()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(area, cornerRadius, cornerRadius, Qt::AbsoluteSize);
        return;
    }
    // An opaque picture: drawn as it is, its corners rounded by the ground over them.
    painter.drawImage(area.topLeft(), picture, QRect(QPoint(0, 0), area.size()));
    const QPixmap &rounding = corners();
    const qreal ratio = rounding.devicePixelRatio();
    // One pixel more than the radius takes in the smoothed edge. In a 396x236 area the 9x9 pieces
    // start at x 0 or 387 and y 0 or 227, so the rest of the picture is not drawn over.
    const int side = cornerRadius + 1;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(area.width() - side, 0), QPoint(0, area.height() - side),
                                 QPoint(area.width() - side, area.height() - side)})
        painter.drawPixmap(QRectF(area.topLeft() + corner, QSizeF(side, side)), rounding,
                           QRectF(QPointF(corner) * ratio, QSizeF(side, side) * ratio));
}

void OVDeviceBackGroundDisplayWidget::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class handles the event.
        QPainter painter(this);
        painter.drawPixmap(0, 0, ground());
        paintPicture(painter, true);
    }
    QWidget::paintEvent(event);
}

void OVDeviceBackGroundDisplayWidget::resizeEvent(QResizeEvent *event)
{
    // The corners need no reset of their own, since a new ground has another cache key.
    m_ground = QPixmap();
    if (m_surface)
        m_surface->setGeometry(pictureRect());
    QWidget::resizeEvent(event);
}

void OVDeviceBackGroundDisplayWidget::changeEvent(QEvent *event)
{
    // A new style or palette leaves size and ratio as they were, so the check in ground() would
    // keep the old drawing.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_ground = QPixmap();
    QWidget::changeEvent(event);
}
