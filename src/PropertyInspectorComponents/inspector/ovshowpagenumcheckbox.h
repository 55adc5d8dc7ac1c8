#pragma once

#include <QCheckBox>

class InspectorFormHost;

// "Show page number" for the page-goto keys of the current device: it always shows the stored
// choice; a change redraws and sends the page-goto keys of the edited key's device view and is kept.
class OVShowPageNumCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    OVShowPageNumCheckBox(InspectorFormHost *host, QWidget *parent);

    static bool GetPersistedCheckState();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onToggled(bool checked);

    InspectorFormHost *m_host;
};
