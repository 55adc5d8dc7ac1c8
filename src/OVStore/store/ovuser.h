#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Downloader;
class QWebSocket;

// The user's account: sign-in with a token (stored, from the login-token server or from a link),
// the account service's user information and bought products, the account site's pages, and the
// products a link asks for, downloaded and installed (ovuserproducts.cpp).
class OVUser : public QObject
{
    Q_OBJECT
public:
    // What a product link brings.
    enum class Product { Plugin, IconPack, Scene, NumberKeycap, KeycapSkin, AnimatedBackground, Bundle };

    explicit OVUser(QObject *parent = nullptr);
    ~OVUser() override;

    // Signs in again with the stored token, when there is one.
    void initUser();
    bool isLogin() const;
    // The account site's sign-up, sign-in and user-information pages in the user's browser.
    void createUser();
    void login();
    void viewUserInfo();
    void logout();
    // A token from the login-token server; the account service is asked who it belongs to.
    void setToken(QPointer<QWebSocket> socket, const QString &token);
    // A token from the account site or a stored one.
    void loginWidthToken(const QString &token);
    // A token from a sign-in link, which can come from any web page: the account service names the
    // token's account first, and only when the user agrees to sign in as that account is it used.
    void signInFromLink(const QString &token);
    // Keeps and stores the state; signed out, the token goes.
    void updateLoginState(bool isLogin, const QJsonObject &accountInfo);

    // Product links (ovuserproducts.cpp): only the signed-in user's token is used; a link's token at
    // most asks the sign-in question. The account service names the product's address, and the
    // product's name, kind and source are confirmed by the user before anything is downloaded.
    void onGetPlugin(const QString &token, const QString &productID);
    void onGetGruvelPlugin(const QString &token, const QString &productID);
    void onGetIconPack(const QString &token, const QString &productID);
    void onGetGruvelIconPack(const QString &token, const QString &productID);
    void onGetScene(const QString &token, const QString &productID);
    void onGetGruvelScene(const QString &token, const QString &productID);
    void onGetNumberKeycap(const QString &token, const QString &productID);
    void onGetSibrowKeycap(const QString &token, const QString &productID);
    void onGetAnimatedBackground(const QString &token, const QString &productID);
    void onGetOVbundle(const QString &token, const QString &productID);
    // Downloads the product at an https address; name is what the user sees.
    void startDownload(Product product, const QString &url, const QString &name);
    // Stops every running download (at quit and destruction).
    void cancelAllDownloads();
    // The outcome of a bundle or theme file this account handed on (sigInstallBundle,
    // sigLoadThemePlugin): installed when failure is empty, else not, with the reason.
    void productInstallEnded(const QString &path, const QString &failure);
    // A bundle this account handed on was installed in part; detail says which parts went in and
    // which did not, with why.
    void productInstalledInPart(const QString &path, const QString &detail);
    // The product's name as the user was asked about it, for a file this account handed on; else
    // the path.
    QString handedOnName(const QString &path) const;

public slots:
    // The download panels' Cancel of the download with that key.
    void onCancelDownload(const QString &key, const QString &title);

signals:
    void sigUpdateLoginState(bool isLogin, const QJsonObject &accountInfo);
    void sigLoadPlugin(const QString &pluginName, const QString &pluginPath);
    void sigUpdatePlugin(const QString &pluginName, const QString &pluginPath);
    void sigLoadIconPack(const QString &iconPackName, const QString &iconPackPath);
    void sigUpdateIconPack(const QString &iconPackName, const QString &iconPackPath);
    void sigLoadThemePlugin(const QString &path, bool removePackage);
    void sigCreateTmpNotification(const QString &title, const QString &text, const QString &picture, int displayTime);
    void sigCreateNotification(const QString &title, const QString &text, const QString &picture, int displayTime);
    void sigCreateDownloadItem(const QString &key, const QString &title, const QString &detail);
    void sigUpdateDownloadProgress(const QString &key, int received, int total);
    void sigDownloadFinished(const QString &key);
    // A download that was not cancelled has ended: text says how, for its row of the download list.
    void sigDownloadItemEnded(const QString &key, const QString &text, bool failed);
    void sigLoadingMessageNotification(const QJsonObject &notification);
    void sigUpdateNotificationButtonState(bool unread);
    void sigPrintLog(const QString &text);
    void sigInstallBundle(const QString &path);
    void sigAddKeyPadPack(const QString &keypad, const QString &name);
    void sigAddKeycapSkin(const QString &skinDirName, const QString &skinName);

private:
    void openAccountPage(const QString &page);
    // The product a link asked for while nobody was signed in; fetched once its sign-in succeeds.
    struct PendingProduct
    {
        Product product;
        QString productID;
    };

    // The account service's answers to the token's requests.
    void requestAccount(const QString &token);
    void requestProducts(const QString &token);
    void onUserInfo(const QString &token, const QString &body);
    void signedIn(const QString &token, const QJsonObject &account);
    void onProducts(const QString &body);
    void signInFromLink(const QString &token, const std::optional<PendingProduct> &product);
    // Asks whether to sign in as the account the service named, saying what follows (the account
    // signed in now signed out, the product asked for next); only Ok agrees.
    bool confirmSignInFromLink(const QJsonObject &account, const std::optional<PendingProduct> &product) const;
    // The product's kind as a question names it.
    static QString productKindName(Product product);
    // Product links (ovuserproducts.cpp).
    void requestProduct(Product product, const QString &token, const QString &productID);
    void fetchProductInfo(Product product, const QString &productID);
    void onProductInfo(Product product, const QString &body);
    // Whether the user agrees to download and install the product of that name from the address's host.
    static bool confirmProduct(Product product, const QString &name, const QString &url);
    // A profile archive's import, told once the profile store reports it.
    void installScene(const QString &path, const QString &name);
    void install(Product product, const QString &path, const QString &name);
    void installFolder(Product product, const QString &path, const QString &name);
    // The product's toast and notice; with the downloaded file's path, its row of the download list too.
    void installed(const QString &name, const QString &path = QString());
    void failProduct(const QString &name, const QString &reason, const QString &path = QString());
    // The notification panel keeps what became of the install.
    void keepNotice(const QString &name, const QString &text);
    // The shown name of a file this account handed on, no longer waited for, its file gone; none
    // when it was not handed on.
    std::optional<QString> takeHandedOn(const QString &path);

    bool m_isLogin = false;
    QString m_token;
    QJsonObject m_accountInfo;
    QPointer<QWebSocket> m_tokenSocket;
    QJsonArray m_products;
    // Running downloads by file name.
    QHash<QString, QPointer<Downloader>> m_downloads;
    // Files handed on for installation, with the names the user sees, until their outcome is told.
    QHash<QString, QString> m_handedOn;
};
