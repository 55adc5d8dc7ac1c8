#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>

class QNetworkReply;

// One search for a web site's icon: the page's first icon link, else "/favicon.ico", over "https://"
// before "http://". Only http and https are fetched, on every redirect too; each transfer has a time
// limit and the size limit of a web icon (BoundedReply), and the chain follows at most a few icon links.
class WebIconFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxHops = 4;

    // timeoutMs bounds each transfer.
    explicit WebIconFetch(int timeoutMs, QObject *parent = nullptr);

    // Asks for the page (or picture) at the address; subAction is the key's item at this moment.
    void tryToGetWebUrlIconUseLink(const QString &url, const QString &previousScheme, int subAction);
    // Asks for the address with "/favicon.ico" appended when appendFavicon is set.
    void tryToGetWebUrlIcon(const QString &url, const QString &previousScheme, bool appendFavicon);

    // The first icon link of a page, joined to the page's address; empty when the page names none.
    static QString iconLink(const QString &page, const QString &pageUrl);
    // The picture of a body: the last image of an ".ico" address, else the picture the bytes hold.
    static QPixmap decode(const QByteArray &body, const QString &url);

signals:
    // A picture for the key (subAction: the key's item when the page was asked for, -1 for its own).
    void pictureFound(const QPixmap &picture, int subAction);
    // The search gave up: the key goes back to its default picture.
    void nothingFound();

private:
    QNetworkReply *get(const QString &url);
    void onPageReply(QNetworkReply *reply, const QString &previousScheme, int subAction);
    void onFaviconReply(QNetworkReply *reply, const QString &previousScheme);
    void retryPage(const QString &url, const QString &scheme, const QString &previousScheme, const QString &site);
    void finishWith(const QByteArray &body, const QString &url, int subAction);
    static QString schemeOf(const QString &url);
    static bool succeeded(QNetworkReply *reply);

    QNetworkAccessManager manager;
    int transferTimeoutMs;
    int linksFollowed = 0;
    int pageSubAction = -1;
};
