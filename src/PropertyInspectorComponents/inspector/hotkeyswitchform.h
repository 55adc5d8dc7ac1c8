#pragma once

#include "inspectorform.h"

class HotkeyCapture;
class ListenHotKeyInputButton;
class QButtonGroup;

// The hotkey-switch action's form: two capture rows (entries 0 and 1), and under the preview the
// selector of the key's state, which also stores "Index".
class HotkeySwitchForm : public InspectorForm
{
    Q_OBJECT
public:
    HotkeySwitchForm(InspectorFormHost *host, HotkeyCapture *capture, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;
    // The state selector, for the preview column; shown with the form.
    QWidget *stateSelector() const { return m_selector; }
    // The preview reports the key's state: 0 or 1 checks its button.
    void onHotkeySwitchRadio(int state);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void stateChosen(int state);

    HotkeyCapture *m_capture;
    ListenHotKeyInputButton *m_fields[2];
    QWidget *m_selector;
    QButtonGroup *m_states;
};
