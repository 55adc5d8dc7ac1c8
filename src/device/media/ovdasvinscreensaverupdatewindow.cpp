/*
 * Lets the user pick one screensaver medium and a location, and passes both to
 * ScreensaverMediaUpload, whose answer decides whether the window shows a started upload.
 * Locations are counted from 0 here: index 0 takes a GIF, the other three a still picture. The
 * interrupt command goes out under the same mutex that the flow is given. Closing the window sends
 * it only while an upload runs on a device of the PLENVAR family.
 */
#include "ovdasvinscreensaverupdatewindow.h"

#include "devicedatasheet.h"
#include "mediarecords.h"
#include "mediatext.h"
#include "mediauploadrules.h"
#include "mp4tomov.h"
#include "ovdevice.h"
#include "ovuploaddialog.h"
#include "screensavermediaupload.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>

namespace {
// The hand-overs of this window, the interrupt command included.
QRecursiveMutex dasvinWindowSendLock;
}

// The dialog is made without a parent, so the destructor deletes it; the flow is a child of this
// window. The flow receives the dialog, which is why m_dialog has to stay declared before m_flow.
OVDasvinScreensaverUpdateWindow::OVDasvinScreensaverUpdateWindow(QWidget *)
    : OVUploadWindow(screensaverTexts(),
                     {QStringLiteral("1 gif"), QStringLiteral("2 jpg jpeg png"), QStringLiteral("3 jpg jpeg png"),
                      QStringLiteral("4 jpg jpeg png")})
    , m_dialog(new OVUploadDialog)
    , m_flow(new ScreensaverMediaUpload(dasvinWindowSendLock, m_dialog, Transcode::screensaverWindowBitRate, this))
{
    connect(m_select, &QPushButton::clicked, this, &OVDasvinScreensaverUpdateWindow::selectScreensaver);
    connect(m_upload, &QPushButton::clicked, this, &OVDasvinScreensaverUpdateWindow::ClickStartUpload);
}

OVDasvinScreensaverUpdateWindow::~OVDasvinScreensaverUpdateWindow()
{
    delete m_dialog;
}

OVUploadDialog *OVDasvinScreensaverUpdateWindow::uploadDialog() const
{
    return m_dialog;
}

void OVDasvinScreensaverUpdateWindow::selectScreensaver()
{
    // Index 0 is the entry for location 1, the animation; the filter follows the location chosen
    // at the time of the click.
    choosePath(MediaText::tr("SelectScreensaver", "选择屏保"),
               m_location->currentIndex() == 0 ? QStringLiteral("%1 ( *.gif )")
                                               : QStringLiteral("%1 ( *.jpg *.jpeg *.png )"));
}

void OVDasvinScreensaverUpdateWindow::ClickStartUpload()
{
    startUpload(m_path->text(), m_location->currentIndex());
}

bool OVDasvinScreensaverUpdateWindow::startUpload(const QString &path, int location)
{
    // A refusal by the flow returns before the window is switched to its started state.
    if (!m_flow->startUpload(currentDevice(), path, location))
        return false;
    showUploadStarted();
    return true;
}

void OVDasvinScreensaverUpdateWindow::interruptVideoUpload()
{
    OVDevice *device = currentDevice();
    if (!device)
        return;
    // Waits for a hand-over that holds the lock in another thread; in the same thread the
    // recursive mutex lets the call through.
    QMutexLocker locker(&dasvinWindowSendLock);
    ImageStruct packet = MediaRecords::interrupt(1024);
    device->sendSingleData(packet, false);
}

void OVDasvinScreensaverUpdateWindow::interruptOnClose()
{
    OVDevice *device = currentDevice();
    if (device && uploadRunning() && DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) == MediaUploadRules::plenvarFamily)
        interruptVideoUpload();
}
