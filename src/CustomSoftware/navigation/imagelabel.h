/*
 * Keeps the unscaled picture and the zoom factor apart, so each repaint scales from the original
 * and the hover animation changes a single number.
 */
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

class QPropertyAnimation;

// A picture tile: a picture with rounded corners in a 16:9 box that zooms in while the mouse is over it and
// opens its link when clicked.
class ImageLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
public:
    explicit ImageLabel(const QString &picturePath = QString(), const QString &link = QString(),
                        unsigned int cornerRadius = 10, QWidget *parent = nullptr);
    ImageLabel(const QPixmap &picture, const QString &link, unsigned int cornerRadius = 10,
               QWidget *parent = nullptr);

    void setImage(const QString &path);
    void setImage(const QPixmap &picture);
    // The copy belongs to `parent`; with a null parent the caller has to delete it.
    ImageLabel *clone(QWidget *parent) const;
    // Written by the hover animation at each step; every call emits `scaleFactorChanged()` and
    // asks for a repaint.
    void setScaleFactor(double factor);
    double scaleFactor() const;
    QString link() const;

signals:
    // Sent after the link has been handed over for opening; the argument is true.
    void clicked(bool checked);
    void scaleFactorChanged();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUp();
    void animateTo(double factor);
    void setAnimation(int duration, const QEasingCurve &curve);

    // In milliseconds, read when a constructor creates the animation.
    int m_duration = 300;
    QPixmap m_picture;
    QString m_link;
    unsigned int m_cornerRadius = 10;
    double m_scaleFactor = 1.0;
    double m_hoverScale = 1.2;
    // A child of the tile, present once a constructor has finished; hover events use it without a
    // null check.
    QPropertyAnimation *m_animation = nullptr;
};
