#include "ovwechatbutton.h"

#include "ovwechatqrcode.h"

OVWeChatButton::OVWeChatButton(QWidget *parent, QWidget *popupParent, const QString &background,
                               const QString &qrImage, const QString &caption)
    : QPushButton(parent)
    , m_popup(new OVWeChatQRCode(popupParent, background, qrImage, caption))
{
}

OVWeChatButton::~OVWeChatButton() = default;

OVWeChatQRCode *OVWeChatButton::popup() const
{
    return m_popup;
}

void OVWeChatButton::showImage()
{
    // Right edges meet; two pixels between the picture and the button.
    QWidget *area = m_popup->parentWidget();
    const QPoint topLeft = area ? mapTo(area, QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + width() - 1;
    m_popup->move(right - (m_popup->width() - 1), topLeft.y() - m_popup->height() - 2);
    m_popup->show();
    m_popup->raise();
}

void OVWeChatButton::hideImage()
{
    m_popup->hide();
}

void OVWeChatButton::enterEvent(QEnterEvent *event)
{
    showImage();
    QPushButton::enterEvent(event);
}

void OVWeChatButton::leaveEvent(QEvent *event)
{
    hideImage();
    QPushButton::leaveEvent(event);
}
