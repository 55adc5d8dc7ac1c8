#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>

class OVDownloadProgressWidget;
class OVNotificationWidget;
class OVPropertyAnimationTips;
class OVToolbarRightWidget;
class QPixmap;
class QWidget;

// Creates the toast banner, the notification panel and the download list in the main window, and
// connects them to each other, to the right toolbar's download and notification buttons and to the
// web pages the system would not open; windows of the program that stand over the main window (the
// store) get a banner of their own, so that a notice shows where the user looks.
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
    // Gives the top-level window a banner of its own, kept in its top right corner, that takes the
    // banners shown while it is the active window, or while it is shown and the main window is not.
    void showBannersOver(QWidget *window);
    // Slides the banner in over the window the user is at: the title, the text and the picture for
    // the time given.
    void toast(const QString &title, const QString &text, const QPixmap &picture, int milliseconds);
    // Tells the user what the program could not do: the banner slides in, and the notice stays in the
    // notification panel until it is dismissed (the same notice once).
    void notice(const QString &title, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The banner of the window the user is at.
    OVPropertyAnimationTips *bannerInFront() const;

    QWidget *m_window = nullptr;
    OVPropertyAnimationTips *m_tips = nullptr;
    OVNotificationWidget *m_notifications = nullptr;
    OVDownloadProgressWidget *m_downloads = nullptr;
    // The other windows' banners, by window.
    QList<QPair<QPointer<QWidget>, QPointer<OVPropertyAnimationTips>>> m_otherBanners;
};
