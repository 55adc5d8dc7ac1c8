#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A plain drawing of a model for the scene panel: its body with the key grid its view shows.
// Models without a fixed key grid, and the one shown without a picture, get none.
class ModelSketch
{
public:
    static QPixmap draw(const QString &model, const QSize &area);
};
