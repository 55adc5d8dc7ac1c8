#pragma once

#include "backgroundapplyplan.h"
#include "pictureframemodel.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

class BackgroundHost;
class CustomProgressBar;
class FrostelSlider;
class OVDevice;
class QCheckBox;
class QComboBox;
class QPainter;
class QPainterPath;
class QPushButton;

// The window in which the user places one picture, animated GIF or video over a part of a device's
// screen (the key area, the knob area or the whole screen) and applies it: the part under the frame
// goes to the device in its own pixels, behind the keys of the device picture as previews, and into
// the device's background record.
class OVFrostelBackGroundStyle : public QWidget
{
    Q_OBJECT
public:
    explicit OVFrostelBackGroundStyle(OVDevice *device);
    ~OVFrostelBackGroundStyle() override;

    // An index outside the area box becomes 0; the area is then applied as onSelectModeChange does.
    void setSelectArea(int index);
    // Set directly by the recording tools, which open an editor on the file of one area.
    void setKeysAreaFlag(bool keysArea);
    // Loads a picture, GIF or video; an empty path only clears the editor.
    void InitImage(const QString &path);
    void ReOpen_ClearData();
    // Replaces the source picture and zooms it to the slider's value (the range bar's frames).
    void SetUIImage(const QImage &image);

    static bool isValidImageOrGif(const QString &path);
    static bool isGifAnimation(const QString &path);
    static QImage getFirstFrameFromGif(const QString &path);
    QImage scaleImageToFit(const QImage &image, int width, int height);
    static void adjustImageResolutionByWidth(int &width, int &height, int target);
    static void adjustImageResolutionByHeight(int &width, int &height, int target);

    OVDevice *device() const;
    QString modelIdentifier() const;
    const PictureFrameModel &frameModel() const;
    FrostelSlider *zoomSlider() const;
    CustomProgressBar *rangeBar() const;
    QComboBox *areaBox() const;
    bool isKeysArea() const;
    bool isWhole() const;
    bool isVideo() const;
    bool isAnimatedGif() const;
    bool isKeyGridShown() const;
    QString filePath() const;
    QString fileName() const;

public slots:
    void onSelectModeChange(int index);
    void onSelectFileClicked();
    void onCenterShow();
    void onWidthAlignClicked();
    void onHeightAlignClicked();
    void onDefaultAlign();
    void onProgressChanged(int value);
    // Apply (ovfrostelbackgroundstyleapply.cpp).
    void onSetFileClicked();
    // The loaded file as the default background of the device's record, without sending anything.
    void onSetDefautFile(const QString &model, const QString &serialNumber);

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
    void buildWindow(bool wholeOnly);
    void setSliderQuietly(std::optional<int> value);
    void NormalPaint(QPainter &painter);
    void FullScreenPaint(QPainter &painter);
    // The shared part of both paints: bars, canvas, picture or drop hint; false without a picture.
    bool paintCanvas(QPainter &painter, const QRect &tip);
    void paintOverlay(QPainter &painter, const QPainterPath &keys, const QPainterPath &cutOut, int frameAlpha);
    QSizeF deviceAreaSize() const;
    bool refuseApply(const QString &why);
    struct Previews
    {
        QImage upper;
        QImage lower;
    };
    void applyVideo(BackgroundHost *host, const QString &path, const VedioFloatPair &pair);
    void applyPicture(BackgroundHost *host, BackgroundApplyPlan &plan);
    Previews makePreviews(BackgroundHost *host, const BackgroundApplyPlan::Input &input, const QImage &shownCrop) const;

    QPointer<OVDevice> m_device;
    QString m_model;
    QCheckBox *m_snapping;
    QPushButton *m_centre;
    FrostelSlider *m_zoom;
    CustomProgressBar *m_range;
    QComboBox *m_area;
    PictureFrameModel m_frame;
    bool m_keysArea = true;
    bool m_keyGridShown = true;
    bool m_whole = false;
    bool m_video = false;
    bool m_animatedGif = false;
    QString m_fileName;
    QString m_filePath;
};
