/*
 * Supplies pictures by path and size: an image file that exists and loads is scaled to the size,
 * and otherwise a drawing is painted at run time. drawn() picks the drawing from words in the path
 * and hands a painter to one of the draw functions, which work in fractions of the given area and
 * so fit different sizes. Both public functions go through loadedOrDrawn() and differ only in
 * where they look for the file. Callers thus get a picture even when the file is absent, though
 * its look then depends on how the file is named.
 */
#include "devicepictures.h"

#include "programfolders.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {
const QColor body(20, 20, 20);
const QColor rim(71, 71, 71);
const QColor face(45, 45, 45);
const QColor modifierFace(58, 64, 84);

void drawKnob(QPainter &painter, const QRectF &area)
{
    painter.setPen(QPen(rim, 2));
    painter.setBrush(face);
    // Drawn 2 px inside the area so that the 2 px outline is not cut off at the edge of the
    // pixmap.
    painter.drawEllipse(area.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(Qt::lightGray, 2));
    const QPointF centre = area.center();
    // The pointer runs straight up from the centre to a fifth of the height: in a 50 by 50 area
    // from (25, 25) to (25, 10).
    painter.drawLine(centre, QPointF(centre.x(), area.top() + area.height() / 5));
}

// Draws an open chevron whose tip lies at 30 % of the width for left and 70 % for right. The brush
// is switched off because a filled path would turn it into a triangle.
void drawArrow(QPainter &painter, const QRectF &area, bool left)
{
    QPainterPath path;
    const qreal x0 = area.left() + area.width() * (left ? 0.7 : 0.3);
    const qreal x1 = area.left() + area.width() * (left ? 0.3 : 0.7);
    path.moveTo(x0, area.top() + area.height() * 0.2);
    path.lineTo(x1, area.center().y());
    path.lineTo(x0, area.top() + area.height() * 0.8);
    painter.setPen(QPen(Qt::lightGray, qMax<qreal>(2, area.width() / 10), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// The sign of which selects the symbol in the circle: negative for an arrow to the left, zero for
// a dot, positive for an arrow to the right. The arrow keeps to the middle half of the area.
void drawScene(QPainter &painter, const QRectF &area, int which)
{
    painter.setPen(QPen(rim, 2));
    painter.setBrush(face);
    painter.drawEllipse(area.adjusted(2, 2, -2, -2));
    if (which == 0) {
        painter.setBrush(Qt::lightGray);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(area.center(), area.width() / 8, area.width() / 8);
    } else {
        drawArrow(painter, area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4, -area.height() / 4),
                  which < 0);
    }
}

void drawBody(QPainter &painter, const QRectF &area, qreal radius)
{
    painter.setPen(QPen(rim, 2));
    painter.setBrush(body);
    // A 2 px pen is centred on the outline, so an inset of 1 keeps its full width inside the area.
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
}

void drawKeyboard(QPainter &painter, const QRectF &area)
{
    drawBody(painter, area, 8);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(face);
    const int columns = 10;
    const int rows = 4;
    // Keys as large as both the width and the height under the corner of the keyboard's own keys
    // allow, centred across.
    const qreal below = area.height() - DevicePictures::keyboardKeyCorner.height();
    // The smaller of the two limits wins. Two extra columns leave about one key of margin on each
    // side, and the extra half row keeps the keys off the bottom. If the area is not taller than
    // the corner, the full height is used, as the size would otherwise be zero or negative.
    const qreal side = qMin(area.width() / (columns + 2), (below > 0 ? below : area.height()) / (rows + 0.5));
    const qreal left = area.left() + (area.width() - side * columns) / 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Rows are measured up from the bottom: the first starts 4.5 sides above it and the
            // last 1.5. A key covers 0.85 of its side, and the rest is the gap.
            painter.drawRoundedRect(QRectF(left + side * column, area.bottom() - side * (rows - row + 0.5),
                                           side * 0.85, side * 0.85),
                                    3, 3);
        }
    }
}

// A keyboard layout for a system: rows of keys, the bottom row's left modifier keys in their own
// shade with their legends (Windows: Ctrl, Win, Alt; Mac: fn, control, option, command), then the
// space bar, and the layout's name in the corner.
void drawLayout(QPainter &painter, const QRectF &area, bool windows, const QString &layoutName)
{
    drawBody(painter, area, 8);
    constexpr int columns = 14;
    constexpr int rows = 5;
    // The keys left of the corner of the keyboard's own keys.
    const qreal beside = area.width() - DevicePictures::keyboardKeyCorner.width();
    // An area no wider than the corner uses its full width, which avoids a zero or negative key
    // size.
    const qreal width = beside > 0 ? beside : area.width();
    const qreal side = qMin(width / (columns + 1), area.height() / (rows + 1.5));
    const qreal gap = side * 0.15;
    const qreal left = area.left() + (width - side * columns) / 2;
    const qreal top = area.bottom() - side * (rows + 0.5);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(face);
    // Stops one row early; the bottom row follows with its modifier keys and space bar.
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.drawRoundedRect(QRectF(left + side * column, top + side * row, side - gap, side - gap), 3, 3);
    }
    QFont font = painter.font();
    font.setPixelSize(qMax(8, int(side / 5)));
    painter.setFont(font);
    const QStringList modifiers = windows ? QStringList{"Ctrl", "Win", "Alt"}
                                          : QStringList{"fn", "control", "option", "command"};
    const qreal bottom = top + side * (rows - 1);
    qreal x = left;
    for (const QString &legend : modifiers) {
        // A modifier takes 1.25 sides including its gap, so three Windows keys use 3.75 of the 14
        // columns and four Mac keys use 5.
        const QRectF key(x, bottom, side * 1.25 - gap, side - gap);
        painter.setPen(QPen(rim, 1));
        painter.setBrush(modifierFace);
        painter.drawRoundedRect(key, 3, 3);
        painter.setPen(Qt::lightGray);
        painter.drawText(key.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignBottom, legend);
        x += side * 1.25;
    }
    // Pen and brush are set again because the modifier loop leaves its own behind. The space bar
    // fills what remains, 10.25 sides for Windows or 9 for Mac less the gap, and ends flush with
    // the rows above.
    painter.setPen(QPen(rim, 1));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(x, bottom, left + side * columns - x - gap, side - gap), 3, 3);
    painter.setPen(Qt::lightGray);
    painter.drawText(area.adjusted(side / 2, side / 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     (windows ? QStringLiteral("Windows ") : QStringLiteral("Mac ")) + layoutName);
}

// A device face of keycaps, 3 columns by 5 rows; the digit set numbers them.
void drawKeycaps(QPainter &painter, const QRectF &area, bool digits)
{
    drawBody(painter, area, 16);
    const qreal side = qMin(area.width() / 4, area.height() / 6);
    // Caps are 1.1 sides apart, so three columns span 3.2 sides and five rows 5.4. Half of each,
    // 1.6 and 2.7, centres the block.
    const qreal left = area.center().x() - side * 1.6;
    const qreal top = area.center().y() - side * 2.7;
    QFont font = painter.font();
    font.setPixelSize(int(side / 2));
    painter.setFont(font);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cap(left + column * side * 1.1, top + row * side * 1.1, side, side);
            painter.setPen(QPen(rim, 2));
            painter.setBrush(face);
            painter.drawRoundedRect(cap, side / 8, side / 8);
            if (digits) {
                painter.setPen(Qt::lightGray);
                // Numbers run row by row from 1 to 15.
                painter.drawText(cap, Qt::AlignCenter, QString::number(row * 3 + column + 1));
            }
        }
    }
}

// Our own drawing, chosen by the picture's name.
QPixmap drawn(const QString &name, const QSize &size)
{
    // An invalid size, such as a default QSize, falls back to 64 by 64.
    QPixmap picture(size.isValid() ? size : QSize(64, 64));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), picture.size());
    // The name is the whole path, folders included, and the first matching test wins, so the order
    // matters. "KnobScreen.png" becomes a knob, and the Sibrow names ending in win.png or mac.png
    // must be tested before the general keyboard case, which would also match them.
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String("vediv")))
        drawKeycaps(painter, area, lower.contains(QLatin1String("vediv-dig")));
    else if (lower.contains(QLatin1String("knob")) || lower.contains(QLatin1String("ring"))
        || lower.contains(QLatin1String("dialpod")))
        drawKnob(painter, area);
    else if (lower.contains(QLatin1String("left")))
        drawArrow(painter, area, true);
    else if (lower.contains(QLatin1String("right")))
        drawArrow(painter, area, false);
    else if (lower.contains(QLatin1String("previousscene")))
        drawScene(painter, area, -1);
    else if (lower.contains(QLatin1String("defaultscene")))
        drawScene(painter, area, 0);
    else if (lower.contains(QLatin1String("nextscene")))
        drawScene(painter, area, 1);
    else if (lower.contains(QLatin1String("sibrow"))
             && (lower.endsWith(QLatin1String("win.png")) || lower.endsWith(QLatin1String("mac.png"))))
        drawLayout(painter, area, lower.endsWith(QLatin1String("win.png")),
                   lower.contains(QLatin1String("jap")) ? QStringLiteral("JIS")
                   : lower.contains(QLatin1String("eur")) ? QStringLiteral("ISO")
                                                         : QStringLiteral("US"));
    else if (lower.contains(QLatin1String("keyboard")) || lower.contains(QLatin1String("sibrow")))
        drawKeyboard(painter, area);
    else
        drawBody(painter, area, qMin(area.width(), area.height()) / 12);
    return picture;
}

QPixmap loadedOrDrawn(const QString &path, const QSize &size)
{
    QPixmap picture;
    // A file that exists but cannot be decoded also ends in the drawing. Scaling ignores the
    // aspect ratio, so the result has exactly the requested size; with an invalid size the file
    // keeps its own dimensions.
    if (QFile::exists(path) && picture.load(path))
        return size.isValid() ? picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture;
    return drawn(path, size);
}
}

QPixmap DevicePictures::pixmap(const QString &resourcePath, const QSize &size)
{
    return loadedOrDrawn(resourcePath, size);
}

// Looks in the CoreConfiguration folder under ProgramFolders::beside() rather than at a path
// chosen by the caller.
QPixmap DevicePictures::installedPixmap(const QString &fileName, const QSize &size)
{
    return loadedOrDrawn(ProgramFolders::beside() + QStringLiteral("/CoreConfiguration/") + fileName,
                         size);
}
