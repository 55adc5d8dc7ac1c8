#include "ovuserbutton.h"

#include "downloader.h"
#include "languageutilities.h"
#include "ovpluginserver.h"
#include "ovuser.h"
#include "peertext.h"
#include "storecontent.h"
#include "storelog.h"
#include "userbuttonpictures.h"
#include "utilities.h"

#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>

namespace {
using UserButtonPictures::Picture;

const char menuStyle[] =
    "QMenu { background-color: rgb(71, 71, 71); padding: 4px 8px 4px 8px; }QMenu::spearator { height: 2px; }"
    "QMenu::item { color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 6px 3px 6px 3px; "
    "text-align: center; }QMenu::item:selected { background-color: rgb(0, 120, 255); }QMenu::item QLabel { color: "
    "rgb(150, 150, 150); background-color: rgb(71, 71, 71); padding: 6px 3px 6px 3px; }";
const char buttonStyle[] =
    "QLabel {   background-color: transparent; border-radius: 4px;  border: 1px solid rgb(71,71,71); }";

QString translated(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// A member's text; a whole number is taken as its decimal text.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() && value.toDouble() == double(qint64(value.toDouble())))
        return QString::number(qint64(value.toDouble()));
    return QString();
}
}

OVUserButton::OVUserButton(QPointer<OVUser> user, QWidget *parent)
    : QLabel(parent)
    , m_menu(new QMenu(this))
    , m_user(user)
{
    setScaledContents(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_menu->setStyleSheet(QString::fromLatin1(menuStyle));
    buildSignedOutMenu();
    setPixmap(UserButtonPictures::picture(Picture::SignedOut));
    if (m_user) {
        connect(m_user, &OVUser::sigUpdateLoginState, this, &OVUserButton::updateLoginState);
        m_user->initUser();
    }
}

OVUserButton::~OVUserButton() = default;

QMenu *OVUserButton::menu() const
{
    return m_menu;
}

void OVUserButton::setToken(QPointer<QWebSocket> socket, const QString &token)
{
    if (!m_user)
        return;
    m_user->setToken(socket, token);
    m_userInfoPending = true;
}

void OVUserButton::resetMenu(const QString &title)
{
    m_menu->clear();
    m_title = new QWidgetAction(m_menu);
    auto *label = new QLabel(title, m_menu);
    // The account service's nickname, as written.
    label->setTextFormat(Qt::PlainText);
    m_title->setDefaultWidget(label);
    m_title->setEnabled(false);
}

void OVUserButton::addEntry(const char *key, const char *fallback, void (OVUser::*operation)())
{
    auto *entry = new QAction(translated(key, fallback), m_menu);
    connect(entry, &QAction::triggered, this, [this, operation] {
        if (m_user)
            (m_user.data()->*operation)();
    });
    m_menu->addAction(entry);
}

void OVUserButton::buildSignedOutMenu()
{
    resetMenu(translated("Account", "账户"));
    m_menu->addAction(m_title);
    addEntry("CreateAccount", "创建账户", &OVUser::createUser);
    addEntry("Login", "登录", &OVUser::login);
}

void OVUserButton::updateLoginState(bool isLogin, const QJsonObject accountInfo)
{
    isLoginState = isLogin;
    loginImageUrl = textOf(accountInfo.value("avatar"));
    loginName = textOf(accountInfo.value("nickName"));
    loginID = textOf(accountInfo.value("id"));
    if (m_user)
        m_user->updateLoginState(isLogin, accountInfo);
    if (m_userInfoPending) {
        m_userInfoPending = false;
        OVPluginServer::instance()->sendUserInfo();
    }
    if (!isLogin) {
        buildSignedOutMenu();
        setPixmap(UserButtonPictures::picture(Picture::SignedOut));
        return;
    }
    const QString nickName = PeerText::shown(textOf(accountInfo.value("nickName")));
    resetMenu(nickName);
    setPixmap(UserButtonPictures::picture(Picture::SignedIn));
    const QPointer<OVUserButton> self(this);
    showAvatar(textOf(accountInfo.value("avatar")));
    if (!self)
        return;
    // A later update may have run while the avatar came; the menu follows the update returning last.
    resetMenu(nickName);
    m_menu->addAction(m_title);
    addEntry("ViewAccount", "查看账户", &OVUser::viewUserInfo);
    m_menu->addSeparator();
    addEntry("Logout", "退出登录", &OVUser::logout);
}

void OVUserButton::showAvatar(const QString &address)
{
    if (address.isEmpty())
        return;
    if (!StoreContent::fromUrl(address).isFetchable()) {
        qCWarning(lcStore) << "Account avatar left out: not an https address";
        return;
    }
    const QString folder = QDir::toNativeSeparators(Utilities::getAppDataLocation() + QStringLiteral("/orlenda"));
    if (!QDir(folder).exists())
        QDir().mkdir(folder);
    const QString target = folder + QStringLiteral("/avatar.png");
    auto *downloader = new Downloader(this);
    connect(downloader, &Downloader::sigDownloadCompleted, this, [this, downloader, target] {
        QPixmap picture(target);
        addRoundedCorners(picture, picture.width() / 10, picture.height() / 10);
        setPixmap(picture);
        downloader->deleteLater();
    });
    // Returns when the download has ended; events run meanwhile.
    downloader->readyToDownload(address, target, 4, true);
}

void OVUserButton::addRoundedCorners(QPixmap &picture, double xRadius, double yRadius)
{
    if (picture.isNull())
        return;
    QPixmap rounded(picture.size());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), xRadius, yRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(rounded.rect(), picture);
    painter.end();
    picture = rounded;
}

void OVUserButton::enterEvent(QEnterEvent *event)
{
    if (m_user && !m_user->isLogin())
        setPixmap(UserButtonPictures::picture(Picture::Hover));
    QLabel::enterEvent(event);
}

void OVUserButton::leaveEvent(QEvent *event)
{
    if (m_user && !m_user->isLogin())
        setPixmap(UserButtonPictures::picture(Picture::SignedOut));
    QLabel::leaveEvent(event);
}

void OVUserButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_menu->actions().isEmpty())
        return;
    QString longest;
    for (const QAction *entry : m_menu->actions()) {
        if (entry->text().size() > longest.size())
            longest = entry->text();
    }
    m_menu->setMinimumWidth(qMax(width(), QFontMetrics(m_menu->font()).horizontalAdvance(longest) + 64));
    m_menu->adjustSize();
    m_menu->exec(mapToGlobal(QPoint(0, height())));
}

void OVUserButton::resizeEvent(QResizeEvent *event)
{
    setStyleSheet(QString::fromLatin1(buttonStyle));
    QLabel::resizeEvent(event);
}
