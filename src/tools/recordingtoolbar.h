#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class grabProgram;
class OVDevice;
class PictureButton;
class QLabel;

// The behaviour the two recording toolbars share: Record, Finish, Reset, Close and Auto-size, the
// time label and the recording thread. Each toolbar lays out its own buttons and says how it locks
// its selection window.
class RecordingToolbar : public QWidget
{
    Q_OBJECT
public:
    ~RecordingToolbar() override;

    Q_INVOKABLE QLabel *GetWlabel() const { return m_widthLabel; }
    Q_INVOKABLE QLabel *GetHlabel() const { return m_heightLabel; }
    Q_INVOKABLE QByteArray imageToByteArray(QImage &image);
    QLabel *timeLabel() const { return m_timeLabel; }
    PictureButton *recordButton() const { return m_parts.record; }
    PictureButton *finishButton() const { return m_parts.finish; }
    PictureButton *resetButton() const { return m_parts.reset; }
    PictureButton *autoSizePictureButton() const { return m_parts.autoSize; }
    PictureButton *closeButton() const { return m_parts.close; }
    QString recordingPath() const { return filePath; }
    bool isRecording() const;

public slots:
    void onRecordBtn();
    void onFinishBtn();
    void onResetBtn();
    void onCloseBtn();
    virtual void onAutoSizeBtn() = 0;
    void updateTime();
    void StopRecordThread();
    void SetIsTop(bool tf) { isTop = tf; }

protected:
    RecordingToolbar(QRect geometry, QRect captureRect, OVDevice *device, QWidget *selectionWindow, QWidget *parent);

    struct Parts
    {
        PictureButton *record;
        PictureButton *finish;
        PictureButton *reset;
        PictureButton *autoSize;
        PictureButton *close;
        QLabel *time;
        QLabel *width;
        QLabel *height;
    };
    // Connects the buttons and puts the toolbar in its ready state.
    void setParts(const Parts &parts);
    bool event(QEvent *event) override;

    // Shows the record button's recording (or ready) picture.
    virtual void setRecordLook(bool recording) = 0;
    // Locks the selection window for a recording, or makes it movable again after Finish or Reset.
    virtual void lockSelection() = 0;
    virtual void unlockSelection(bool reset) = 0;
    // Whether every frame is cut to an ellipse.
    virtual bool clipsToEllipse() const { return false; }
    // Paints the background with separators at the given columns.
    void paintBackground(const QList<int> &separators);

    QRect captureRect;
    QPointer<QWidget> selectionWindow;
    bool isTop = false;
    QString filePath;
    Parts m_parts{};

private:
    void stopThread(bool deferredDelete);

    QLabel *m_timeLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_heightLabel = nullptr;
    QTimer timer;
    int elapsedSeconds = 0;
    grabProgram *recordThread = nullptr;
    QPointer<OVDevice> device;
};
