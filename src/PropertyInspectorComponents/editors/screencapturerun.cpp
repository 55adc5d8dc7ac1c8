/*
 * Runs the external capture tool as a child process and turns its result into a QImage. start()
 * launches it with an output path inside a temporary folder. onFinished() looks for the picture in
 * that file first and on the clipboard second, and emits captured() if one of them gave an image.
 * A failed start ends in onErrorOccurred() instead; both endings emit ended() and schedule
 * deletion, so one object serves one run.
 */
#include "screencapturerun.h"

#include "editorslog.h"
#include "editortext.h"
#include "programfolders.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QMimeData>

namespace {
const QString marker = QStringLiteral("orvane_screenshot");
const QString imageType = QStringLiteral("imageByteArrayData");
constexpr int StartWaitMs = 30000;

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

ScreenCaptureRun::ScreenCaptureRun(QObject *parent)
    : QObject(parent)
{
    connect(&process, &QProcess::finished, this, &ScreenCaptureRun::onFinished);
    connect(&process, &QProcess::errorOccurred, this, &ScreenCaptureRun::onErrorOccurred);
}

QString ScreenCaptureRun::programPath()
{
    return QDir::toNativeSeparators(ProgramFolders::helpers() + "/" + "ScreenCaptureTool");
}

// The list is made of name and value pairs, so a value has to stay directly after its name. A
// target of 72 by 48 is passed as "72,48".
QStringList ScreenCaptureRun::arguments(const QString &language, const QString &edition, QSize target,
                                        const Options &options, const QString &outputFile)
{
    return {QStringLiteral("-language"),     language,
            QStringLiteral("-softwareUUID"), edition,
            QStringLiteral("-targetQSize"),  QStringLiteral("%1,%2").arg(target.width()).arg(target.height()),
            QStringLiteral("-isRoundRect"),  flag(options.roundedCorners),
            QStringLiteral("-isOVScale"),    flag(options.proportionalScaling),
            QStringLiteral("-isEllipse"),    flag(options.circular),
            QStringLiteral("-outputFile"),   outputFile,
            QStringLiteral("-instruction"),
            editorText("CaptureInstruction", "拖动鼠标选择要截取的区域；按右键或 Esc 取消。")};
}

void ScreenCaptureRun::start(const QString &language, const QString &edition, QSize target, const Options &options)
{
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    // The file name here has to match the one readOutputFile() opens.
    process.start(programPath(),
                  arguments(language, edition, target, options, outputFolder.filePath(QStringLiteral("capture.png"))));
    process.waitForStarted(StartWaitMs);
}

void ScreenCaptureRun::onErrorOccurred(QProcess::ProcessError error)
{
    // QProcess also emits finished() after a crash, so onFinished() covers that case. A failed
    // start brings no finished() and has to be closed here.
    if (error != QProcess::FailedToStart)
        return;
    qCWarning(lcEditors) << "the screen-capture program did not start:" << process.errorString();
    emit ended();
    deleteLater();
}

void ScreenCaptureRun::onFinished()
{
    emit ended();
    QImage image = readOutputFile();
    if (image.isNull())
        image = readClipboard();
    if (!image.isNull())
        emit captured(image);
    // The temporary folder is removed together with this object, so deletion is requested after
    // the file has been read.
    deleteLater();
}

QImage ScreenCaptureRun::readOutputFile() const
{
    QImageReader reader(outputFolder.filePath(QStringLiteral("capture.png")));
    return reader.read();
}

// The marker answer; the clipboard then keeps the capture as a plain picture.
QImage ScreenCaptureRun::readClipboard()
{
    QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (!data || data->text() != marker)
        return {};
    QByteArray bytes = data->data(imageType);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    // The clipboard takes ownership of this object. It replaces the marker, so a later run does
    // not take this capture for its own answer.
    auto *plain = new QMimeData;
    plain->setText(QString());
    plain->setImageData(image);
    clipboard->setMimeData(plain);
    return image;
}
