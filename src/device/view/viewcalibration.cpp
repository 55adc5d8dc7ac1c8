/*
 * Decides when the key calibration dialog appears, starts the calibration on the device and turns
 * the device's reports into dialog progress. check() creates and wires the dialog, whose start
 * request sends the CHECK packet; the answers come in through onReport(), where ackStep() sorts
 * them. The end of a calibration takes a detour: onReport() emits the view's sigUpdateDialog after
 * a delay, and the connection made in check() then shows the last page and records the firmware
 * version. That record and the first-connection flag are what the next check() reads.
 */
#include "viewcalibration.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "kivvelcalibrationdialog.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

#include <QTimer>

namespace {
constexpr int calibrationFollowUpMs = 100;
constexpr int calibrationPacketSize = 64;

// Model and serial number are both in the key, so two units of one model keep separate firmware
// records.
QString firmwareKey(const QString &model, const QString &serialNumber)
{
    return QStringLiteral("firmwareVersion/") + model + serialNumber;
}
}

ViewCalibration::ViewCalibration(OVDeviceDisplayWidget &view)
    : m_view(view)
{
}

int ViewCalibration::ackStep(const QByteArray &report)
{
    // The length 12 is passed because the text holds a zero byte: without it the prefix would end
    // after "ACK". Fourteen bytes are needed for the reads at 12 and 13.
    if (report.size() < 14 || !report.startsWith(QByteArray("ACK\0ARXCHECK", 12)))
        return -1;
    const auto first = uchar(report.at(12));
    const auto second = uchar(report.at(13));
    if (first == 'O' && second == 'K')
        return 0;
    // The bytes 07 03 give key 7, while 00 03 and 10 03 fall outside 1 to 15 and give -1.
    if (first >= 1 && first <= 15 && second == 0x03)
        return first;
    return -1;
}

void ViewCalibration::check(bool force, QWidget *parent)
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    if (!DeviceViewModels::isMagneticKeys(model))
        return;
    const bool first = Utilities::isFirstConnection(model, serialNumber);
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    const QString current = device ? device->getFirmwareVersion() : QString();
    const QString stored = ConfigFile::value(firmwareKey(model, serialNumber), QString()).toString();
    // An empty record means no calibration was completed for this unit yet, which is not taken as
    // a firmware change.
    const bool changed = !stored.isEmpty() && stored != current;
    if (!force && !first && !changed)
        return;
    if (m_dialog) {
        if (force)
            m_dialog->showReady();
        if (m_dialog->isMinimized())
            m_dialog->showNormal();
        else
            m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    KivvelCalibrationDialog *dialog = new KivvelCalibrationDialog(parent ? parent : &m_view);
    m_dialog = dialog;
    QObject::connect(dialog, &KivvelCalibrationDialog::startCalibrationRequested, &m_view, [this, dialog] {
        // The device is looked up at the moment of the request, since it may have been closed or
        // replaced while the dialog was open.
        const QPointer<OVDevice> device = m_view.getCurrentDevice();
        if (!device || !device->isHidDeviceOpen())
            return;
        dialog->showCalibrating();
        ImageStruct record = ImageStruct::command(DeviceCommandPacket::make("CHECK", calibrationPacketSize));
        device->sendSingleData(record, false);
    });
    // Without this, completion handlers of an earlier dialog that still exists would run as well.
    if (m_completion)
        QObject::disconnect(m_completion);
    // The dialog is the context object, so the connection ends with it. Model, serial number and
    // firmware are the values read by this check(), even if the view changes its device meanwhile.
    m_completion = QObject::connect(&m_view, &OVDeviceDisplayWidget::sigUpdateDialog, dialog,
                                    [dialog, model, serialNumber, current] {
        dialog->showCompleted();
        Utilities::setFirstConnection(model, serialNumber, false);
        ConfigFile::setValue(firmwareKey(model, serialNumber), current);
    });
    if (force)
        dialog->showReady();
    else
        dialog->showIntro(changed && !first);
    dialog->show();
}

void ViewCalibration::close()
{
    if (m_dialog)
        m_dialog->close();
}

QPointer<KivvelCalibrationDialog> ViewCalibration::dialog() const { return m_dialog; }

void ViewCalibration::onReport(const QByteArray &data)
{
    const int step = ackStep(data);
    if (step > 0) {
        if (m_dialog)
            m_dialog->setCalibrationProgress(step);
        return;
    }
    if (step < 0)
        return;
    // The device takes its pictures and brightness back once it has settled after the calibration.
    QTimer::singleShot(calibrationFollowUpMs, &m_view, [this] {
        // Fetched after the delay, because the device can go away during those 100 ms.
        const QPointer<OVDevice> device = m_view.getCurrentDevice();
        if (device) {
            device->calibrationReset();
            m_view.refreshDisplay();
            m_view.UpDateBackGroundUI_Send2Dev();
            device->calibrationRestart(-1);
            device->setBrightness(
                Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), device->getCurrentDeviceUUID(),
                                               device->getSerialNumber()),
                true);
        }
        if (m_dialog)
            emit m_view.sigUpdateDialog();
    });
}
