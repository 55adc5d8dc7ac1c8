/*
 * Turns title text into glyph outlines, paints them into a transparent layer and lays that layer
 * over the key picture. Drawing a title asks one process-wide cache for the layer; on a miss it is
 * built from the title font and the text layout, then stroked and filled. A mutex is held through
 * lookup, drawing and insertion, so threads can share the cache and do not draw the same missing
 * title side by side. The other functions choose outline colours and find the keys with a doubled
 * title.
 */
#include "titledrawing.h"

#include "devicedatasheet.h"
#include "modelidentifiers.h"

#include <QCache>
#include <QFontMetrics>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QSet>
#include <QStringList>

namespace {
// Names are compared exactly, and some entries end in a space that belongs to the name, so
// trimming them would change which models match.
const QSet<QString> &doubledFontModels()
{
    static const QSet<QString> models{
        "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "SibrowPro", "SibrowProUS",
        "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro", "Dramvel-551", "Qeltra-Luntra ",
        "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra",
        "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Pulvern16Luntra",
        "Pulvern16LuntraV25", "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E",
        "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", ModelIdentifiers::brimwellProKB, "Bemarro61",
    };
    return models;
}
}

// Outlined titles drawn once per text, style and picture size: pages are redrawn far more often
// than titles change.
class TitleLayers
{
public:
    QImage layer(const QSize &size, int dpi, const QString &text, const KeyTitleStyle &style, const QColor &outline,
                 bool doubled)
    {
        // Whatever affects the pixels has to be part of the key, or one title would be served for
        // another. The style flags are packed into bits, so bold with underline gives 1 + 4 = 5,
        // and a zero character keeps neighbouring parts apart.
        const QString key = QStringList{text, style.family, QString::number(style.pointSize),
                                        QString::number(int(style.bold) | int(style.italic) << 1
                                                        | int(style.underline) << 2 | int(doubled) << 3),
                                        style.colour.name(QColor::HexArgb), outline.name(QColor::HexArgb),
                                        style.alignment, QString::number(size.width()),
                                        QString::number(size.height()), QString::number(dpi)}
                                .join(QChar(0));
        QMutexLocker locker(&m_mutex);
        // The image is copied out while the lock is held, because a later insertion may delete the
        // cached object. The copy shares its pixels and stays valid after that.
        if (const QImage *found = m_layers.object(key))
            return *found;
        QImage drawn = draw(size, dpi, text, style, outline, doubled);
        // The cache takes ownership of the new object and drops less recently used ones beyond 256
        // entries.
        m_layers.insert(key, new QImage(drawn));
        return drawn;
    }

private:
    static QImage draw(const QSize &size, int dpi, const QString &text, const KeyTitleStyle &style,
                       const QColor &outline, bool doubled)
    {
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        // Gives the layer the resolution of the target picture, so that point sizes come out at
        // the same pixel height: 96 dpi becomes 3780 dots per metre.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        layer.setDotsPerMeterX(dotsPerMeter);
        layer.setDotsPerMeterY(dotsPerMeter);
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        // Binding the font to the layer makes its measurements follow the resolution set above.
        const QFont font(TitleDrawing::titleFont(style), &layer);
        painter.setFont(font);
        const QPainterPath path = TitleDrawing::addPathText(layer.rect(), font, text, style.alignment, doubled);
        // The order matters: the 2-pixel stroke is centred on the glyph edge, and the fill then
        // covers its inner half. The thin line drawn last goes over the edge in the title colour
        // and makes the glyphs slightly heavier.
        painter.strokePath(path, QPen(outline, 2));
        painter.fillPath(path, style.colour);
        painter.setPen(QPen(style.colour, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        return layer;
    }

    QMutex m_mutex;
    QCache<QString, QImage> m_layers{256};
};

// Only the width and height of rect enter the layout, so positions count from (0, 0).
QPainterPath TitleDrawing::addPathText(const QRect &rect, QFont font, const QString &text, const QString &alignment,
                                       bool doubled)
{
    // The font is a copy, so doubling stays within this call. It must be sized in points, since
    // pointSize() is -1 for a font sized in pixels.
    if (doubled)
        font.setPointSize(font.pointSize() * 2);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int a = metrics.ascent();
    const QStringList lines = text.split('\n');
    const int n = int(lines.size());
    const int H = rect.height();

    // The baseline from which the lines are placed. For H = 72, h = 20, a = 16 and two lines in
    // the middle, y0 is 16 + 32 / 2 = 32 and the second line is at 52.
    int y0;
    if (alignment == QLatin1String("top"))
        y0 = h <= 13 ? h / 2 + 2 : h / 2 + h / 7;
    else if (alignment == QLatin1String("bottom"))
        y0 = H - h / 4 + h / 6;
    else
        y0 = a + (H - n * h) / 2;

    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        // At the bottom the last line is fixed and earlier ones stack upwards: with H = 72 and h =
        // 20, y0 is 70, so two lines sit at 45 and 65.
        const int y = alignment == QLatin1String("bottom") ? (y0 - 5) - (n - 1 - i) * h : y0 + i * h;
        // A line wider than the picture gets a negative x and sticks out about equally on both
        // sides.
        const int x = (rect.width() - metrics.horizontalAdvance(lines.at(i))) / 2;
        path.addText(x, y, font, lines.at(i));
    }
    return path;
}

QFont TitleDrawing::titleFont(const KeyTitleStyle &style)
{
    QFont font(style.family);
    font.setPointSize(style.pointSize + 2);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

void TitleDrawing::drawTitle(QImage &image, const QString &text, const KeyTitleStyle &style, const QColor &outline,
                             bool doubled)
{
    if (image.isNull() || text.isEmpty())
        return;
    static TitleLayers layers;
    const QImage layer = layers.layer(image.size(), image.logicalDpiY(), text, style, outline, doubled);
    QPainter painter(&image);
    painter.drawImage(0, 0, layer);
}

QColor TitleDrawing::deviceOutline(const QColor &colour)
{
    // White gives black. The alpha of the title colour is not carried over, so the outline is
    // opaque.
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

QColor TitleDrawing::previewOutline(const QColor &colour)
{
    // All three channels must be below 50; a pure dark blue with blue at 60 still gets the black
    // outline.
    const bool dark = colour.red() < 50 && colour.green() < 50 && colour.blue() < 50;
    return dark ? QColor(100, 100, 100) : QColor(Qt::black);
}

bool TitleDrawing::isDoubledFontKey(const QString &model, int location)
{
    return doubledFontModels().contains(model) && location == DeviceDatasheet::getLocationByCoordinates(model, 3, 0);
}
