/*
 * Declares the picture buttons that the toolbars build their rows from; drawing and clicking come
 * from PictureButton. Two of them carry behaviour of their own: the Wistel record button keeps a
 * recording flag, and the Wistel auto-size button is built with the capture tool whose lock it
 * reads. Both override hoverSuppressed(), so their hover look depends on that state.
 */
#pragma once

#include "picturebutton.h"

class WistelCapTool;

// The buttons of the three screen-tool toolbars: each a row of pictures.

class RecordButton : public PictureButton
{
    Q_OBJECT
public:
    explicit RecordButton(QWidget *parent = nullptr);
};

class FinishButton : public PictureButton
{
    Q_OBJECT
public:
    explicit FinishButton(QWidget *parent = nullptr);
};

class ReSetButton : public PictureButton
{
    Q_OBJECT
public:
    explicit ReSetButton(QWidget *parent = nullptr);
};

class autoSizeButton : public PictureButton
{
    Q_OBJECT
public:
    explicit autoSizeButton(QWidget *parent = nullptr);
    // Set by the toolbar's auto-size; the picture does not depend on it.
    bool locked = false;
};

class CloseButton : public PictureButton
{
    Q_OBJECT
public:
    explicit CloseButton(QWidget *parent = nullptr);
};

class RecordButton_Wistel : public PictureButton
{
    Q_OBJECT
public:
    explicit RecordButton_Wistel(QWidget *parent = nullptr);
    // The toolbar passes the negated recording state: true while idle, false while a recording
    // runs. The argument therefore has the opposite sense of isRecording().
    void setState(bool enabled);
    bool isRecording() const { return recording; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hoverSuppressed() const override { return recording; }

private:
    bool recording = false;
};

class FinishButton_Wistel : public PictureButton
{
    Q_OBJECT
public:
    explicit FinishButton_Wistel(QWidget *parent = nullptr);
};

class ReSetButton_Wistel : public PictureButton
{
    Q_OBJECT
public:
    explicit ReSetButton_Wistel(QWidget *parent = nullptr);
};

class autoSizeButton_Wistel : public PictureButton
{
    Q_OBJECT
public:
    // The capture tool is the button's first parent and the owner of the size lock it reads.
    autoSizeButton_Wistel(QWidget *capTool, WistelCapTool *tool);
    // The toolbar calls this after the tool's setAutoSize(), so the tool's lock already has its
    // new value here.
    void setLocked(bool locked);

protected:
    bool hoverSuppressed() const override;

private:
    // Not owned. It is null when the toolbar's parent does not implement WistelCapTool, because
    // the toolbar passes the result of a dynamic_cast.
    WistelCapTool *m_tool;
};

class CloseButton_Wistel : public PictureButton
{
    Q_OBJECT
public:
    explicit CloseButton_Wistel(QWidget *parent = nullptr);
};

class screenshot_RecordButton : public PictureButton
{
    Q_OBJECT
public:
    explicit screenshot_RecordButton(QWidget *parent = nullptr);
};

class screenshot_CloseButton : public PictureButton
{
    Q_OBJECT
public:
    explicit screenshot_CloseButton(QWidget *parent = nullptr);
};
