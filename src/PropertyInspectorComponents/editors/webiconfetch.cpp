/*
 * Searches for a web site's icon as a chain of asynchronous requests. A page reply is either
 * decoded as a picture, followed through its icon link, or passed to retryPage(), which moves from
 * https to http and then to the site's favicon. Follow-up requests are started through zero-length
 * timers bound to this object, so destroying it drops the ones still waiting. The chain ends in
 * pictureFound() or nothingFound(), and linksFollowed is not reset, so one object is meant for one
 * search.
 */
#include "webiconfetch.h"

#include "boundedreply.h"
#include "editorslog.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace {
const QString http = QStringLiteral("http://");
const QString https = QStringLiteral("https://");
const QStringList iconPrefixes = {QStringLiteral("link rel=\"shortcut icon\""), QStringLiteral("link rel=\"icon\""),
                                  QStringLiteral("link rel=\"apple-touch-icon\""),
                                  QStringLiteral("link data-rh=\"true\" rel=\"apple-touch-icon\"")};
constexpr int MaxRedirects = 4;

bool isWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}
} // namespace

WebIconFetch::WebIconFetch(int timeoutMs, QObject *parent)
    : QObject(parent)
    , transferTimeoutMs(timeoutMs)
{
}

QString WebIconFetch::schemeOf(const QString &url)
{
    if (url.startsWith(http))
        return http;
    if (url.startsWith(https))
        return https;
    return {};
}

// A GET of a web address, or null for any other scheme. Redirects stay on http and https, never go
// from https to http, and end after a few; the body is read as it comes and cut off at its limit.
QNetworkReply *WebIconFetch::get(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    // The null return makes callers tell an address without a scheme, which they retry over https,
    // from one with a foreign scheme, which ends the search.
    if (!isWebScheme(address))
        return nullptr;
    QNetworkRequest request(address);
    // Under this policy a redirect waits until redirectAllowed() is emitted. Aborting instead
    // finishes the reply with an error, so the search goes on through the usual failure path.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        const bool downgrade = reply->url().scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http");
        if (isWebScheme(target) && !downgrade)
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    BoundedReply::bound(reply, BoundedReply::Kind::WebIcon);
    return reply;
}

// Whether the reply brought a whole body within its limit; a larger one counts as failed.
bool WebIconFetch::succeeded(QNetworkReply *reply)
{
    // The refusal is checked before error(), so a body turned down for its size fails whatever the
    // network error says, and the reason is logged.
    const QString refusal = BoundedReply::refusal(reply);
    if (!refusal.isEmpty()) {
        qCWarning(lcEditors).noquote() << "web icon:" << refusal;
        return false;
    }
    return reply->error() == QNetworkReply::NoError;
}

// The item index travels through the callbacks as subAction and is also kept in pageSubAction,
// because the favicon requests have no parameter for it. With a foreign scheme nothingFound() is
// emitted before this call returns, so the caller has to connect its signals first.
void WebIconFetch::tryToGetWebUrlIconUseLink(const QString &url, const QString &previousScheme, int subAction)
{
    pageSubAction = subAction;
    QNetworkReply *reply = get(url);
    if (!reply) {
        // Nothing is asked without a web scheme; a bare host name is tried over https.
        if (QUrl(url, QUrl::TolerantMode).scheme().isEmpty())
            QTimer::singleShot(0, this, [this, url, subAction] {
                tryToGetWebUrlIconUseLink(https + url, QString(), subAction);
            });
        else
            emit nothingFound();
        return;
    }
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, previousScheme, subAction] { onPageReply(reply, previousScheme, subAction); });
}

void WebIconFetch::tryToGetWebUrlIcon(const QString &url, const QString &previousScheme, bool appendFavicon)
{
    // Retries pass false for appendFavicon because their address already ends in "/favicon.ico";
    // appending it again would ask for a different path.
    const QString address = appendFavicon ? url + QStringLiteral("/favicon.ico") : url;
    QNetworkReply *reply = get(address);
    if (!reply) {
        if (QUrl(address, QUrl::TolerantMode).scheme().isEmpty())
            QTimer::singleShot(0, this, [this, address] { tryToGetWebUrlIcon(https + address, QString(), false); });
        else
            emit nothingFound();
        return;
    }
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, previousScheme] { onFaviconReply(reply, previousScheme); });
}

void WebIconFetch::onPageReply(QNetworkReply *reply, const QString &previousScheme, int subAction)
{
    // The reply is still emitting finished() here, so it may only be deleted later, once control
    // is back in the event loop.
    reply->deleteLater();
    // After redirects this is the address finally reached, not the one asked for, so the retries
    // below start from there.
    const QString url = reply->url().toString();
    const QString scheme = schemeOf(url);
    // The site's favicon is asked of the same scheme, host and port.
    const QString site = reply->url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                               | QUrl::RemoveUserInfo).toString();
    if (succeeded(reply)) {
        const QByteArray body = BoundedReply::body(reply);
        const QString text = QString::fromUtf8(body);
        // A body without a closing html tag is taken to be the picture itself. This is how a
        // followed icon link ends: its reply comes through this same method.
        if (!text.contains(QLatin1String("</html>"))) {
            finishWith(body, url, subAction);
            return;
        }
        const QString link = iconLink(text, url);
        if (!link.isEmpty()) {
            // The counter stops pages whose icon links lead to further pages without end. With
            // MaxHops at 4, links one to four are followed and the fifth ends the search.
            if (++linksFollowed > MaxHops) {
                qCWarning(lcEditors) << "web icon search stopped after" << MaxHops << "icon links";
                emit nothingFound();
                return;
            }
            QTimer::singleShot(0, this, [this, link, scheme, subAction] {
                tryToGetWebUrlIconUseLink(link, scheme, subAction);
            });
            return;
        }
    }
    // Reached when the request failed and also when a complete page named no icon.
    retryPage(url, scheme, previousScheme, site);
}

// Chooses the next attempt from the scheme just used and the one before it. An https page with no
// earlier scheme is asked again over http, with https passed as the previous scheme; if that
// yields nothing, the favicon of the http site is requested. The check on previousScheme keeps an
// address from going back and forth between the two schemes.
void WebIconFetch::retryPage(const QString &url, const QString &scheme, const QString &previousScheme,
                             const QString &site)
{
    const int subAction = pageSubAction;
    if (scheme.isEmpty()) {
        QTimer::singleShot(0, this, [this, url, subAction] {
            tryToGetWebUrlIconUseLink(https + url, QString(), subAction);
        });
    } else if (scheme == https && previousScheme != https) {
        const QString plain = http + url.mid(https.size());
        QTimer::singleShot(0, this, [this, plain, subAction] { tryToGetWebUrlIconUseLink(plain, https, subAction); });
    } else {
        QTimer::singleShot(0, this, [this, site, scheme] { tryToGetWebUrlIcon(site, scheme, true); });
    }
}

void WebIconFetch::onFaviconReply(QNetworkReply *reply, const QString &previousScheme)
{
    reply->deleteLater();
    const QString url = reply->url().toString();
    const QString scheme = schemeOf(url);
    if (succeeded(reply)) {
        finishWith(BoundedReply::body(reply), url, pageSubAction);
        return;
    }
    if (scheme.isEmpty()) {
        QTimer::singleShot(0, this, [this, url] { tryToGetWebUrlIcon(https + url, QString(), false); });
    } else if (scheme == https && previousScheme != https) {
        // The same single step from https to http as for pages. A favicon that fails over http, or
        // over https after an earlier https attempt, ends the search.
        const QString plain = http + url.mid(https.size());
        QTimer::singleShot(0, this, [this, plain] { tryToGetWebUrlIcon(plain, https, false); });
    } else {
        emit nothingFound();
    }
}

// Ends the search either way: bytes that do not decode give a null pixmap and nothingFound(), with
// no further attempt.
void WebIconFetch::finishWith(const QByteArray &body, const QString &url, int subAction)
{
    const QPixmap picture = decode(body, url);
    if (picture.isNull())
        emit nothingFound();
    else
        emit pictureFound(picture, subAction);
}

QString WebIconFetch::iconLink(const QString &page, const QString &pageUrl)
{
    // The outer loop walks the page, so the first matching tag in the page wins, not the first
    // entry of iconPrefixes. The prefix has to match exactly from the start of the tag, so a link
    // tag with its attributes in another order is passed over.
    for (const QString &piece : page.split(QLatin1Char('<'))) {
        const bool counts = std::any_of(iconPrefixes.begin(), iconPrefixes.end(),
                                        [&piece](const QString &prefix) { return piece.startsWith(prefix); });
        if (!counts)
            continue;
        const QStringList parts = piece.split(QStringLiteral("href="));
        if (parts.size() < 2)
            continue;
        // For href="/a.png" the text after "href=" splits at the quotes into an empty string,
        // /a.png and the remainder, so the link is at index 1.
        const QStringList quoted = parts.at(1).split(QLatin1Char('"'));
        if (quoted.size() < 2)
            continue;
        const QString link = quoted.at(1);
        return link.startsWith(http) || link.startsWith(https) ? link : pageUrl + link;
    }
    return {};
}

QPixmap WebIconFetch::decode(const QByteArray &body, const QString &url)
{
    if (url.endsWith(QLatin1String(".ico"))) {
        // QBuffer needs a non-const array, and both it and the array have to outlive the reader.
        QByteArray bytes = body;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const int count = reader.imageCount();
        // An .ico file can hold several images. With three of them the reader jumps to index 2; a
        // count of zero or less means there is nothing to read.
        if (count <= 0 || !reader.jumpToImage(count - 1))
            return {};
        return QPixmap::fromImage(reader.read());
    }
    QPixmap picture;
    picture.loadFromData(body);
    return picture;
}
