#pragma once

#include "keytitlestyle.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRect>

// A key title drawn as glyph outlines: stroked in a contrasting colour, filled in the title colour.
class TitleDrawing
{
public:
    // The glyph outlines of text laid out in rect: lines split at "\n", each centred on its own.
    static QPainterPath addPathText(const QRect &rect, QFont font, const QString &text, const QString &alignment,
                                    bool doubled);
    // The title font: the style's family and weight, two points above the style's size.
    static QFont titleFont(const KeyTitleStyle &style);
    // Draws text onto image in the style, outlined in outline; a null image or empty text draws nothing.
    static void drawTitle(QImage &image, const QString &text, const KeyTitleStyle &style, const QColor &outline,
                          bool doubled = false);
    // The outline on the device image: the complement of the title colour.
    static QColor deviceOutline(const QColor &colour);
    // The outline on the preview: grey for a near-black title, black otherwise.
    static QColor previewOutline(const QColor &colour);
    // True for the column-3, row-0 key of the models whose title there is drawn at twice the size.
    static bool isDoubledFontKey(const QString &model, int location);
};
