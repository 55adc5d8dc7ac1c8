#pragma once

#include "inspectorform.h"

class QComboBox;
class QPushButton;

// The installed-application action's form: the key's (or item's) own list of applications, the one
// it runs, and a reload that lists the applications installed now.
class AppListForm : public InspectorForm
{
    Q_OBJECT
public:
    AppListForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void applicationChanged(int index);
    void reloadApplications();

    QComboBox *m_applications;
    QPushButton *m_reload;
};
