#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class OVDownloadProgressWidget;
class OVNotificationWidget;
class OVPropertyAnimationTips;
class OVToolbarRightWidget;
class QWidget;

// Creates the toast banner, the notification panel and the download list in the main window, and
// connects them to each other, to the right toolbar's download and notification buttons and to the
// web pages the system would not open.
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
    // Tells the user what the program could not do: the banner slides in, and the notice stays in the
    // notification panel until it is dismissed (the same notice once).
    void notice(const QString &title, const QString &text);

private:
    OVPropertyAnimationTips *m_tips = nullptr;
    OVNotificationWidget *m_notifications = nullptr;
    OVDownloadProgressWidget *m_downloads = nullptr;
};
