#pragma once

#include "inspectorform.h"

class QLabel;

// The form of the touch-bar actions run by a fixed keyboard shortcut: it shows the shortcut.
class TouchbarShortcutForm : public InspectorForm
{
    Q_OBJECT
public:
    TouchbarShortcutForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    QLabel *m_shortcut;
};
