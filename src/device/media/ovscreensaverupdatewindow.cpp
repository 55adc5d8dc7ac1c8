#include "ovscreensaverupdatewindow.h"

#include "dataformatconversion.h"
#include "gifreaders.h"
#include "mediamessages.h"
#include "mediarecords.h"
#include "mediatext.h"
#include "mediauploadrules.h"
#include "ovdevice.h"

#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>

namespace {
// Held from the conversion of a picture until it is handed to the device.
QRecursiveMutex screensaverWindowSendLock;
}

OVScreensaverUpdateWindow::OVScreensaverUpdateWindow(QWidget *)
    : OVUploadWindow(screensaverTexts(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
{
    connect(m_select, &QPushButton::clicked, this, &OVScreensaverUpdateWindow::selectScreensaver);
    connect(m_upload, &QPushButton::clicked, this, &OVScreensaverUpdateWindow::startUpload);
}

void OVScreensaverUpdateWindow::selectScreensaver()
{
    choosePath(MediaText::tr("SelectScreensaver", "选择屏保"), QStringLiteral("%1 ( *.jpg *.jpeg *.png )"));
}

void OVScreensaverUpdateWindow::startUpload()
{
    OVDevice *device = deviceForUpload(MediaText::tr("ScreensaverPathPlaceholderText", "请输入需要更新的屏保路径"));
    if (!device)
        return;
    const QString path = m_path->text();
    const int location = m_location->currentIndex() + 1;
    // The rules of the bound device's own model and firmware.
    const MediaUploadRules::Group group = MediaUploadRules::groupOf(device->getCurrentDeviceUUID());
    const bool jpeg = MediaUploadRules::takesNewFormat(device);
    QImage turned;
    if (jpeg) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        turned = Transcode::rotateAndSaveImage(reader.read(), -90);
        if (turned.size() != QSize(240, 320)) {
            MediaMessages::resolution(QSize(320, 240));
            return;
        }
    } else {
        if (!device->isHidDeviceOpen() || group == MediaUploadRules::NoGroup) {
            MediaMessages::notConnected();
            return;
        }
        const QSize required = MediaUploadRules::pictureSize(group);
        if (QImageReader(path).size() != required) {
            MediaMessages::resolution(required);
            return;
        }
    }
    QMutexLocker locker(&screensaverWindowSendLock);
    const QByteArray payload = jpeg ? DataFormatConversion::QImageToQByteArray(turned, "JPG", 100, false, 0.0, false, false)
                                    : DataFormatConversion::imageToBin(path, QImage::Format_RGB16, true, 90.0, false, false);
    QList<ImageStruct> records{MediaRecords::picture(ImageStruct::ScreensaverPicture, location, payload, false),
                               device->getTrailingRecord()};
    device->sendDataList(records, false);
}
