#pragma once

#include <QColor>
#include <QString>
#include <Qt>

// One title style as the title editors hold it.
struct TitleStyleValues {
    // Alignment codes (Qt alignment values): top, middle and bottom, horizontally centred.
    static constexpr int Top = 36;
    static constexpr int Middle = 132;
    static constexpr int Bottom = 68;

    Qt::CheckState showTitle = Qt::Unchecked; // Qt::Checked hides the title
    int alignment = Bottom;
    QString family;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour = Qt::white;

    // Equal in every value; colours by their "#rrggbb" name, so alpha is not compared.
    bool operator==(const TitleStyleValues &other) const;
    bool operator!=(const TitleStyleValues &other) const { return !(*this == other); }
    // "top", "middle" or "bottom"; a code that is none of the three is "middle".
    static QString alignmentText(int alignment);
};
