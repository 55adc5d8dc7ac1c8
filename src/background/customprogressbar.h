#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

class VideoDecoder;

// The range of a background video the device plays: a start and an end handle in percent of its
// frames. Pressing or releasing a handle shows the frame under it through sigShowFrame.
class CustomProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit CustomProgressBar(QWidget *parent = nullptr);
    ~CustomProgressBar() override;

    int getLeftValue() const;
    int getRightValue() const;
    void setValues(int left, int right);
    void setRange(int left, int right);
    // The decoder of the file the editor shows; replacing it deletes nothing (the editor deletes the
    // one it replaces).
    VideoDecoder *GetVideoDecoder() const;
    void SetVideoDecoder(VideoDecoder *decoder);
    bool VedioModOpenFile(const QString &path);
    // Frames of animated GIFs are counted from their first one.
    void setCountingFrames(bool counting);

signals:
    // The picture of the frame under the pressed or released handle.
    void sigShowFrame(const QImage &frame);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int handleX(int value) const;
    QRect handleSquare(int value) const;
    void showHeldFrame();

    bool m_leftDragging = false;
    bool m_rightDragging = false;
    int m_leftValue = 0;
    int m_rightValue = 100;
    int m_handleRadius = 7;
    QRect m_track{QPoint(7, 23), QPoint(770, 25)};
    VideoDecoder *m_decoder;
    bool m_counting = false;
};
