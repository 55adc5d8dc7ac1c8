#pragma once

#include "notificationcache.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

class DownloadItemList;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The notification panel under the right toolbar: the running downloads and the notices not yet
// dismissed, newest first, as the notification cache holds them. Texts are shown as plain text and
// a notice's link opens only when it is http or https.
class OVNotificationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVNotificationWidget(QWidget *parent = nullptr, const NotificationCache &cache = NotificationCache());

    // The notices, oldest first, as the cache holds them.
    QJsonArray notifications() const;
    DownloadItemList *downloadList() const;
    // The notice's link when it may be opened (http or https with a host); empty otherwise.
    static QString openableLink(const QJsonObject &notification);

public slots:
    void showNotificationWidget();
    // Adds the notice, or replaces the one with the same "id"; stored at once.
    void loadingMessageNotification(const QJsonObject &notification);
    // Removes the notice at that place of notifications(); the last one gone emits
    // sigClearUnreadMessageNotifications(false).
    void dismissNotification(int index);
    // A download row (key, title, detail) and its progress (key, received, total).
    void addDownloadItem(const QString &key, const QString &title, const QString &detail);
    void updateDownloadProgress(const QString &key, int received, int total);
    // The download has ended; text says how, and its row can be cleared.
    void endDownloadItem(const QString &key, const QString &text, bool failed);
    // Keeps the panel at the window's top right, under the toolbars, for the window's new size.
    void updateLocation(QSize size);

signals:
    void sigCancelDownload(const QString &key, const QString &title);
    // Whether unread notices remain: true when one arrives, false when the last is dismissed.
    void sigClearUnreadMessageNotifications(bool unread);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void store();
    // The rows follow the notices while the panel is shown, and on its next show otherwise.
    void refreshRows();
    void rebuildRows();
    QWidget *noticeRow(const QJsonObject &notification, int index);

    NotificationCache m_cache;
    QJsonArray m_notifications;
    QLabel *m_heading = nullptr;
    DownloadItemList *m_downloads = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rowsWidget = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_empty = nullptr;
    bool m_rowsOutdated = true;
};
