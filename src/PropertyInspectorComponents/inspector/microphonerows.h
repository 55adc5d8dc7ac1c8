#pragma once

#include "inspectorform.h"

class QWidget;

// The microphone quick control explains itself: turning changes the volume (on a knob), pressing
// mutes.
class MicrophoneRows : public InspectorForm
{
    Q_OBJECT
public:
    MicrophoneRows(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;

private:
    QWidget *m_rotateRow;
};
