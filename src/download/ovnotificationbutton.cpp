/*
 * Sets the unread flag and the bell picture together in updateNotificationButtonState(), which the
 * constructor also calls so that the button has its icon from the start.
 */
#include "ovnotificationbutton.h"

#include "panelpictures.h"

namespace {
constexpr QSize bellSize(20, 20);
}

OVNotificationButton::OVNotificationButton(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("OVNotificationButton"));
    setIconSize(bellSize);
    updateNotificationButtonState(false);
}

bool OVNotificationButton::hasUnreadMarker() const
{
    return m_unread;
}

void OVNotificationButton::updateNotificationButtonState(bool unread)
{
    m_unread = unread;
    setIcon(QIcon(PanelPictures::bell(bellSize, unread, devicePixelRatioF())));
}
