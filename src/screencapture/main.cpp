// The screen-capture program: the user drags a region of the screen; the shaped picture is written to
// the file named by "-outputFile" and left on the clipboard with the text "orvane_screenshot" and the
// PNG bytes as "imageByteArrayData".
#include "captureoptions.h"
#include "capturetoollog.h"
#include "capturewindow.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QSaveFile>
#include <QScreen>

namespace {
bool writePicture(const QByteArray &png, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush() && file.commit();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const CaptureOptions options = CaptureOptions::fromArguments(QCoreApplication::arguments());
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QImage desktop = screen->grabWindow(0).toImage();
    CaptureWindow window(desktop, options);
    int status = 1;
    QObject::connect(&window, &CaptureWindow::finished, &app, [&](const QImage &picture) {
        window.hide();
        if (!picture.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            if (!options.outputFile.isEmpty() && !writePicture(png, options.outputFile))
                qCWarning(lcCaptureTool, "could not write the capture to %s", qPrintable(options.outputFile));
            auto *data = new QMimeData;
            data->setText(QStringLiteral("orvane_screenshot"));
            data->setData(QStringLiteral("imageByteArrayData"), png);
            QGuiApplication::clipboard()->setMimeData(data);
            status = 0;
        }
        app.quit();
    });
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    window.activateWindow();
    app.exec();
    return status;
}
