#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class OVDownloadButton;
class OVNotificationButton;
class OVUser;
class OVUserButton;
class QHBoxLayout;
class QPushButton;
class QRect;
class QWebSocket;

// The main window's right toolbar: the download, notification and content-portal buttons; the
// account button takes its place after the portal button.
class OVToolbarRightWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVToolbarRightWidget(QWidget *parent = nullptr);

    OVDownloadButton *downloadButton() const;
    OVNotificationButton *notificationButton() const;
    QPushButton *portalButton() const;
    // The account button, made for the account after the portal button; null before.
    OVUserButton *addUserButton(QPointer<OVUser> user);
    OVUserButton *userButton() const;
    // Under the middle of the download button's lower edge: the toolbar's position plus the button's
    // position, half its width and its height.
    static QPoint downloadListPosition(QPoint toolbarPosition, const QRect &buttonGeometry);

public slots:
    // Whether unread notices exist: the notification button's marker.
    void updateNotificationButtonState(bool unread);
    // A login token from the login-token server, for the account button.
    void onGetUserToken(QPointer<QWebSocket> socket, const QString &token);

signals:
    void sigShowOrvaneStoreInterface(const QString &defaultDisplay);
    void sigShowOrvaneSettingInterface();
    void sigShowNotificationWidget();
    void sigHideNotificationWidget();
    void sigShowdownloadprogressWidget(int x, int y);
    // The content portal was handed to the web browser.
    void sigPortalOpened();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readUnreadState();

    OVDownloadButton *m_downloadButton = nullptr;
    OVNotificationButton *m_notificationButton = nullptr;
    QPushButton *m_portalButton = nullptr;
    OVUserButton *m_userButton = nullptr;
    QHBoxLayout *m_row = nullptr;
};
