#pragma once

#include "inspectorform.h"

class OVBaseSelectButton;
class QLabel;
class QWidget;

// The device-brightness action: a key brightens or darkens the device screen; on a knob the
// turning directions are explained instead.
class BrightnessForm : public InspectorForm
{
    Q_OBJECT
public:
    BrightnessForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void onDeviceBrightnessActionChanged(int newActionIndex);

    QWidget *m_operationRow;
    OVBaseSelectButton *m_operation;
    QLabel *m_knobTip;
};
