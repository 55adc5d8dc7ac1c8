#pragma once

#include "inspectorform.h"

class QLineEdit;

// The delay item of a multi-action: the pause it makes, in milliseconds (1000 for a new item).
class DelayItemForm : public InspectorForm
{
    Q_OBJECT
public:
    DelayItemForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void onMultiActionsDelayValueChanged(const QString &delayValue);

    QLineEdit *m_delay;
};
