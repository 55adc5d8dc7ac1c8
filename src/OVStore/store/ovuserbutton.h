#pragma once

#include "userloginstate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

class OVUser;
class QMenu;
class QWebSocket;
class QWidgetAction;

// The account button of the right toolbar: the signed-in user's avatar or a built-in picture, and a
// menu to create an account and sign in, or to see the account and sign out. It hands login tokens to
// the account and keeps who is signed in where the plugin host and the panels read it.
class OVUserButton : public QLabel
{
    Q_OBJECT
public:
    OVUserButton(QPointer<OVUser> user, QWidget *parent = nullptr);
    ~OVUserButton() override;

    // A login token for the account; the next sign-in is then told to the plugins once.
    void setToken(QPointer<QWebSocket> socket, const QString &token);
    // Clips the picture to a rectangle with these corner radii, in pixels.
    static void addRoundedCorners(QPixmap &picture, double xRadius, double yRadius);
    QMenu *menu() const;

    // Who is signed in, shared with the plugin host.
    static inline bool &isLoginState = UserLoginState::isLoginState;
    static inline QString &loginImageUrl = UserLoginState::loginImageUrl;
    static inline QString &loginName = UserLoginState::loginName;
    static inline QString &loginID = UserLoginState::loginID;

public slots:
    void updateLoginState(bool isLogin, const QJsonObject accountInfo);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildSignedOutMenu();
    // A fresh disabled title entry at the top of the emptied menu.
    void resetMenu(const QString &title);
    void addEntry(const char *key, const char *fallback, void (OVUser::*operation)());
    void showAvatar(const QString &address);

    QMenu *m_menu = nullptr;
    QPointer<OVUser> m_user;
    bool m_userInfoPending = false;
    QWidgetAction *m_title = nullptr;
};
