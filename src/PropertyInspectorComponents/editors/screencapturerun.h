#pragma once

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

// One run of the screen-capture program: starts it with its arguments and, when it ends, reads the
// picture from the file it was named, or else from the clipboard marker. Deletes itself when done.
class ScreenCaptureRun : public QObject
{
    Q_OBJECT
public:
    struct Options {
        bool roundedCorners = false;
        bool proportionalScaling = false;
        bool circular = false;
    };

    explicit ScreenCaptureRun(QObject *parent = nullptr);

    // Starts the program beside this one; a program that does not start ends the run at once.
    void start(const QString &language, const QString &edition, QSize target, const Options &options);
    // The program's arguments, in the order it reads them.
    static QStringList arguments(const QString &language, const QString &edition, QSize target,
                                 const Options &options, const QString &outputFile);
    static QString programPath();

signals:
    // The program has ended (or never started): the window can come back.
    void ended();
    void captured(const QImage &image);

private:
    void onFinished();
    void onErrorOccurred(QProcess::ProcessError error);
    QImage readOutputFile() const;
    static QImage readClipboard();

    QProcess process;
    QTemporaryDir outputFolder;
};
