#pragma once

#include "pictureframemodel.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class FrostelSlider;
class QCheckBox;

// A window in which the user fits one still picture under a frame of a target size (zoom, drag,
// snap to the frame's edges) and hands out the part under the frame with OK.
class OVBackGroundStyle : public QWidget
{
    Q_OBJECT
public:
    OVBackGroundStyle();

    // The process-wide editor, made on first use.
    static OVBackGroundStyle *instance();

    // The frame's size; set before loading.
    void setImageSize(int width, int height);
    // Loads a picture; an animated GIF or an unreadable file leaves the editor empty.
    void InitImage(const QString &path);
    void InitImage(const QImage &image);
    // Empties the shown picture.
    void ReOpen_ClearData();

    QImage scaleImageToFit(QImage &image, int width, int height);
    static bool isValidImageOrGif(const QString &path);
    static bool isGifAnimation(const QString &path);
    static QImage getFirstFrameFromGif(const QString &path);
    static QImage cropImage(const QImage &image, const QRect &rect);
    static QImage createTransparentCanvasWithImage(const QImage &image, const QPoint &point, const QSize &size);
    static QImage convertPngToJpg(const QImage &image);
    static void adjustImageResolutionByWidth(int &width, int &height, int target);
    static void adjustImageResolutionByHeight(int &width, int &height, int target);

    // For tests and the key grid: the shared geometry.
    const PictureFrameModel &model() const;
    FrostelSlider *zoomSlider() const;
    bool isKeyGridShown() const;

signals:
    void sigGetImage(QImage image, OVBackGroundStyle *close);

public slots:
    void onCenterShow();
    void onWidthAlignClicked();
    void onHeightAlignClicked();
    void onDefaultAlign();
    void onSelectFileClicked();
    void onSetFileClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void onProgressChanged(int value);
    void loaded(const std::optional<PictureFrameModel::Slider> &slider);
    void setSliderQuietly(std::optional<int> value);
    void paintFrame(QPainter &painter);
    QString translated(const char *key, const char *fallback) const;

    static OVBackGroundStyle *s_instance;

    PictureFrameModel m_model;
    QCheckBox *m_snapping;
    FrostelSlider *m_zoom;
    bool m_keyGridShown = false;
    QString m_fileName;
    QString m_filePath;
};
