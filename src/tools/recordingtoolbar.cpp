/*
 * Drives one screen recording from a row of buttons. A subclass builds the buttons and hands them
 * to setParts, which connects them to the slots here. Record starts a grabProgram thread that
 * writes to filePath, and Finish waits for that thread and passes the file to the device view's
 * background editor. Record, Reset, Close and application exit stop a running thread through
 * stopThread, which also clears recordThread.
 */
#include "recordingtoolbar.h"

#include "custommessagebox.h"
#include "datafolders.h"
#include "grabprogram.h"
#include "ovdevice.h"
#include "picturebutton.h"
#include "screentoolhost.h"
#include "screentoolslog.h"
#include "selectiongeometry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

RecordingToolbar::RecordingToolbar(QRect geometry, QRect captureRect, OVDevice *device, QWidget *selectionWindow,
                                   QWidget *parent)
    : QWidget(parent)
    , captureRect(captureRect)
    , selectionWindow(selectionWindow)
    , filePath(DataFolders::appData() + "/" + "CAP.mov")
    , device(device)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(geometry);
    setMouseTracking(true);
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &RecordingToolbar::updateTime);
    // Quitting while a recording runs still leaves a finished file.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecordingToolbar::StopRecordThread);
}

RecordingToolbar::~RecordingToolbar()
{
    // Deletes the thread directly, so its release does not depend on an event loop still running
    // to handle a deleteLater.
    stopThread(false);
}

void RecordingToolbar::setParts(const Parts &parts)
{
    m_parts = parts;
    m_timeLabel = parts.time;
    m_widthLabel = parts.width;
    m_heightLabel = parts.height;
    connect(parts.record, &QPushButton::clicked, this, &RecordingToolbar::onRecordBtn);
    connect(parts.finish, &QPushButton::clicked, this, &RecordingToolbar::onFinishBtn);
    connect(parts.reset, &QPushButton::clicked, this, &RecordingToolbar::onResetBtn);
    connect(parts.close, &QPushButton::clicked, this, &RecordingToolbar::onCloseBtn);
    connect(parts.autoSize, &QPushButton::clicked, this, &RecordingToolbar::onAutoSizeBtn);
    parts.finish->setState(false);
    // Pure virtual in this class, so setParts has to be called from the subclass once its own
    // constructor body runs, not from the constructor above.
    unlockSelection(false);
}

bool RecordingToolbar::isRecording() const
{
    return recordThread && recordThread->isRunning();
}

void RecordingToolbar::onRecordBtn()
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Each recording uses the same path, and onFinishBtn judges success partly by the size of this
    // file.
    QFile::remove(filePath);
    setRecordLook(true);
    m_parts.finish->setState(true);
    m_parts.autoSize->setEnabled(false);
    timer.start();
    lockSelection();
    // After Finish, recordThread still points to the finished thread. It is released here before
    // the pointer is overwritten.
    StopRecordThread();
    recordThread = new grabProgram(captureRect, filePath, clipsToEllipse());
    recordThread->start(QThread::InheritPriority);
}

void RecordingToolbar::onFinishBtn()
{
    timer.stop();
    m_parts.finish->setState(false);
    setRecordLook(false);
    m_parts.autoSize->setEnabled(true);
    unlockSelection(false);
    if (!recordThread) {
        // Destroying the selection window also disposes of its recording toolbar, so the deletion
        // is put off until this slot has returned.
        if (selectionWindow)
            selectionWindow->deleteLater();
        return;
    }
    recordThread->stopRequested = true;
    // Blocks until the thread has ended, so that the result and the file size read next are final.
    recordThread->wait();
    // Both must hold: a missing file has size 0 and counts as failed even if the thread reports
    // success.
    const bool written = recordThread->succeeded() && QFileInfo(filePath).size() > 0;
    if (!written) {
        qCWarning(lcScreenTools) << "the recording was not written:" << filePath;
        CustomMessageBox::showInformation(nullptr, this, "ERROR", "Recording failed");
        return;
    }
    // Null when the device is gone or its parent is not a ScreenToolHost. Both cases end in the
    // message below, and the selection window stays open.
    auto *host = device ? dynamic_cast<ScreenToolHost *>(device->parent()) : nullptr;
    if (!host) {
        CustomMessageBox::showInformation(nullptr, this, "ERROR", "Cant not Create CapWindow");
        return;
    }
    host->openBackgroundEditor(device, filePath, isTop);
    if (selectionWindow)
        selectionWindow->deleteLater();
}

void RecordingToolbar::onResetBtn()
{
    StopRecordThread();
    m_parts.finish->setState(false);
    setRecordLook(false);
    m_parts.autoSize->setEnabled(true);
    timer.stop();
    elapsedSeconds = 0;
    m_timeLabel->setText(SelectionGeometry::timeLabel(0));
    // The argument true tells the subclass that this is a Reset; Finish and setParts pass false.
    unlockSelection(true);
}

void RecordingToolbar::onCloseBtn()
{
    StopRecordThread();
    if (selectionWindow) {
        selectionWindow->close();
        selectionWindow->deleteLater();
    }
}

void RecordingToolbar::updateTime()
{
    ++elapsedSeconds;
    m_timeLabel->setText(SelectionGeometry::timeLabel(elapsedSeconds));
}

void RecordingToolbar::StopRecordThread()
{
    stopThread(true);
}

void RecordingToolbar::stopThread(bool deferredDelete)
{
    if (!recordThread)
        return;
    // Must come before wait(), which would otherwise block until the thread ended by itself.
    recordThread->stopRequested = true;
    recordThread->wait();
    if (deferredDelete)
        recordThread->deleteLater();
    else
        delete recordThread;
    // Makes a second call return at once, for example when the destructor runs after Close.
    recordThread = nullptr;
}

QByteArray RecordingToolbar::imageToByteArray(QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality -1 selects Qt's default for JPEG.
    image.save(&buffer, "JPG", -1);
    return bytes;
}

bool RecordingToolbar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        setCursor(Qt::ArrowCursor);
        // Mouse events end here and do not reach QWidget's handlers, so a press on the bar's
        // background is not passed on to the parent widget.
        return true;
    default:
        return QWidget::event(event);
    }
}

void RecordingToolbar::paintBackground(const QList<int> &separators)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 20, 54));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 5, 5);
    painter.setPen(QColor(16, 108, 158));
    for (int x : separators)
        painter.drawLine(x, 0, x, height());
}
