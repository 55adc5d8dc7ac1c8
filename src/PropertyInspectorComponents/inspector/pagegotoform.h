#pragma once

#include "inspectorform.h"

class OVPageGotoActionSelectButton;
class OVShowPageNumCheckBox;

// The page-goto action's form: the target page of the current profile and whether the device's
// page-goto keys show their page number.
class PageGotoForm : public InspectorForm
{
    Q_OBJECT
public:
    PageGotoForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    void onPageIndexChanged(int newPageIndex);

    OVPageGotoActionSelectButton *m_page;
    OVShowPageNumCheckBox *m_showNumber;
};
