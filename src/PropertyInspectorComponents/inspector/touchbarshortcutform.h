#pragma once

#include "inspectorform.h"

class QLabel;

// The form of the touch-bar actions run by a fixed keyboard shortcut: it shows the shortcut.
class TouchbarShortcutForm : public InspectorForm
{
    Q_OBJECT
public:
    TouchbarShortcutForm(InspectorFormHost *host, QWidget *parent);

    bool handles(const QString &actionUUID) const override;
    void fill(OVActionCanvasLabel *key) override;

    // Whether the action is one of the touch-bar actions.
    static bool isTouchbarAction(const QString &actionUUID);

private:
    QLabel *m_shortcut;
};
