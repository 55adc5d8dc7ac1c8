#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

// The e-mail card over the support strip: a contact address (or link) and a button that copies it.
// It hides 100 ms after the pointer has left both the card and its button.
class OVEmilyWidget : public QWidget
{
    Q_OBJECT
public:
    // The card of the edition; its width follows the address text.
    OVEmilyWidget(QWidget *parent, const QString &edition);
    ~OVEmilyWidget() override;

    void setIcon(const QString &path);
    void setAddress(const QString &text);
    QString address() const;
    // The pointer left the button: the hide timer runs.
    void startHideTimer();
    void stopHideTimer();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icon = nullptr;
    QLabel *m_address = nullptr;
    QPushButton *m_copy = nullptr;
    QPixmap m_background;
    QPixmap m_iconPicture;
    QTimer m_hideTimer;
};
