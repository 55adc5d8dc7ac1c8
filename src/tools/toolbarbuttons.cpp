/*
 * Gives each toolbar button its size and pictures by passing a table to PictureButton. Most
 * classes here are only that table and a constructor. The two exceptions follow a state:
 * RecordButton_Wistel ignores hovering while it is recording, and autoSizeButton_Wistel takes its
 * look from the WistelCapTool it was given. Picture names are shared between tables, so replacing
 * one picture can change several buttons.
 */
#include "toolbarbuttons.h"

#include "wistelcaptool.h"

#include <QEnterEvent>

namespace {
// size, initial, enter, enter disabled, leave, leave disabled, enabled, disabled
const PictureButton::Pictures recordPictures{{33, 33}, "record_None", nullptr, nullptr, nullptr, nullptr,
                                             "record_None", "record_Click"};
// The initial picture and the three disabled entries are the same, so hovering does not make a
// disabled button look ready. Once enabled it rests on Finish_Open, also after the pointer leaves.
const PictureButton::Pictures finishPictures{{33, 33}, "Finish_None", "Finish_Enter", "Finish_None", "Finish_Open",
                                             "Finish_None", "Finish_Open", "Finish_None"};
// The last two entries are null: this button has no separate pictures for being enabled or
// disabled.
const PictureButton::Pictures resetPictures{{25, 25}, "reset_None", "reset_Enter", "reset_Enter", "reset_None",
                                            "reset_None", nullptr, nullptr};
const PictureButton::Pictures autoSizePictures{{12, 12}, "AutoSize_None", "AutoSize_Lock", "AutoSize_Lock",
                                               "AutoSize_None", "AutoSize_None", nullptr, nullptr};
const PictureButton::Pictures closePictures{{33, 33}, "Close_None", "Close_Enter", "Close_Enter", "Close_None",
                                            "Close_None", nullptr, nullptr};
// The disabled picture is the one recordPictures uses too. In this button, disabled stands for a
// running recording.
const PictureButton::Pictures wistelRecordPictures{{24, 24}, "WistelRecoved1", "WistelRecoved2", "WistelRecoved2",
                                                   "WistelRecoved1", "WistelRecoved1", "WistelRecoved1", "record_Click"};
// Names no hover pictures; only the enabled state changes its look, from WistelSave1 to
// WistelSave2.
const PictureButton::Pictures wistelFinishPictures{{25, 25}, "WistelSave1", nullptr, nullptr, nullptr, nullptr,
                                                   "WistelSave2", "WistelSave1"};
const PictureButton::Pictures wistelResetPictures{{13, 13}, "WistelReset1", "WistelReset2", "WistelReset2",
                                                  "WistelReset1", "WistelReset1", nullptr, nullptr};
// WistelLock2 serves both as the hover picture and as the locked look, so a locked button looks
// the same under the pointer.
const PictureButton::Pictures wistelLockPictures{{4, 6}, "WistelLock1", "WistelLock2", "WistelLock2", "WistelLock1",
                                                 "WistelLock1", "WistelLock1", "WistelLock2"};
const PictureButton::Pictures wistelClosePictures{{24, 24}, "WistelDel1", "WistelDel2", "WistelDel2", "WistelDel1",
                                                  "WistelDel1", nullptr, nullptr};
// Borrows the Finish pictures but starts with Finish_Open, the look of an enabled Finish button.
const PictureButton::Pictures screenshotPictures{{33, 33}, "Finish_Open", "Finish_Enter", "Finish_Enter",
                                                 "Finish_Open", "Finish_Open", nullptr, nullptr};
}

RecordButton::RecordButton(QWidget *parent) : PictureButton(recordPictures, parent) {}
FinishButton::FinishButton(QWidget *parent) : PictureButton(finishPictures, parent) {}
ReSetButton::ReSetButton(QWidget *parent) : PictureButton(resetPictures, parent) {}
autoSizeButton::autoSizeButton(QWidget *parent) : PictureButton(autoSizePictures, parent) {}
CloseButton::CloseButton(QWidget *parent) : PictureButton(closePictures, parent) {}
FinishButton_Wistel::FinishButton_Wistel(QWidget *parent) : PictureButton(wistelFinishPictures, parent) {}
ReSetButton_Wistel::ReSetButton_Wistel(QWidget *parent) : PictureButton(wistelResetPictures, parent) {}
CloseButton_Wistel::CloseButton_Wistel(QWidget *parent) : PictureButton(wistelClosePictures, parent) {}
screenshot_RecordButton::screenshot_RecordButton(QWidget *parent) : PictureButton(screenshotPictures, parent) {}
// Uses the same table as CloseButton, so a change to closePictures affects both.
screenshot_CloseButton::screenshot_CloseButton(QWidget *parent) : PictureButton(closePictures, parent) {}

RecordButton_Wistel::RecordButton_Wistel(QWidget *parent) : PictureButton(wistelRecordPictures, parent) {}

void RecordButton_Wistel::setState(bool enabled)
{
    PictureButton::setState(enabled);
    // setState(false) marks a recording as running. From then on the hover handlers return early,
    // until setState(true).
    recording = !enabled;
}

// Its two hover pictures are drawn at their own size, the button's.
void RecordButton_Wistel::enterEvent(QEnterEvent *event)
{
    // Returns before QPushButton's handler as well, so entering the button during a recording
    // changes nothing.
    if (recording)
        return;
    showPicture("WistelRecoved2", false);
    // Calls QPushButton directly and passes over PictureButton, so no hover handling there can
    // replace the picture just shown.
    QPushButton::enterEvent(event);
}

void RecordButton_Wistel::leaveEvent(QEvent *event)
{
    if (recording)
        return;
    showPicture("WistelRecoved1", false);
    QPushButton::leaveEvent(event);
}

autoSizeButton_Wistel::autoSizeButton_Wistel(QWidget *capTool, WistelCapTool *tool)
    : PictureButton(wistelLockPictures, capTool), m_tool(tool)
{
    // Runs after the base constructor has received the table, whose initial picture is the
    // unlocked one. With auto-size already on, the button must switch to the locked look; without
    // a tool it stays unlocked.
    if (m_tool && m_tool->isAutoSize())
        showPicture("WistelLock2");
}

// Changes the picture only. The tool's auto-size setting is not touched, so the caller has to keep
// the two in step.
void autoSizeButton_Wistel::setLocked(bool locked)
{
    showPicture(locked ? "WistelLock2" : "WistelLock1");
}

bool autoSizeButton_Wistel::hoverSuppressed() const
{
    // Asks the tool on each call and keeps no copy. While auto-size is on, the table's leave
    // picture, WistelLock1, would wrongly show the button as unlocked. Without a tool, hovering is
    // not suppressed.
    return m_tool && m_tool->isAutoSize();
}
