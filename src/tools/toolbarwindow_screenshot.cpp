/*
 * Shows a two-button bar that turns the selection into a JPEG file and opens it in the background
 * editor, or drops the selection. CapShotScreen() grabs, saves, hides the bar and then looks for
 * the device view and its current device; a failure at any of these later steps shows a message
 * and leaves the selection window open. Success and the close button both close the selection
 * window, and this bar is deleted with it as its child.
 */
#include "toolbarwindow_screenshot.h"

#include "custommessagebox.h"
#include "datafolders.h"
#include "ovdevice.h"
#include "screencapturer.h"
#include "screentoolhost.h"
#include "screentoolslog.h"
#include "selectionwindow.h"
#include "toolbarbuttons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>

// The rectangle is fixed here, so a changed selection needs a new toolbar. selectionWindow is null
// when the parent is null or of another class.
ToolbarWindow_screenshot::ToolbarWindow_screenshot(QRect geometry, QRect captureRect, QWidget *parent)
    : QWidget(parent), captureRect(captureRect), selectionWindow(qobject_cast<SelectionWindow *>(parent))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(geometry);
    auto *capture = new screenshot_RecordButton;
    auto *close = new screenshot_CloseButton;
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(capture);
    layout->addWidget(close);
    connect(capture, &QPushButton::clicked, this, &ToolbarWindow_screenshot::CapShotScreen);
    connect(close, &QPushButton::clicked, this, &ToolbarWindow_screenshot::onCloseBtn);
    setMouseTracking(true);
}

void ToolbarWindow_screenshot::CapShotScreen()
{
    if (!QGuiApplication::primaryScreen())
        return;
    if (captureRect.isEmpty()) {
        qCInfo(lcScreenTools) << "nothing is selected: no screenshot";
        return;
    }
    // The selection window paints nothing over the selection, so the grab shows what lies below.
    const QImage picture = ScreenCapturer::grabRegion(captureRect);
    const QString path = DataFolders::appData() + "/" + "shotscreen.jpg";
    QDir().mkpath(DataFolders::appData());
    // Each shot uses the same file name. Removing the old file first keeps an earlier picture from
    // being taken for the new one.
    QFile::remove(path);
    // The format follows from the file name's suffix. Saving a null image returns false, so an
    // empty grab is reported as a failed save too.
    const bool saved = picture.save(path) && QFileInfo(path).size() > 0;
    hide();
    if (!saved) {
        qCWarning(lcScreenTools) << "the screenshot could not be saved:" << path;
        CustomMessageBox::showInformation(nullptr, this, "ERROR", "Screenshot failed");
        return;
    }
    // A host is found only through a selection window, so past the next test selectionWindow is
    // not null and needs no check of its own.
    ScreenToolHost *host = selectionWindow ? selectionWindow->deviceView() : nullptr;
    if (!host) {
        CustomMessageBox::showInformation(nullptr, this, "ERROR", "Cant not Create CapWindow");
        return;
    }
    const QPointer<OVDevice> device = host->getCurrentDevice();
    if (!device) {
        CustomMessageBox::showInformation(nullptr, this, "ERROR", "dev is null");
        return;
    }
    host->openBackgroundEditor(device, path, std::nullopt);
    // The deletion is left to the event loop because this slot still runs in a child of that
    // window.
    selectionWindow->close();
    selectionWindow->deleteLater();
}

void ToolbarWindow_screenshot::onCloseBtn()
{
    if (!selectionWindow)
        return;
    selectionWindow->close();
    selectionWindow->deleteLater();
}

void ToolbarWindow_screenshot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 240, 200));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 5, 5);
}
