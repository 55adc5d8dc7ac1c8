#include "ovuser.h"

#include "custommessagebox.h"
#include "customsoftwareinfofetcher.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovhttprequest.h"
#include "ovwebsocketserver.h"
#include "peertext.h"
#include "storelog.h"
#include "utilities.h"

#include <QJsonDocument>
#include <QWebSocket>

namespace {
// How long the notice of the account page in the browser stays: long enough to read its address.
constexpr int accountPageNoticeMs = 10000;
// The notice of a sign-in that cannot start: long enough to read what to do.
constexpr int portTakenNoticeMs = 20000;
const QString userInfoPath = QStringLiteral("/user/info");
const QString productsPath = QStringLiteral("/client/order/product");
}

OVUser::OVUser(QObject *parent)
    : QObject(parent)
{
}

OVUser::~OVUser()
{
    cancelAllDownloads();
}

void OVUser::initUser()
{
    m_token = Utilities::getUserToken();
    m_accountInfo = QJsonDocument::fromJson(Utilities::getLocalUserInfo().toUtf8()).object();
    if (!m_token.isEmpty())
        requestAccount(m_token);
}

bool OVUser::isLogin() const
{
    return m_isLogin;
}

void OVUser::createUser()
{
    openAccountPage(QStringLiteral("register"));
}

void OVUser::login()
{
    openAccountPage(QStringLiteral("login"));
}

// The account site's page goes to the web browser; the user is told to go on there and where to
// go when no browser comes up, as the desktop may start none without a word. The page hands its
// sign-in to the login-token port: while another program holds that port, no page is opened and the
// user is told why.
void OVUser::openAccountPage(const QString &page)
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    OVWebsocketServer *tokens = OVWebsocketServer::instance();
    if (!tokens->listen()) {
        qCWarning(lcStore) << "Sign-in not started: another program holds the login-token port" << tokens->tokenPort();
        emit sigPrintLog(QStringLiteral("Sign-in not started: the login-token port is held by another program"));
        emit sigCreateTmpNotification(
            language->getTranslation(QStringLiteral("SignInPortTaken"), QStringLiteral("无法在此登录")),
            language
                ->getTranslation(QStringLiteral("SignInPortTakenTips"),
                                 QStringLiteral("账户网站通过端口 %1 把登录交给本程序，但本机上的另一个程序（也许是另一个用户会话中的 "
                                                "%2）正占用该端口。没有打开网页浏览器，你的登录不会落到那个程序。请关闭它，然后再试一次。"))
                .arg(QString::number(tokens->tokenPort()), OVCoreConfiguration::getSoftwareName()),
            QString(), portTakenNoticeMs);
        return;
    }
    const QString address = CustomSoftwareInfoFetcher::buildOrlendaUrl(page, OVCoreConfiguration::getSoftwareUUID());
    Utilities::openWebUrl(address);
    emit sigCreateTmpNotification(
        language->getTranslation(QStringLiteral("ContinueInBrowser"), QStringLiteral("请在网页浏览器中继续")),
        language
            ->getTranslation(QStringLiteral("ContinueInBrowserTips"),
                             QStringLiteral("账户页面会在网页浏览器中打开。如果没有浏览器打开，请安装一个网页浏览器，或在浏览器中打开：%1"))
            .arg(address),
        QString(), accountPageNoticeMs);
}

void OVUser::viewUserInfo()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString site = CustomSoftwareInfoFetcher::getInfo(edition).orlendaUrl;
    Utilities::openWebUrl(site
                          + QStringLiteral("login?software=Orvane&client=%1&lang=%2&page=userInfo&token=%3")
                                .arg(OVCoreConfiguration::getSoftwareUrl(), Utilities::getLanguageString(edition),
                                     m_token));
}

void OVUser::logout()
{
    emit sigUpdateLoginState(false, QJsonObject());
}

void OVUser::setToken(QPointer<QWebSocket> socket, const QString &token)
{
    m_tokenSocket = socket;
    if (!token.isEmpty())
        requestAccount(token);
}

void OVUser::loginWidthToken(const QString &token)
{
    setToken(nullptr, token);
}

void OVUser::signInFromLink(const QString &token)
{
    signInFromLink(token, std::nullopt);
}

void OVUser::signInFromLink(const QString &token, const std::optional<PendingProduct> &product)
{
    // A product's link is told as not installed, with the reason.
    const auto refused = [this, product](const QString &reason) {
        if (product)
            failProduct(product->productID, reason);
    };
    const auto signInFirst = [] {
        return LanguageUtilities::instance()->getTranslation(QStringLiteral("SignInToInstallFromLink"),
                                                             QStringLiteral("请先登录，再安装链接提供的内容"));
    };
    if (token.isEmpty()) {
        refused(signInFirst());
        return;
    }
    auto *info = new OVHttpRequest(this);
    connect(info, &OVHttpRequest::onHttpRequestReturn, this,
            [this, info, token, product, refused, signInFirst](const QString &, const QString &, const QString &, const QString &body) {
                info->deleteLater();
                const QJsonObject answer = QJsonDocument::fromJson(body.toUtf8()).object();
                if (answer.value("code").toInt() != 200) {
                    qCWarning(lcStore) << "The account service did not name the account of a sign-in link; code"
                                       << answer.value("code").toInt();
                    emit sigPrintLog(QStringLiteral("Sign-in refused by the account service"));
                    refused(LanguageUtilities::instance()->getTranslation(QStringLiteral("SignInRefusedByService"),
                                                                          QStringLiteral("账户服务没有接受此次登录")));
                    return;
                }
                const QJsonObject account = answer.value("data").toObject();
                // The question waits for the user; the account may be gone when it is answered.
                const QPointer<OVUser> self(this);
                const bool agreed = confirmSignInFromLink(account, product);
                if (!self)
                    return;
                if (!agreed) {
                    qCInfo(lcStore) << "The user declined the sign-in of a link";
                    refused(signInFirst());
                    return;
                }
                signedIn(token, account);
                requestProducts(token);
                if (product)
                    fetchProductInfo(product->product, product->productID);
            });
    info->getHttpRequest(token, userInfoPath);
}

bool OVUser::confirmSignInFromLink(const QJsonObject &account, const std::optional<PendingProduct> &product) const
{
    LanguageUtilities *language = LanguageUtilities::instance();
    // The account service's texts, as the question shows them.
    const QString id = PeerText::shown(account.value("id").toVariant().toString());
    const QString name = PeerText::shown(account.value("nickName").toString());
    const QString follows =
        product ? language->getTranslation(QStringLiteral("SignInFromLinkThenProduct"),
                                           QStringLiteral("登录后会查询该链接提供的%1，下载任何内容之前会再次询问你。"))
                      .arg(productKindName(product->product))
                : language->getTranslation(QStringLiteral("SignInFromLinkThen"),
                                           QStringLiteral("之后 %1 的商店和插件将使用此账户。"))
                      .arg(OVCoreConfiguration::getSoftwareName());
    QString text = language->getTranslation(QStringLiteral("SignInFromLinkAs"),
                                            QStringLiteral("一个链接请求以“%1”（账户 %2）登录。%3要登录吗？"))
                       .arg(name.isEmpty() ? id : name, id, follows);
    const QString current = PeerText::shown(m_accountInfo.value("nickName").toString());
    if (m_isLogin && m_accountInfo.value("id").toVariant().toString() != account.value("id").toVariant().toString())
        text = language->getTranslation(QStringLiteral("SignInFromLinkReplaces"), QStringLiteral("当前登录的账户“%1”将被退出。"))
                   .arg(current)
               + "\n" + text;
    const auto answer = CustomMessageBox::showQuestion(
        language, nullptr, language->getTranslation(QStringLiteral("Account"), QStringLiteral("账户")), text,
        QMessageBox::Ok | QMessageBox::Cancel);
    return answer == QMessageBox::Ok;
}

void OVUser::updateLoginState(bool isLogin, const QJsonObject &accountInfo)
{
    m_isLogin = isLogin;
    m_accountInfo = accountInfo;
    if (!isLogin)
        m_token.clear();
    Utilities::saveUserToken(m_token);
    Utilities::saveLocalUserInfo(QString::fromUtf8(QJsonDocument(accountInfo).toJson(QJsonDocument::Compact)));
}

void OVUser::requestAccount(const QString &token)
{
    auto *info = new OVHttpRequest(this);
    connect(info, &OVHttpRequest::onHttpRequestReturn, this,
            [this, info, token](const QString &, const QString &, const QString &, const QString &body) {
                info->deleteLater();
                onUserInfo(token, body);
            });
    info->getHttpRequest(token, userInfoPath);
    requestProducts(token);
}

void OVUser::requestProducts(const QString &token)
{
    auto *products = new OVHttpRequest(this);
    connect(products, &OVHttpRequest::onHttpRequestReturn, this,
            [this, products](const QString &, const QString &, const QString &, const QString &body) {
                products->deleteLater();
                onProducts(body);
            });
    products->postHttpRequest(token, productsPath, QStringLiteral("getAll"));
}

void OVUser::onUserInfo(const QString &token, const QString &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body.toUtf8()).object();
    if (answer.value("code").toInt() != 200) {
        qCWarning(lcStore) << "The account service did not accept the sign-in; code" << answer.value("code").toInt();
        emit sigPrintLog(QStringLiteral("Sign-in refused by the account service"));
        return;
    }
    signedIn(token, answer.value("data").toObject());
}

void OVUser::signedIn(const QString &token, const QJsonObject &account)
{
    m_token = token;
    emit sigPrintLog(QStringLiteral("Signed in"));
    emit sigUpdateLoginState(true, account);
}

void OVUser::onProducts(const QString &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body.toUtf8()).object();
    if (answer.value("code").toInt() != 200)
        return;
    m_products = answer.value("data").toArray();
    qCInfo(lcStore) << "Bought products:" << m_products.size();
}
