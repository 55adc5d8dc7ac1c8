#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRectF;

// The pictures of the download and notification widgets, drawn at the screen's pixel ratio.
namespace PanelPictures {

// The bell of the notification button, with the red unread marker at its top right when marker is set.
QPixmap bell(QSize size, bool marker, qreal pixelRatio);
// The grey pictures of the empty notification panel and the empty download list.
QPixmap noNotifications(QSize size, qreal pixelRatio);
QPixmap noDownloads(QSize size, qreal pixelRatio);
// The download arrow over a tray, in colour, filling the square.
void paintDownloadArrow(QPainter &painter, const QRectF &square, const QColor &colour);

} // namespace PanelPictures
