#pragma once

#include <QString>

class PictureFrameModel;
class QDragEnterEvent;
class QDropEvent;
class QFont;
class QPainter;
class QRect;
class QSlider;
class QWheelEvent;

// What the two picture editors do alike with the wheel, drops and the painting of the frame's parts.
namespace PictureEditorEvents {
// One zoom step: up for a positive vertical delta, else down, within the slider's range.
void wheelStep(QSlider *zoom, QWheelEvent *event);
// A drag is taken when its first URL is a local picture or GIF.
void acceptPictureDrag(QDragEnterEvent *event);
// The first dropped URL's local file; empty without URLs.
QString droppedFile(QDropEvent *event);
// The rounded hint box of an empty editor with its translated text.
void paintDropHint(QPainter &painter, const QRect &tip, QFont font);
// The snapped edges of the picture drawn light along the frame.
void paintSnappedEdges(QPainter &painter, const PictureFrameModel &model, const QRect &frame);
}
