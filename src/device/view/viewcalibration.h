#pragma once

#include <QMetaObject>
#include <QPointer>

class KivvelCalibrationDialog;
class OVDeviceDisplayWidget;
class QByteArray;
class QWidget;

// The key calibration wizard of the magnetic-key models and the device's answers to it.
class ViewCalibration
{
public:
    explicit ViewCalibration(OVDeviceDisplayWidget &view);

    // 0 calibration finished, 1 to 15 the key calibrated, -1 no calibration acknowledgement.
    static int ackStep(const QByteArray &report);
    // The wizard is shown when forced, on the device's first connection or after a firmware change;
    // an open one is brought back to the front (at its ready page when forced).
    void check(bool force, QWidget *parent);
    void close();
    QPointer<KivvelCalibrationDialog> dialog() const;
    // A device report: a calibrated key moves the wizard on; a finished calibration gives the device
    // its pictures and brightness back once it has settled, and the wizard its last page.
    void onReport(const QByteArray &data);

private:
    OVDeviceDisplayWidget &m_view;
    QPointer<KivvelCalibrationDialog> m_dialog;
    QMetaObject::Connection m_completion;
};
