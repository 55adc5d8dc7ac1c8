#pragma once

#include "ovbaseselectbutton.h"

class InspectorFormHost;

// The page-goto key's page list: whenever it is painted it follows the page count of the current
// profile, selecting the key's "PageIndex" when the list is rebuilt.
class OVPageGotoActionSelectButton : public OVBaseSelectButton
{
public:
    OVPageGotoActionSelectButton(InspectorFormHost *host, QWidget *parent);

    // The 1-based stored page, at least 1.
    static int storedPage(const QJsonObject &settings);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InspectorFormHost *m_host;
};
