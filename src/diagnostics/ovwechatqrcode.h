#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

// The code picture a support-strip QR button shows while hovered, with its caption.
class OVWeChatQRCode : public QWidget
{
public:
    OVWeChatQRCode(QWidget *parent, const QString &background, const QString &qrImage, const QString &caption);
    ~OVWeChatQRCode() override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel m_qr;
    QLabel m_caption;
    QPixmap m_background;
    QPixmap m_qrPicture;
    // Until the first show.
    QString m_backgroundPath;
    QString m_qrPath;
};
