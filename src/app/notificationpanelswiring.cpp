#include "notificationpanelswiring.h"

#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovnotificationwidget.h"
#include "ovpropertyanimationtips.h"
#include "ovtoolbarrightwidget.h"

#include <QWidget>

NotificationPanelsWiring::NotificationPanelsWiring(QWidget *window, OVToolbarRightWidget *toolbar)
    : QObject(window)
    , m_tips(new OVPropertyAnimationTips(window))
    , m_notifications(new OVNotificationWidget(window))
    , m_downloads(new OVDownloadProgressWidget(window))
{
    m_tips->setFixedSize(420, 64);
    connect(m_tips, &OVPropertyAnimationTips::sigShowNotificationWidget, m_notifications,
            &OVNotificationWidget::showNotificationWidget);
    connect(toolbar, &OVToolbarRightWidget::sigShowNotificationWidget, m_notifications,
            &OVNotificationWidget::showNotificationWidget);
    connect(toolbar, &OVToolbarRightWidget::sigShowdownloadprogressWidget, m_downloads,
            &OVDownloadProgressWidget::showDownloadProgressWidget);
    connect(m_notifications, &OVNotificationWidget::sigClearUnreadMessageNotifications, toolbar,
            &OVToolbarRightWidget::updateNotificationButtonState);
    updateLocation(window->size());
}

void NotificationPanelsWiring::updateLocation(QSize size)
{
    m_tips->updateLocation(size);
    m_notifications->updateLocation(size);
}
