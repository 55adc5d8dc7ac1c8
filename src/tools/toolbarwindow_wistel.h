#pragma once

#include "recordingtoolbar.h"

class autoSizeButton_Wistel;
class RecordButton_Wistel;
class WistelCapTool;

// The recording toolbar of the background editor's capture tool, a child of that tool: records
// its selection (cut to an ellipse for round targets) and hands it to the background editor.
class ToolbarWindow_Wistel : public RecordingToolbar
{
    Q_OBJECT
public:
    // The parent is the capture tool, which must implement WistelCapTool.
    ToolbarWindow_Wistel(QRect geometry, QRect captureRect, OVDevice *device, QWidget *parent);

    autoSizeButton_Wistel *autoSizeButton() const { return m_autoSize; }

public slots:
    void onAutoSizeBtn() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void setRecordLook(bool recording) override;
    void lockSelection() override;
    void unlockSelection(bool reset) override;
    bool clipsToEllipse() const override;

private:
    WistelCapTool *m_tool;
    RecordButton_Wistel *m_record = nullptr;
    autoSizeButton_Wistel *m_autoSize = nullptr;
};
