#pragma once

#include <QLabel>

// The notes on screensaver uploads on a device's screensaver page: a bordered text that keeps
// every click to itself and, when allowed, offers "ChangeImage" on a right click.
class OVScreensaverLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OVScreensaverLabel(QWidget *parent = nullptr, bool canUpdateImage = true);

    void setCanUpdateImage(bool canUpdateImage);
    void showMenu();

public slots:
    // The menu entry's target; it changes nothing.
    void updateImage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_canUpdateImage;
};

// The same notes on the page of a PLENVAR-family device.
class OVDasvinScreensaverLabel : public OVScreensaverLabel
{
    Q_OBJECT
public:
    using OVScreensaverLabel::OVScreensaverLabel;
};
