#pragma once

#include "inspectorform.h"

class OVDropTextEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The open and close actions' form: the application, file or folder (typed, dropped or picked),
// the open action's arguments, kept as typed, and the close action's force switch.
class OpenFileForm : public InspectorForm
{
    Q_OBJECT
public:
    OpenFileForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void filePathChanged();
    void selectDir();
    void selectFile();

    OVDropTextEdit *m_path;
    QPushButton *m_folderButton;
    QWidget *m_argumentsRow;
    QLineEdit *m_arguments;
    QCheckBox *m_forceOut;
};
