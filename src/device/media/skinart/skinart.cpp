// Draws the built-in keycap styles and their previews: the keypad styles "gorvat-style1..5" (two
// previews, 66 key images, 22 keyboard images), the keyboard styles "z-Style1..5" (12 JPEGs) and the
// ten 360x440 previews of the keypad picture modes, whose caps stand in the key grid the catalogue
// gives the keypad skin models. Plain QPainter paths, no fonts, so the build gives the same pictures
// on every machine. Also the skin bar's re-send icon.
//
// usage: orvane-skinart <skin folder> <preview folder>

#include "devicedatasheet.h"
#include "keypadskinslots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {
struct Palette
{
    QColor body;
    QColor cap;
    QColor rim;
    QColor glyph;
};

// One palette per style number 1 to 5.
const Palette palettes[] = {
    {QColor(24, 24, 28), QColor(52, 52, 60), QColor(90, 90, 100), QColor(235, 235, 235)},
    {QColor(16, 30, 54), QColor(30, 70, 130), QColor(80, 140, 220), QColor(240, 248, 255)},
    {QColor(48, 20, 20), QColor(150, 40, 40), QColor(220, 110, 90), QColor(255, 240, 220)},
    {QColor(18, 42, 26), QColor(40, 120, 70), QColor(120, 200, 140), QColor(20, 30, 20)},
    {QColor(230, 226, 214), QColor(250, 246, 236), QColor(190, 170, 130), QColor(60, 50, 40)},
};

const Palette &paletteOf(int style)
{
    return palettes[(style - 1) % 5];
}

// Seven-segment digit strokes: a, b, c, d, e, f, g.
const char *const segments[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

// Draws one digit of seven segments in the box.
void drawDigit(QPainter &painter, const QRectF &box, int digit)
{
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal m = box.center().y();
    QPainterPath path;
    for (const char *s = segments[digit % 10]; *s; ++s) {
        switch (*s) {
        case 'a': path.moveTo(l, t); path.lineTo(r, t); break;
        case 'b': path.moveTo(r, t); path.lineTo(r, m); break;
        case 'c': path.moveTo(r, m); path.lineTo(r, b); break;
        case 'd': path.moveTo(l, b); path.lineTo(r, b); break;
        case 'e': path.moveTo(l, m); path.lineTo(l, b); break;
        case 'f': path.moveTo(l, t); path.lineTo(l, m); break;
        case 'g': path.moveTo(l, m); path.lineTo(r, m); break;
        }
    }
    painter.drawPath(path);
}

// Draws a number of one or two digits centred in the area.
void drawNumber(QPainter &painter, const QRectF &area, int number, const QColor &colour)
{
    const QString text = QString::number(number);
    const qreal height = area.height() * 0.42;
    const qreal width = height * 0.5;
    const qreal gap = width * 0.45;
    const qreal total = text.size() * width + (text.size() - 1) * gap;
    qreal x = area.center().x() - total / 2;
    painter.setPen(QPen(colour, qMax<qreal>(1.5, height / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QChar c : text) {
        drawDigit(painter, QRectF(x, area.center().y() - height / 2, width, height), c.digitValue());
        x += width + gap;
    }
}

// The style's mark in a corner of a cap: as many dots as the style number.
void drawStyleMark(QPainter &painter, const QRectF &cap, int style, const QColor &colour)
{
    const qreal dot = cap.width() / 16;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < style; ++i)
        painter.drawEllipse(QPointF(cap.left() + dot * (2 + i * 2.4), cap.bottom() - dot * 2), dot * 0.7, dot * 0.7);
}

void drawCap(QPainter &painter, const QRectF &area, int number, int style)
{
    const Palette &palette = paletteOf(style);
    painter.setPen(QPen(palette.rim, qMax<qreal>(1, area.width() / 30)));
    painter.setBrush(palette.cap);
    painter.drawRoundedRect(area, area.width() / 7, area.width() / 7);
    if (number >= 0)
        drawNumber(painter, area, number, palette.glyph);
    drawStyleMark(painter, area, style, palette.rim);
}

// One key image: a cap filling the picture.
QImage keyImage(int size, int number, int style)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(paletteOf(style).body);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawCap(painter, QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88), number, style);
    return image;
}

// The key grid of the keypad skin models (columns by rows), which share one set of previews; empty
// when the catalogue gives them different grids or none.
QSize keypadGrid()
{
    QSize grid;
    for (const QString &model : KeypadSkinSlots::models()) {
        const QSize own = DeviceDatasheet::getKeyGrid(model);
        if (own.isEmpty() || (grid.isValid() && own != grid)) {
            QTextStream(stderr) << "orvane-skinart: the keypad skin models do not share one key grid (" << model << ")\n";
            return {};
        }
        grid = own;
    }
    return grid;
}

// A 360x440 picture of the device face: the grid of caps, numbered on the calculator face.
QImage facePicture(int style, bool calculator, QSize grid)
{
    const Palette &palette = paletteOf(style);
    QImage image(360, 440, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.rim, 3));
    painter.setBrush(palette.body);
    painter.drawRoundedRect(QRectF(4, 4, 352, 432), 28, 28);
    const int columns = grid.width();
    const int rows = grid.height();
    const qreal gap = 12;
    // The largest square caps the face holds, 70 at most.
    const qreal side = qMin<qreal>(70, qMin((320 - (columns - 1) * gap) / columns, (400 - (rows - 1) * gap) / rows));
    const qreal left = (360 - columns * side - (columns - 1) * gap) / 2;
    const qreal top = (440 - rows * side - (rows - 1) * gap) / 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF cap(left + column * (side + gap), top + row * (side + gap), side, side);
            drawCap(painter, cap, calculator ? (row * columns + column + 1) % 10 : -1, style);
        }
    }
    return image;
}

// One keyboard cap: its half and position as two numbers, stacked.
QImage keyboardImage(int half, int position, int style)
{
    QImage image(keyImage(60, -1, style));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor glyph = paletteOf(style).glyph;
    drawNumber(painter, QRectF(0, 4, 60, 26), half, glyph);
    drawNumber(painter, QRectF(0, 26, 60, 28), position, glyph);
    return image;
}

// The panel's re-send button: an arrow up into a tray, white on transparent.
QImage applyIcon()
{
    QImage image(28, 28, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(235, 235, 235), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath arrow;
    arrow.moveTo(14, 19);
    arrow.lineTo(14, 5);
    arrow.moveTo(8.5, 10.5);
    arrow.lineTo(14, 5);
    arrow.lineTo(19.5, 10.5);
    arrow.moveTo(5, 17);
    arrow.lineTo(5, 23);
    arrow.lineTo(23, 23);
    arrow.lineTo(23, 17);
    painter.drawPath(arrow);
    return image;
}

bool save(const QImage &image, const QString &path, const char *format)
{
    if (image.save(path, format))
        return true;
    QTextStream(stderr) << "orvane-skinart: cannot write " << path << "\n";
    return false;
}

// A keypad style: 0.png and 0_0.png, the number-pad images 1..36 and the calculator images 37..66,
// and keyboard/ with 1_n and 2_n for n = 1..13 without 3 and 8 (the device's keyboard positions).
bool writeKeypadStyle(const QDir &skin, int style, QSize grid)
{
    const QString folder = skin.filePath(QStringLiteral("gorvat-style%1").arg(style));
    if (!QDir().mkpath(folder + QStringLiteral("/keyboard")))
        return false;
    bool ok = save(facePicture(style, false, grid), folder + QStringLiteral("/0.png"), "PNG")
           && save(facePicture(style, true, grid), folder + QStringLiteral("/0_0.png"), "PNG");
    for (int key = 0; ok && key < 36; ++key)
        ok = save(keyImage(72, key % 18 + 1, style), folder + QStringLiteral("/%1.png").arg(key + 1), "PNG");
    for (int key = 0; ok && key < 30; ++key)
        ok = save(keyImage(72, key % 15 + 1, style), folder + QStringLiteral("/%1.png").arg(key + 37), "PNG");
    for (int half = 1; ok && half <= 2; ++half) {
        for (int position = 1; ok && position <= 13; ++position) {
            if (position == 3 || position == 8)
                continue;
            ok = save(keyboardImage(half, position, style),
                      folder + QStringLiteral("/keyboard/%1_%2.png").arg(half).arg(position), "PNG");
        }
    }
    return ok;
}

// A keyboard style: 0_1..0_6.jpg and 1_1..1_6.jpg, 120x120.
bool writeKeyboardStyle(const QDir &skin, int style)
{
    const QString folder = skin.filePath(QStringLiteral("z-Style%1").arg(style));
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (int row = 0; ok && row < 2; ++row) {
        for (int key = 1; ok && key <= 6; ++key)
            ok = save(keyImage(120, row * 6 + key, style), folder + QStringLiteral("/%1_%2.jpg").arg(row).arg(key), "JPG");
    }
    return ok;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: orvane-skinart <skin folder> <preview folder>\n";
        return 2;
    }
    const QDir skin(arguments.at(1));
    const QDir previews(arguments.at(2));
    if (!QDir().mkpath(skin.path()) || !QDir().mkpath(previews.filePath(QStringLiteral("Gorvat_vediv-ca")))
        || !QDir().mkpath(previews.filePath(QStringLiteral("Gorvat_vediv-dig"))))
        return 1;
    if (!save(applyIcon(), previews.filePath(QStringLiteral("apply.png")), "PNG"))
        return 1;
    const QSize grid = keypadGrid();
    if (grid.isEmpty())
        return 1;
    for (int style = 1; style <= 5; ++style) {
        if (!writeKeypadStyle(skin, style, grid) || !writeKeyboardStyle(skin, style)
            || !save(facePicture(style, false, grid), previews.filePath(QStringLiteral("Gorvat_vediv-ca/vediv%1.png").arg(style)), "PNG")
            || !save(facePicture(style, true, grid), previews.filePath(QStringLiteral("Gorvat_vediv-dig/vediv%1.png").arg(style)), "PNG"))
            return 1;
    }
    return 0;
}
