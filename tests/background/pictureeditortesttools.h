#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QStringList>

// What the picture editors' tests share: clips made by FFmpeg, pictures whose rows tell them apart,
// and left-button mouse events.
namespace PictureEditorTestTools {
inline bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A picture whose every row has its own colour, so a crop tells which rows it holds.
inline QImage rowPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(y % 256, (y / 256) * 60, x % 256));
    return picture;
}

inline void mouse(QWidget *widget, QEvent::Type type, const QPoint &point)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
}
