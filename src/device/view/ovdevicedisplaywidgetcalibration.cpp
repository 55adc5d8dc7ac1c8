/*
 * Passes calibration requests from the view on to m_calibration, which owns the checking and the
 * dialog; the calls do not test that pointer for null.
 */
#include "ovdevicedisplaywidget.h"

#include "kivvelcalibrationdialog.h"
#include "viewcalibration.h"

// Key calibration of the magnetic-key models (viewcalibration.h).

void OVDeviceDisplayWidget::checkPestowCalibrationDialog(bool force, QWidget *parent)
{
    m_calibration->check(force, parent);
}

void OVDeviceDisplayWidget::closePestowCalibrationDialog() { m_calibration->close(); }

QPointer<KivvelCalibrationDialog> OVDeviceDisplayWidget::calibrationDialog() const { return m_calibration->dialog(); }
