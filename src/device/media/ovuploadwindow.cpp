/*
 * Builds the frame of an upload window and keeps its bar, message and controls in step with the
 * bound device. A show resets the window and connects the device's signals; a close disconnects
 * them, stops a transfer that is under way, lets the subclass act and forgets the device, so one
 * has to be bound again for the next show. In between, the size signal locks the controls, and the
 * finished, error and size-limit signals unlock them. The upload button's enabled state doubles as
 * the record of a running upload.
 */
#include "ovuploadwindow.h"

#include "customstyleitemdelegate.h"
#include "mediafilechooser.h"
#include "mediamessages.h"
#include "mediatext.h"
#include "ovdevice.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *windowStyle = "QWidget { background-color: rgb(45, 45, 45); }"
                          "QLabel { color: rgb(255, 255, 255); }"
                          "QLineEdit { color: rgb(255, 255, 255); border: 1px solid rgb(122, 122, 122); }"
                          "QPushButton { color: rgb(255, 255, 255); background-color: rgb(50, 50, 50); "
                          "border: 1px solid rgb(122, 122, 122); border-radius: 5px 5px 0px 0px; padding: 5px; }"
                          "QPushButton:hover { background-color: rgb(60, 60, 60); }"
                          "QPushButton:focus { outline: none; }";

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(80, 30);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QHBoxLayout *plainRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QString comboStyle()
{
    QFile sheet(QStringLiteral(":/qss/QComboBox.qss"));
    return sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
}
}

OVUploadWindow::OVUploadWindow(const Texts &texts, const QStringList &locations)
    : QWidget(nullptr)
    , m_path(new QLineEdit(this))
    , m_progress(new QProgressBar(this))
    , m_message(new QLabel(this))
    , m_select(new QPushButton(this))
    , m_upload(new QPushButton(texts.uploadButton, this))
{
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(rowLabel(MediaText::tr("Path_", "路径："), this));
    m_path->setPlaceholderText(texts.placeholder);
    m_path->setFixedHeight(30);
    pathRow->addWidget(m_path, 1);
    m_select->setIcon(QIcon(QStringLiteral(":/images/select_icon.png")));
    m_select->setToolTip(texts.selectTip);
    m_select->setFixedHeight(30);
    pathRow->addWidget(m_select);

    QHBoxLayout *locationRow = plainRow();
    locationRow->addWidget(rowLabel(texts.locationLabel, this));
    // m_location stays null on this branch, which is why the methods below test it before use.
    if (locations.isEmpty()) {
        auto *fixed = new QLabel(MediaText::tr("DefaultLocation", "默认位置"), this);
        fixed->setFixedHeight(30);
        fixed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        locationRow->addWidget(fixed, 1);
    } else {
        m_location = new QComboBox(this);
        m_location->setFixedHeight(30);
        m_location->setMaxVisibleItems(10);
        m_location->addItems(locations);
        m_location->setCurrentIndex(0);
        m_location->setItemDelegate(new CustomStyleItemDelegate(m_location));
        m_location->view()->window()->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        m_location->view()->window()->setAttribute(Qt::WA_TranslucentBackground);
        m_location->setStyleSheet(comboStyle());
        locationRow->addWidget(m_location, 1);
    }

    // The bar and the message share this row; the status methods show one and hide the other.
    QHBoxLayout *progressRow = plainRow();
    progressRow->addWidget(rowLabel(MediaText::tr("UploadProgress_", "上传进度："), this));
    m_progress->setFixedHeight(30);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setMinimum(0);
    m_progress->setValue(0);
    progressRow->addWidget(m_progress, 1);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    progressRow->addWidget(m_message, 1);

    auto *buttonRow = new QHBoxLayout;
    m_upload->setFixedHeight(30);
    buttonRow->addStretch();
    buttonRow->addWidget(m_upload);
    buttonRow->addStretch();

    auto *rows = new QVBoxLayout(this);
    rows->addLayout(pathRow);
    rows->addLayout(locationRow);
    rows->addLayout(progressRow);
    rows->addLayout(buttonRow);

    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setWindowTitle(texts.title);
    setFixedSize(480, 160);
    setStyleSheet(QString::fromLatin1(windowStyle));
    hide();
}

OVUploadWindow::Texts OVUploadWindow::screensaverTexts()
{
    // In the order of the members of Texts: title, placeholder, tip, label, button. All are
    // QString, so a swapped pair would still compile.
    return {MediaText::tr("UpdateScreensaver", "更新屏保"),
            MediaText::tr("ScreensaverPathPlaceholderText", "请输入需要更新的屏保路径"),
            MediaText::tr("SelectScreensaver", "选择屏保"), MediaText::tr("ScreensaverLocation_", "屏保位置："),
            MediaText::tr("UpdateScreensaver", "更新屏保")};
}

OVDevice *OVUploadWindow::deviceForUpload(const QString &emptyPathText) const
{
    // The path is checked first, so with both missing only the path message appears. The device
    // pointer also reads as null once the device object has been destroyed.
    if (m_path->text().isEmpty()) {
        MediaMessages::error(MediaText::tr("Error", "错误"), emptyPathText);
        return nullptr;
    }
    if (!m_device)
        MediaMessages::notConnected();
    return m_device;
}

void OVUploadWindow::choosePath(const QString &title, const QString &filter)
{
    // The filter carries a %1 for the translated word: "%1 (*.png)" becomes "Image (*.png)" in
    // English. A cancelled dialog leaves the path field as it was.
    const QString path = MediaFileChooser::choose(this, title, filter.arg(MediaText::tr("Image", "图像")));
    if (path.isEmpty())
        return;
    m_path->setText(path);
    MediaFileChooser::remember(path);
}

void OVUploadWindow::setCurrentDevice(OVDevice *device)
{
    if (device == m_device)
        return;
    // Re-bound while its signals are followed: only the new device's reach the window.
    if (m_deviceSignalsConnected)
        disconnectDevice();
    m_device = device;
    if (m_deviceSignalsConnected)
        connectDevice();
}

OVDevice *OVUploadWindow::currentDevice() const
{
    return m_device;
}

void OVUploadWindow::setControlsEnabled(bool enabled)
{
    m_path->setEnabled(enabled);
    if (m_location)
        m_location->setEnabled(enabled);
    // uploadRunning() reads this button, so every way an upload ends has to come through here with
    // true.
    m_upload->setEnabled(enabled);
}

void OVUploadWindow::showUploadStarted()
{
    // Until the device tells a size, a close does not call stopUpload(); only interruptOnClose(),
    // which still finds uploadRunning() true, can act then.
    m_maximum = 0;
    showEmptyBar();
    setControlsEnabled(false);
}

void OVUploadWindow::showEmptyBar()
{
    m_progress->setValue(0);
    // uploadFinished() puts its text in place of the format, so the percentage is set again here:
    // 50 of 200 reads 25%.
    m_progress->setFormat(QStringLiteral("%p%"));
    m_progress->show();
    m_message->hide();
}

bool OVUploadWindow::uploadRunning() const
{
    return !m_upload->isEnabled();
}

void OVUploadWindow::exceededLogoSizeLimit()
{
    m_progress->hide();
    m_message->setText(MediaText::tr("FileSizeExceededLimitSize", "文件大小已超过限制大小！"));
    m_message->show();
    setControlsEnabled(true);
}

void OVUploadWindow::setMaxProgressSize(int size)
{
    m_maximum = size;
    m_progress->setMaximum(size);
    showEmptyBar();
    setControlsEnabled(false);
}

void OVUploadWindow::updateUploadProgress(int value)
{
    // At a maximum of 200 the value 200 is passed over, so until the finished signal a close still
    // counts the upload as unfinished. QProgressBar itself ignores values beyond its range.
    if (value != m_progress->maximum())
        m_progress->setValue(value);
}

void OVUploadWindow::uploadFinished()
{
    m_progress->setValue(m_progress->maximum());
    // The full bar tells how the upload ended.
    m_progress->setFormat(MediaText::tr("UploadSuccessful", "上传成功"));
    setControlsEnabled(true);
    // Comes last, when the bar is full and the button enabled: a subclass that closes the window
    // here neither stops the device nor finds an upload running.
    afterFinished();
}

void OVUploadWindow::uploadError(const QString &text)
{
    m_progress->hide();
    m_message->setText(MediaText::tr("FailedToUpload", "上传失败") + text);
    m_message->show();
    setControlsEnabled(true);
}

void OVUploadWindow::showEvent(QShowEvent *event)
{
    // The flag is set even without a device, so that one bound while the window is open is
    // connected at once. It also keeps a second show event from connecting everything twice.
    if (!m_deviceSignalsConnected) {
        m_deviceSignalsConnected = true;
        connectDevice();
    }
    m_path->clear();
    if (m_location)
        m_location->setCurrentIndex(0);
    m_maximum = 0;
    showEmptyBar();
    setControlsEnabled(true);
    QWidget::showEvent(event);
}

void OVUploadWindow::closeEvent(QCloseEvent *event)
{
    // Let go of the device's signals first: the stop's end is not for a window that closes, and
    // the interrupt check still reads the upload as running.
    if (m_deviceSignalsConnected) {
        m_deviceSignalsConnected = false;
        disconnectDevice();
    }
    // m_maximum, not the bar's own maximum, tells whether a size came: a new bar stands at 0 of
    // Qt's default 100 and would pass for an unfinished upload. With 200 told and 120 reached, the
    // device is stopped.
    if (m_maximum > 0 && m_progress->value() != m_progress->maximum() && m_device)
        m_device->stopUpload();
    // Called before the pointer is cleared, so an override can still use currentDevice().
    interruptOnClose();
    m_device = nullptr;
    QWidget::closeEvent(event);
}

void OVUploadWindow::connectDevice()
{
    if (!m_device)
        return;
    connect(m_device, &OVDevice::sigExceededLogoSizeLimit, this, &OVUploadWindow::exceededLogoSizeLimit);
    connect(m_device, &OVDevice::sigSetUploadProgressMaxSize, this, &OVUploadWindow::setMaxProgressSize);
    connect(m_device, &OVDevice::sigUpdateLogoUploadProgress, this, &OVUploadWindow::updateUploadProgress);
    connect(m_device, &OVDevice::sigLogoUploaded, this, &OVUploadWindow::uploadFinished);
    connect(m_device, &OVDevice::sigLogoUploadError, this, &OVUploadWindow::uploadError);
}

void OVUploadWindow::disconnectDevice()
{
    if (m_device)
        m_device->disconnect(this);
}
