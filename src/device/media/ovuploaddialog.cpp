/*
 * Follows one device's upload signals and turns them into a bar, a line of text and a Close button
 * that can be used once the upload has ended. The owner binds a device and shows the dialog;
 * showing connects the signals, and they survive a hide until a close or another device cuts them.
 * m_pulvern183Upload marks the first of two stages: the finished signal uses it up to start the
 * second, while an error, a refusal or a close uses it up to drop the second.
 */
#include "ovuploaddialog.h"

#include "dialoglook.h"
#include "mediatext.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

OVUploadDialog::OVUploadDialog(QWidget *parent)
    : QDialog(parent)
    , m_message(new QLabel(MediaText::tr("Uploading", "正在上传..."), this))
    , m_progress(new QProgressBar(this))
    , m_close(new QPushButton(MediaText::tr("Close", "关闭"), this))
{
    setWindowTitle(MediaText::tr("UploadProfile", "配置上传"));
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setFixedSize(400, 120);
    // Without a parent it takes nothing of the main window's dark look: it carries its own.
    DialogLook::apply(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_progress->setFixedHeight(32);
    m_progress->setAlignment(Qt::AlignCenter);
    // An empty range shows a busy bar until the device tells a size. It also keeps the maximum at
    // 0, so a close before the first size does not count as an unfinished upload.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    // As wide as its longest word needs, in every language.
    m_close->setMinimumSize(64, 32);
    m_close->setFixedHeight(32);
    // Not the dialog's default button: Return does not close the dialog, and the desktop's colours
    // draw it as a plain button.
    m_close->setAutoDefault(false);
    showRunning();
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
}

void OVUploadDialog::setCurrentDevice(OVDevice *device)
{
    // The old device is let go while m_device still points to it, as disconnectDevice() reaches it
    // only through that pointer.
    disconnectDevice();
    m_device = device;
    // Shown already, the dialog is not shown again: it follows the new device from now.
    if (isVisible())
        connectDevice();
}

void OVUploadDialog::setSoftwareRelease(bool release) { m_softwareRelease = release; }

void OVUploadDialog::setWindowStyleByProcess(bool visible) { m_close->setVisible(visible); }

void OVUploadDialog::setIsPulvern183Upload(bool firstStage) { m_pulvern183Upload = firstStage; }

bool OVUploadDialog::isPulvern183Upload() const { return m_pulvern183Upload; }

void OVUploadDialog::setSecondStage(std::function<void()> secondStage, std::function<void()> dropSecondStage)
{
    m_secondStage = std::move(secondStage);
    m_dropSecondStage = std::move(dropSecondStage);
}

void OVUploadDialog::dropSecondStage()
{
    // The flag is cleared before the callback runs, so an error followed by a close drops the
    // second stage once, not twice.
    if (!std::exchange(m_pulvern183Upload, false))
        return;
    if (m_dropSecondStage)
        m_dropSecondStage();
}

void OVUploadDialog::setMaxProgressSize(int size)
{
    m_progress->setValue(0);
    m_progress->setMaximum(size);
    m_message->setText(MediaText::tr("Uploading", "正在上传..."));
    showRunning();
    m_close->show();
}

void OVUploadDialog::updateUploadProgress(int value)
{
    // With a maximum of 500, 499 is drawn and 500 is not: until the finished signal, a close still
    // finds the bar short and stops the upload.
    if (value < m_progress->maximum())
        m_progress->setValue(value);
}

void OVUploadDialog::uploadFinished()
{
    m_progress->setValue(m_progress->maximum());
    m_message->setText(MediaText::tr("UploadSuccessful", "上传成功"));
    showEnded();
    // Queued: receivers are called from the event loop, not in the middle of this method, where
    // the hide and the second stage may still follow.
    QTimer::singleShot(0, this, &OVUploadDialog::sigUploadFinihed);
    if (m_secondStage && m_pulvern183Upload) {
        // Hidden, not closed: the device stays bound for the second stage.
        m_pulvern183Upload = false;
        hide();
        // The flag is already false here, so the second stage's own finished signal does not start
        // it over unless the callback sets the flag again.
        m_secondStage();
    }
}

void OVUploadDialog::uploadError(const QString &error)
{
    dropSecondStage();
    m_message->setText(MediaText::tr("FailedToUpload", "上传失败") + error);
    showEnded();
}

void OVUploadDialog::exceededLogoSizeLimit()
{
    dropSecondStage();
    m_message->setText(MediaText::tr("FileSizeExceededLimitSize", "文件大小已超过限制大小！"));
    showEnded();
}

void OVUploadDialog::showEvent(QShowEvent *event)
{
    connectDevice();
    m_progress->setValue(0);
    m_message->setText(MediaText::tr("StartUpload", "开始上传"));
    showRunning();
    QDialog::showEvent(event);
}

void OVUploadDialog::closeEvent(QCloseEvent *event)
{
    dropSecondStage();
    if (!m_softwareRelease && m_device) {
        // A bar at 320 of 500 is stopped; 500 of 500 has finished, and a maximum of 0 means that
        // no size was told.
        if (m_progress->maximum() > 0 && m_progress->value() != m_progress->maximum()) {
            m_device->stopUpload();
            // A model that shows its logo right after the upload must not keep a half-sent one.
            if (Utilities::isSupportDisplayLogoAfterUpload(m_device->getCurrentDeviceUUID()))
                m_device->updateUploadLogoState(false, true);
        }
        disconnectDevice();
        m_device = nullptr;
    }
    QDialog::closeEvent(event);
}

void OVUploadDialog::showRunning() { m_close->setEnabled(false); }

void OVUploadDialog::showEnded()
{
    m_close->setEnabled(true);
    m_close->show();
}

void OVUploadDialog::connectDevice()
{
    if (!m_device)
        return;
    // The dialog can be shown again without a close in between, as after a first stage's hide;
    // unique connections then keep each signal from calling its slot twice.
    connect(m_device, &OVDevice::sigSetUploadProgressMaxSize, this, &OVUploadDialog::setMaxProgressSize,
            Qt::UniqueConnection);
    connect(m_device, &OVDevice::sigUpdateLogoUploadProgress, this, &OVUploadDialog::updateUploadProgress,
            Qt::UniqueConnection);
    connect(m_device, &OVDevice::sigLogoUploaded, this, &OVUploadDialog::uploadFinished, Qt::UniqueConnection);
    connect(m_device, &OVDevice::sigLogoUploadError, this, &OVUploadDialog::uploadError, Qt::UniqueConnection);
    connect(m_device, &OVDevice::sigExceededLogoSizeLimit, this, &OVUploadDialog::exceededLogoSizeLimit,
            Qt::UniqueConnection);
}

void OVUploadDialog::disconnectDevice()
{
    if (m_device)
        m_device->disconnect(this);
}
