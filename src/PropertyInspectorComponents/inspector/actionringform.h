#pragma once

#include "inspectorform.h"

// The action ring's form: the arrow that opens the ring's own editor.
class ActionRingForm : public InspectorForm
{
    Q_OBJECT
public:
    ActionRingForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *) override {}
};
