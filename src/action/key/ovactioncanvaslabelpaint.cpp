#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "devicepicturefamily.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

// The key's slice of a picture shared by several keys, painted under the label's own face.

namespace {
constexpr int stripFamily = 8;

void prepare(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// The clip of the strip's end slots: rounded outer corners only.
QPainterPath stripEndClip(int location, int b, int r, int w, int h)
{
    QPainterPath path;
    if (location == 1) {
        path.moveTo(b + r, b);
        path.arcTo(QRectF(b, b, 2 * r, 2 * r), 90, 90);
        path.lineTo(b, h + b - r);
        path.arcTo(QRectF(b, h + b - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(w + b, h + b);
        path.lineTo(w + b, b);
        path.lineTo(b + r, b);
    } else {
        path.moveTo(b, b);
        path.lineTo(w + b - r, b);
        path.arcTo(QRectF(w + b - 2 * r, b, 2 * r, 2 * r), 90, -90);
        path.lineTo(w + b, h + b - r);
        path.arcTo(QRectF(w + b - 2 * r, h + b - 2 * r, 2 * r, 2 * r), 0, -90);
        path.lineTo(b, h + b);
        path.lineTo(b, b);
    }
    return path;
}
}

void OVActionCanvasLabel::paintEvent(QPaintEvent *event)
{
    const QString model = getCurrentDeviceUUID();
    const int family = DeviceDatasheet::getOriginType(model);
    const bool keypadSlice = !keypadBackgroundPixmap.isNull() && keypadBorderWidth > 0 && keypadCornerRadius > 0
                             && keypadSpacing > 0 && (family == stripFamily || DevicePictureFamily::isTeskar(model));
    const bool knobSlice = !knobBackgroundPixmap.isNull() && knobBorderWidth >= 0 && knobCornerRadius >= 0
                           && knobSpacing >= 0 && family == stripFamily && getLocation() >= 1 && getLocation() <= 4;
    // The common face, a picture in the frame, comes from the frame's layer; the rest as the label paints it.
    if (!keypadSlice && !knobSlice && !pixmap().isNull() && text().isEmpty() && margin() == 0
        && !autoFillBackground()) {
        paintFace();
        return;
    }
    {
        // The styled background Qt leaves to the key (it draws no background of its own).
        QPainter painter(this);
        paintStyledBackground(painter);
    }
    const int w = width();
    const int h = height();
    if (keypadSlice) {
        const int b = int(keypadBorderWidth);
        const int g = keypadSpacing;
        const QRectF face(b, b, w - 2 * b, h - 2 * b);
        if (family == stripFamily) {
            QRect source;
            if (getLocation() >= 11 && getLocation() <= 15)
                source = QRect((getLocation() - 11) * (w + g), 0, w, h);
            else if (getLocation() >= 6 && getLocation() <= 10)
                source = QRect((getLocation() - 6) * (w + g), h + g, w, h);
            if (source.isValid()) {
                QPainter painter(this);
                prepare(painter);
                QPainterPath clip;
                clip.addRoundedRect(face, keypadCornerRadius - 3, keypadCornerRadius - 3);
                painter.setClipPath(clip);
                painter.drawPixmap(QPoint(0, 0), keypadBackgroundPixmap.copy(source));
            }
        } else if (DevicePictureFamily::isTeskar(model)) {
            QPainter painter(this);
            prepare(painter);
            QPainterPath clip;
            clip.addRoundedRect(face, 6, 6);
            painter.setClipPath(clip);
            const QRect source(((getLocation() - 1) % 8) * (w + g) + 4, (3 - (getLocation() - 1) / 8) * (h + g) + 27, w,
                               h);
            painter.drawPixmap(QPoint(0, 0), keypadBackgroundPixmap.copy(source).scaled(w, h, Qt::IgnoreAspectRatio,
                                                                                         Qt::FastTransformation));
        }
    }
    if (knobSlice) {
        const int b = int(knobBorderWidth);
        const int r = int(knobCornerRadius);
        QPainter painter(this);
        prepare(painter);
        if (getLocation() == 1 || getLocation() == 4)
            painter.setClipPath(stripEndClip(getLocation(), b, r, w - 2 * b, h - 2 * b));
        painter.drawPixmap(QPoint(0, 0), knobBackgroundPixmap.copy((getLocation() - 1) * (w + knobSpacing), 0, w, h));
    }
    QLabel::paintEvent(event);
}

void OVActionCanvasLabel::paintStyledBackground(QPainter &painter)
{
    if (!testAttribute(Qt::WA_StyledBackground))
        return;
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void OVActionCanvasLabel::paintFace()
{
    QStyleOption option;
    option.initFrom(this);
    const KeyFrameLayer::Look look{styleSheet(), int(option.state), frameStyle(), lineWidth()};
    QPainter painter(this);
    painter.drawPixmap(0, 0, frameLayer.of(size(), devicePixelRatio(), look, [this](QPainter &layer) {
        paintStyledBackground(layer);
        drawFrame(&layer);
    }));
    // The picture as the label draws its scaled contents: smoothly scaled to the contents, kept while unchanged.
    const QRect contents = contentsRect();
    const qreal ratio = devicePixelRatio();
    const QSize scaledSize = contents.size() * ratio;
    const QPixmap picture = pixmap();
    const std::pair<qint64, QSize> made(picture.cacheKey(), scaledSize);
    const QPixmap *face = facePictures.find(made);
    if (!face || face->devicePixelRatio() != ratio) {
        QPixmap scaled = picture.size() == scaledSize
                             ? picture
                             : QPixmap::fromImage(picture.toImage().scaled(scaledSize, Qt::IgnoreAspectRatio,
                                                                           Qt::SmoothTransformation));
        scaled.setDevicePixelRatio(ratio);
        face = &facePictures.keep(made, scaled);
    }
    QPixmap shown = *face;
    if (!isEnabled())
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    style()->drawItemPixmap(&painter, contents, QStyle::visualAlignment(QGuiApplication::layoutDirection(), alignment()),
                            shown);
}

void OVActionCanvasLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::FontChange)
        frameLayer.clear();
}

void OVActionCanvasLabel::setGridGap(int gap) { keypadSpacing = gap; }
void OVActionCanvasLabel::setStripGap(int gap) { knobSpacing = gap; }

void OVActionCanvasLabel::setKeypadBackgroundPixmap(const QPixmap &picture)
{
    keypadBackgroundPixmap = picture;
    update();
}

void OVActionCanvasLabel::setKnobBackgroundPixmap(const QPixmap &picture)
{
    knobBackgroundPixmap = picture;
    update();
}
