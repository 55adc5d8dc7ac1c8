#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The layer behind the keys of the full-screen models (the Pestow and Teskar groups): it shows the
// device's background picture, or a picture an interactive-background plugin sends, scaled to fill
// it with rounded corners; the Pestow group's layer has a dark rounded frame. Its ground and frame
// are drawn once per size and style; inside the Pestow group's frame an opaque surface under the
// keys shows the picture, so a new picture (a video's next frame) repaints that area alone and
// nothing of the window under it.
class QMenu;

class OVDeviceBackGroundDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    OVDeviceBackGroundDisplayWidget(QWidget *parent, const QString &model, const QString &serialNumber);

    // The device's background: a null picture is ignored while a plugin's picture shows; otherwise it
    // replaces the picture and the plugin's picture is over.
    void setBackgroundImage(const QImage &picture);
    // A plugin's picture shown, and removed again (only while it shows).
    void setPluginImage(const QImage &picture);
    void removePluginImage();
    // No picture at all (the resets).
    void clearImage();
    QImage image() const;
    bool showsPluginImage() const;
    // The area the picture fills (inside the frame): a picture that fills it, its aspect kept, at
    // the least size is shown as it is, any other one scaled to that size once.
    QSize pictureArea() const;
    // Whether the layer is to be seen now: shown, and its window neither minimised, unexposed nor
    // wholly covered by other windows.
    bool inSight() const;
    // "Teskar", "TeskarE", "Vindal32", "OskarvenVindal32", "Trumvel032" and hardware family 10.
    static bool isTeskarGroup(const QString &model);

    // The device background menu (ovdevicebackgrounddisplaywidgetmenu.cpp): its entries act on the
    // device of the view that holds the layer (its parent).
    void buildMenu(QMenu &menu);
    void onSelectBackgroundLib();
    void ShowCapImage();
    void ShowCapShotScreen();
    void ShowReCordVedio();
    void ClearCapImage();
    void ClearLoactionImage();
    void ClearPluginImage();

public slots:
    void showMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect pictureRect() const;
    // The picture (or, without one, the ground) in the picture's area, painted with the painter in the
    // layer's coordinates; onGround: the ground is painted under it already.
    void paintPicture(QPainter &painter, bool onGround);
    const QPixmap &ground();
    // The ground where the rounded picture's corners leave it, over the picture's area.
    const QPixmap &corners();
    const QImage &shownPicture();
    // Repaints what a new picture changes.
    void pictureChanged();

    QImage m_picture;
    QImage m_shown; // the picture at the size it is shown
    qint64 m_shownFrom = 0;
    QPixmap m_ground; // the style's ground and the frame, without the picture
    QPixmap m_corners;
    qint64 m_cornersOf = 0; // the ground they were cut from
    QWidget *m_surface = nullptr; // the opaque picture area of the Pestow group's layer
    bool m_pluginImage = false;
    bool m_rightPress = false;
    QString m_model;
    QString m_serialNumber;
};
