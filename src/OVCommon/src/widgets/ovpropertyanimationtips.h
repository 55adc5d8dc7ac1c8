/*
 * Declares the banner together with the state that links its phases: two position animations, a
 * single-shot timer and the flag that says whether it counts as shown. The owner configures the
 * fonts and colours, passes its size to updateLocation() and then shows messages.
 */
#pragma once

#include <QColor>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

// A notification banner that slides in at the owner's top right, stays a while and slides out.
class OVPropertyAnimationTips : public QLabel
{
    Q_OBJECT
public:
    explicit OVPropertyAnimationTips(QWidget *parent = nullptr);
    ~OVPropertyAnimationTips() override;

    // The display time is in milliseconds. A call while the banner is up replaces its text and
    // side picture.
    void showPropertyAnimationTips(const QString &title, const QString &text, const QPixmap &picture, int displayTime);
    void hidePropertyAnimationTips();
    // The owner calls this with its new size when it is resized.
    void updateLocation(QSize size);

    QString getFirstTextFamily() const;
    void setFirstTextFamily(const QString &family);
    QString getSecondTextFamily() const;
    void setSecondTextFamily(const QString &family);
    int getFirstTextSize() const;
    void setFirstTextSize(int pointSize);
    int getSecondTextSize() const;
    void setSecondTextSize(int pointSize);
    QColor getFirstTextColor() const;
    void setFirstTextColor(const QColor &color);
    QColor getSecondTextColor() const;
    void setSecondTextColor(const QColor &color);

signals:
    // Emitted when the banner is pressed with the mouse.
    void sigShowNotificationWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static void styleLine(QLabel *label, const QString &family, int pointSize, int weight, const QColor &color,
                          const QString &text);

    QPropertyAnimation m_showAnimation;
    bool m_showIdle = true;
    QPropertyAnimation m_hideAnimation;
    bool m_hideIdle = true;
    // True from a show call until the hide animation stops, so it also covers the slide out;
    // updateLocation() reads it to choose the position.
    bool m_shown = false;
    // Replaced by the value given to each show call.
    int m_displayTime = 1500;
    QTimer m_hideTimer;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_sideLabel = nullptr;
    // Both families start as that of the application's default font, set in the constructor.
    QString m_titleFamily;
    int m_titleSize = 10;
    QColor m_titleColor = QColor(255, 255, 255);
    QString m_textFamily;
    int m_textSize = 8;
    QColor m_textColor = QColor(230, 230, 230);
};
