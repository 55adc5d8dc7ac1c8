// Precompiled Qt Core headers and the most used Gui headers, for targets without widgets.
#pragma once

#include <QtCore>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
