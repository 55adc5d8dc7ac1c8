#pragma once

#include "recordingtoolbar.h"

class autoSizeButton;
class RecordButton;
class SelectionWindow;

// The recording toolbar under a selection of the region-selection window: a top-level window
// that records the selection into "CAP.mov" and hands it to the device view's background editor.
class ToolbarWindow : public RecordingToolbar
{
    Q_OBJECT
public:
    ToolbarWindow(QRect geometry, QRect captureRect, OVDevice *device, QWidget *selectionWindow,
                  QWidget *parent = nullptr);

public slots:
    void onAutoSizeBtn() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void setRecordLook(bool recording) override;
    void lockSelection() override;
    void unlockSelection(bool reset) override;

private:
    SelectionWindow *selection() const;

    RecordButton *m_record = nullptr;
    autoSizeButton *m_autoSize = nullptr;
};
