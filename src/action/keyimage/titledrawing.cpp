#include "titledrawing.h"

#include "devicedatasheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <QStringList>

namespace {
const QSet<QString> &doubledFontModels()
{
    static const QSet<QString> models{
        "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "SibrowPro", "SibrowProUS",
        "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro", "Dramvel-551", "Qeltra-Luntra ",
        "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra",
        "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Pulvern16Luntra",
        "Pulvern16LuntraV25", "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E",
        "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "BrimwellProLunkett", "Bemarro61",
    };
    return models;
}
}

QPainterPath TitleDrawing::addPathText(const QRect &rect, QFont font, const QString &text, const QString &alignment,
                                       bool doubled)
{
    if (doubled)
        font.setPointSize(font.pointSize() * 2);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int a = metrics.ascent();
    const QStringList lines = text.split('\n');
    const int n = int(lines.size());
    const int H = rect.height();

    int y0;
    if (alignment == QLatin1String("top"))
        y0 = h <= 13 ? h / 2 + 2 : h / 2 + h / 7;
    else if (alignment == QLatin1String("bottom"))
        y0 = H - h / 4 + h / 6;
    else
        y0 = a + (H - n * h) / 2;

    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const int y = alignment == QLatin1String("bottom") ? (y0 - 5) - (n - 1 - i) * h : y0 + i * h;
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
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QFont font = titleFont(style);
    painter.setFont(font);
    const QPainterPath path = addPathText(image.rect(), font, text, style.alignment, doubled);
    painter.strokePath(path, QPen(outline, 2));
    painter.fillPath(path, style.colour);
    painter.setPen(QPen(style.colour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QColor TitleDrawing::deviceOutline(const QColor &colour)
{
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

QColor TitleDrawing::previewOutline(const QColor &colour)
{
    const bool dark = colour.red() < 50 && colour.green() < 50 && colour.blue() < 50;
    return dark ? QColor(100, 100, 100) : QColor(Qt::black);
}

bool TitleDrawing::isDoubledFontKey(const QString &model, int location)
{
    return doubledFontModels().contains(model) && location == DeviceDatasheet::getLocationByCoordinates(model, 3, 0);
}
