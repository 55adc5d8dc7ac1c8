#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The layer behind the keys of the full-screen models (the Pestow and Teskar groups): it shows the
// device's background picture, or a picture an interactive-background plugin sends, scaled to fill
// it with rounded corners; the Pestow group's layer has a dark rounded frame.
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

private:
    QImage m_picture;
    bool m_pluginImage = false;
    bool m_rightPress = false;
    QString m_model;
    QString m_serialNumber;
};
