#pragma once

#include "inspectorform.h"

class QCheckBox;
class QLabel;
class QTextEdit;

// The text action's form: the text to type (stored up to the length limit) with its counter, and
// the Enter and copy-and-paste switches.
class TextForm : public InspectorForm
{
    Q_OBJECT
public:
    static constexpr int textLengthLimit = 5000;

    TextForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void textEditContentChanged();

    QTextEdit *m_text;
    QLabel *m_counter;
    QCheckBox *m_enter;
    QCheckBox *m_copyAndPaste;
};
