#pragma once

#include <QObject>
#include <QSize>

class OVDownloadProgressWidget;
class OVNotificationWidget;
class OVPropertyAnimationTips;
class OVToolbarRightWidget;
class QWidget;

// Creates the toast banner, the notification panel and the download list in the main window, and
// connects them to each other and to the right toolbar's download and notification buttons.
class NotificationPanelsWiring : public QObject
{
    Q_OBJECT
public:
    NotificationPanelsWiring(QWidget *window, OVToolbarRightWidget *toolbar);

    OVPropertyAnimationTips *tips() const { return m_tips; }
    OVNotificationWidget *notificationPanel() const { return m_notifications; }
    OVDownloadProgressWidget *downloadPanel() const { return m_downloads; }
    // The banner and the notification panel keep their places in the resized window.
    void updateLocation(QSize size);

private:
    OVPropertyAnimationTips *m_tips = nullptr;
    OVNotificationWidget *m_notifications = nullptr;
    OVDownloadProgressWidget *m_downloads = nullptr;
};
