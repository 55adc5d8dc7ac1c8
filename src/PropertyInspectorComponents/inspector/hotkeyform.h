#pragma once

#include "inspectorform.h"

class HotkeyCapture;
class HotkeySelectButton;
class QHBoxLayout;
class ListenHotKeyInputButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

// The hotkey actions' form: one capture row on a key with its press type, three rows (turn left,
// turn right, press) with remarks on a knob.
class HotkeyForm : public InspectorForm
{
    Q_OBJECT
public:
    HotkeyForm(InspectorFormHost *host, HotkeyCapture *capture, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    struct Row
    {
        QLabel *caption;
        ListenHotKeyInputButton *field;
        HotkeySelectButton *picker;
        QLineEdit *remarks;
        QHBoxLayout *line;
    };
    Row addCaptureRow(const QString &captionText, const QString &remarksKey, int keyEntry, int knobEntry);
    void setRowShown(const Row &row, bool shown);
    // The press type of a key (one click or long press) or of a multi-action item (one click, press
    // or release, with its execution count); absent values are stored as they show.
    void fillPressType(OVActionCanvasLabel *key, const QJsonObject &settings);

    HotkeyCapture *m_capture;
    Row m_left;
    Row m_right;
    Row m_press;
    // A knob operation group's press steps to its next item: it takes no hotkey of its own.
    QLabel *m_pressTip;
    QWidget *m_pressTypes;
    QButtonGroup *m_pressType;
    QWidget *m_executions;
    QSpinBox *m_executionCount;
};
