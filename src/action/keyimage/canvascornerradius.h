#pragma once

#include <QSize>
#include <QString>

// The corner radius of a key's picture on the canvas, by model, controller and place: round knobs
// and round keys, small radii on the models with square-ish keys.
class CanvasCornerRadius
{
public:
    static int radius(const QString &model, const QString &controller, int location, const QSize &size);
};
