#pragma once

#include "inspectorform.h"

class QLabel;

// The folder action's form: how many actions the folder holds and the arrow that opens it.
class FolderForm : public InspectorForm
{
    Q_OBJECT
public:
    FolderForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void openFolder();

    QLabel *m_count;
};
