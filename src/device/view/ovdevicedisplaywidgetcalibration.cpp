#include "ovdevicedisplaywidget.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "kivvelcalibrationdialog.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QTimer>

namespace {
constexpr int calibrationFollowUpMs = 100;
constexpr int calibrationPacketSize = 64;

QString firmwareKey(const QString &model, const QString &serialNumber)
{
    return QStringLiteral("firmwareVersion/") + model + serialNumber;
}
}

int OVDeviceDisplayWidget::isCalibrationAckCommand(const QByteArray &report)
{
    if (report.size() < 14 || !report.startsWith(QByteArray("ACK\0ARXCHECK", 12)))
        return -1;
    const auto first = uchar(report.at(12));
    const auto second = uchar(report.at(13));
    if (first == 'O' && second == 'K')
        return 0;
    if (first >= 1 && first <= 15 && second == 0x03)
        return first;
    return -1;
}

void OVDeviceDisplayWidget::checkPestowCalibrationDialog(bool force, QWidget *parent)
{
    if (!DeviceViewModels::isMagneticKeys(m_modelIdentifier))
        return;
    const bool first = Utilities::isFirstConnection(m_modelIdentifier, m_serialNumber);
    const QString current = m_currentDevice ? m_currentDevice->getFirmwareVersion() : QString();
    const QString stored = ConfigFile::value(firmwareKey(m_modelIdentifier, m_serialNumber), QString()).toString();
    const bool changed = !stored.isEmpty() && stored != current;
    if (!force && !first && !changed)
        return;
    if (m_calibrationDialog) {
        if (force)
            m_calibrationDialog->showReady();
        if (m_calibrationDialog->isMinimized())
            m_calibrationDialog->showNormal();
        else
            m_calibrationDialog->show();
        m_calibrationDialog->raise();
        m_calibrationDialog->activateWindow();
        return;
    }
    KivvelCalibrationDialog *dialog = new KivvelCalibrationDialog(parent ? parent : this);
    m_calibrationDialog = dialog;
    connect(dialog, &KivvelCalibrationDialog::startCalibrationRequested, this, [this, dialog] {
        if (!m_currentDevice || !m_currentDevice->isHidDeviceOpen())
            return;
        dialog->showCalibrating();
        ImageStruct record = ImageStruct::command(DeviceCommandPacket::make("CHECK", calibrationPacketSize));
        m_currentDevice->sendSingleData(record, false);
    });
    if (m_calibrationConnection)
        disconnect(m_calibrationConnection);
    const QString model = m_modelIdentifier;
    const QString serialNumber = m_serialNumber;
    m_calibrationConnection = connect(this, &OVDeviceDisplayWidget::sigUpdateDialog, dialog, [dialog, model, serialNumber, current] {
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

void OVDeviceDisplayWidget::closePestowCalibrationDialog()
{
    if (m_calibrationDialog)
        m_calibrationDialog->close();
}

QPointer<KivvelCalibrationDialog> OVDeviceDisplayWidget::calibrationDialog() const { return m_calibrationDialog; }

void OVDeviceDisplayWidget::onCalibrationReport(const QByteArray &data)
{
    const int step = isCalibrationAckCommand(data);
    if (step > 0) {
        if (m_calibrationDialog)
            m_calibrationDialog->setCalibrationProgress(step);
        return;
    }
    if (step < 0)
        return;
    // The device takes its pictures and brightness back once it has settled after the calibration.
    QTimer::singleShot(calibrationFollowUpMs, this, [this] {
        if (m_currentDevice) {
            m_currentDevice->calibrationReset();
            refreshDisplay();
            UpDateBackGroundUI_Send2Dev();
            m_currentDevice->calibrationRestart(-1);
            m_currentDevice->setBrightness(
                Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(),
                                               m_currentDevice->getCurrentDeviceUUID(), m_currentDevice->getSerialNumber()),
                true);
        }
        if (m_calibrationDialog)
            emit sigUpdateDialog();
    });
}
