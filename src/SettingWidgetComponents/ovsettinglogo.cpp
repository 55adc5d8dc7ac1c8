/*
 * Sends a picture chosen by the user to the device as its boot logo, in one stage or two depending
 * on the model. The first stage parks the picture and its device in m_pendingLogo and
 * m_logoDevice, and the second takes them out again. Both stages end in sendLogo, which drops the
 * parked pair when the records do not fit.
 */
#include "ovsetting.h"

#include "bootlogo.h"
#include "ovdevice.h"

#include <QRecursiveMutex>

namespace {
// The settings window's hand-overs of logo records.
QRecursiveMutex logoSendLock;
}

void OVSetting::changedLogo()
{
    OVDevice *device = m_currentDevice;
    if (!device || !device->isHidDeviceOpen()) {
        m_prompts->information(this, text("Tips", "提示"), text("MakeSureDeviceConnedted", "请确保设备已连接！"));
        return;
    }
    if (!BootLogo::takesLogo(device->getCurrentDeviceUUID()))
        return;
    const QString path = m_prompts->openFile(this, text("SelectLogo", "选择Logo"),
                                             text("Image", "图像") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)"));
    // A cancelled file dialog gives an empty path and ends here without a message.
    if (path.isEmpty())
        return;
    const QImage picture(path);
    if (picture.isNull()) {
        m_prompts->information(this, text("Tips", "提示"), text("UploadFileError", "上传文件错误"));
        return;
    }
    const bool twoStages = BootLogo::hasTwoStages(device->getCurrentDeviceUUID());
    // Parked before sendLogo, which may have to drop it again. A one-stage model clears whatever
    // an earlier upload left.
    m_pendingLogo = twoStages ? picture : QImage();
    m_logoDevice = twoStages ? device : nullptr;
    sendLogo(device, picture, 1);
}

void OVSetting::changedLogoPulvern183()
{
    // The device of the first stage, even when the window follows another one meanwhile.
    const QPointer<OVDevice> device = std::exchange(m_logoDevice, nullptr);
    // Both members are emptied as they are read, so a repeated call finds nothing and sends
    // nothing.
    const QImage picture = std::exchange(m_pendingLogo, QImage());
    if (!device || picture.isNull())
        return;
    sendLogo(device, picture, 2);
}

void OVSetting::dropLogoSecondStage()
{
    m_pendingLogo = QImage();
    m_logoDevice = nullptr;
}

void OVSetting::sendLogo(OVDevice *device, const QImage &picture, int stage)
{
    const QString model = device->getCurrentDeviceUUID();
    emit sigSetIsPulvern183UpLoad(false);
    emit sigShowUploadProgressDialog(model, device->getSerialNumber());
    QList<ImageStruct> records = BootLogo::records(model, picture, stage);
    if (!BootLogo::fits(records)) {
        dropLogoSecondStage();
        emit sigCloseUploadProgressDialog();
        m_prompts->information(this, text("Tips", "提示"),
                               text("LogoFileSizeWarning", "Logo文件过大，请选择更小的图片！"));
        return;
    }
    // Raised after the size check, so a refused logo announces no second stage; stage 2 leaves the
    // flag at false.
    if (stage == 1 && BootLogo::hasTwoStages(model))
        emit sigSetIsPulvern183UpLoad(true);
    // Held until sendDataList returns. Being recursive, the mutex lets the same thread come in
    // again without blocking itself.
    QMutexLocker locker(&logoSendLock);
    device->sendDataList(records, false);
}
