#pragma once

#include <QColor>
#include <QString>

// How a key title is drawn: the state's title style.
struct KeyTitleStyle
{
    QString family = QStringLiteral("DejaVu Sans");
    int pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour = Qt::white;
    QString alignment = QStringLiteral("bottom"); // "top", "bottom", anything else is the middle
};
