// The preview share of FontStyleGlobalWidget: the title drawn as an outlined path on a rounded face.
#include "fontstyleglobal.h"

#include "imagedecorations.h"
#include "ovspinbox.h"
#include "titledrawing.h"
#include "titlestylecontrols.h"

#include <QPainter>

void FontStyleGlobalWidget::drawTextToPixmap(QPixmap &pixmap) const
{
    if (pixmap.isNull())
        return;
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setFamily(current.family);
    font.setPointSize(titleControls->sizeSpinBox()->value() + 2);
    font.setWeight(current.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(current.italic);
    font.setUnderline(current.underline);
    painter.setFont(font);
    painter.setPen(QPen(current.colour, 0));
    const QPainterPath path = addPathText(pixmap.rect(), font, QStringLiteral("Preview"),
                                          TitleStyleValues::alignmentText(current.alignment));
    painter.strokePath(path, QPen(TitleDrawing::deviceOutline(current.colour), 2));
    painter.fillPath(path, QBrush(current.colour));
    painter.drawPath(path);
}

QPainterPath FontStyleGlobalWidget::addPathText(const QRect &rect, const QFont &font, const QString &text,
                                                const QString &alignment)
{
    return TitleDrawing::addPathText(rect, font, text, alignment, false);
}

void FontStyleGlobalWidget::addRoundedCorners(QPixmap &pixmap, double xRadius, double yRadius)
{
    if (pixmap.isNull())
        return;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ImageDecorations::addRoundedCorners(image, xRadius, yRadius);
    pixmap = QPixmap::fromImage(image);
}
