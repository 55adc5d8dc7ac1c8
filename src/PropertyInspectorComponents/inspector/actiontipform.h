#pragma once

#include "inspectorform.h"

class QLabel;

// The page and folder actions that need no setting: a tip tells what the key does.
class ActionTipForm : public InspectorForm
{
    Q_OBJECT
public:
    ActionTipForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;
    // Shows the form with a tip of the panel's own.
    void showTip(const QString &tip);

private:
    QLabel *m_tip;
};
