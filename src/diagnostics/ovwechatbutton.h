#pragma once

#include <QPushButton>

class OVWeChatQRCode;

// A support-strip button that shows a code picture above itself while hovered.
class OVWeChatButton : public QPushButton
{
    Q_OBJECT
public:
    OVWeChatButton(QWidget *parent, QWidget *popupParent, const QString &background, const QString &qrImage,
                   const QString &caption);
    ~OVWeChatButton() override;

    OVWeChatQRCode *popup() const;
    void showImage();
    void hideImage();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OVWeChatQRCode *m_popup;
};
