/*
 * Gives picture editors shared input handling and painting as free functions that keep no state:
 * each works on the event, slider or painter handed in. Drag and drop takes two steps, an
 * acceptance test on entry and a path read at the drop. The painting functions leave the pen and
 * brush they set on the painter, so a caller that paints on must set its own.
 */
#include "pictureeditorevents.h"

#include "languageutilities.h"
#include "ovbackgroundstyle.h"
#include "pictureframemodel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QSlider>
#include <QWheelEvent>

namespace PictureEditorEvents {
void wheelStep(QSlider *zoom, QWheelEvent *event)
{
    // A delta of 0, as a purely horizontal wheel movement gives, counts as down.
    if (event->angleDelta().y() > 0)
        zoom->setValue(qMin(zoom->value() + 1, zoom->maximum()));
    else
        zoom->setValue(qMax(zoom->value() - 1, zoom->minimum()));
    event->accept();
}

void acceptPictureDrag(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && OVBackGroundStyle::isValidImageOrGif(urls.first().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

QString droppedFile(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

void paintDropHint(QPainter &painter, const QRect &tip, QFont font)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawRoundedRect(tip, 5, 5);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 50));
    painter.drawText(tip, Qt::AlignCenter,
                     LanguageUtilities::instance()->getTranslation(QStringLiteral("BackgroundTips"),
                                                                   QStringLiteral("将图像拖放到此处")));
}

void paintSnappedEdges(QPainter &painter, const PictureFrameModel &model, const QRect &frame)
{
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(frame);
    painter.setPen(QPen(QColor(0xab, 0xab, 0xab), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // QRect's right() and bottom() lie one pixel inside the true edge: a frame at 120 and 160 wide
    // has right() 279, so its line runs at 280. The clip keeps the half of the 4-pixel pen that
    // falls inside the frame.
    const int x1 = frame.left();
    const int y1 = frame.top();
    const int x2 = frame.right();
    const int y2 = frame.bottom();
    if (model.isSnapped(PictureFrameModel::Left))
        painter.drawLine(x1, y1, x1, y2 + 1);
    if (model.isSnapped(PictureFrameModel::Right))
        painter.drawLine(x2 + 1, y1, x2 + 1, y2 + 1);
    if (model.isSnapped(PictureFrameModel::Top))
        painter.drawLine(x1, y1, x2 + 1, y1);
    if (model.isSnapped(PictureFrameModel::Bottom))
        painter.drawLine(x1, y2 + 1, x2 + 1, y2 + 1);
    painter.setClipping(false);
}
}
