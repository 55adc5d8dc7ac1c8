/*
 * Words the failures of a firmware check for the user. The texts are looked up by key, with the
 * one given here as fallback, and the address or status is filled in afterwards. unusableAddress()
 * is asked before a request is sent, the other two once a reply has ended.
 */
#include "firmwarecheckfailure.h"

#include "languageutilities.h"
#include "serviceaddress.h"

#include <QNetworkReply>
#include <QUrl>

namespace {
// A translation has to keep the %1 and %2 of its fallback, since the callers apply arg() to
// whichever text comes back.
QString text(const QString &key, const QString &fallback)
{
    return LanguageUtilities::instance()->getTranslation(key, fallback);
}

QString serverOf(const QUrl &address)
{
    // port() is -1 when the address names none: host "updates" gives "updates", and with port 8443
    // "updates:8443".
    return address.port() < 0 ? address.host() : address.host() + ':' + QString::number(address.port());
}
}

QString FirmwareCheckFailure::unusableAddress(const QString &address)
{
    // Strict mode rejects a malformed address, where the default mode would try to repair it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool usable = url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !url.host().isEmpty() && !ServiceAddress::isPlaceholder(url);
    if (usable)
        return QString();
    // An empty address is never a valid web address, so it gets here and has its own message.
    if (address.trimmed().isEmpty())
        return text("FirmwareAddressMissing", "No firmware information address is set, so no firmware can be checked. "
                                              "Set Services/FirmwareInformationUrl to the address of the firmware "
                                              "information.");
    return text("FirmwareAddressUnusable",
                "The firmware information address \"%1\" names no server, so no firmware can be checked. Set "
                "Services/FirmwareInformationUrl to the address of the firmware information.")
        .arg(address);
}

QString FirmwareCheckFailure::fetchFailure(const QNetworkReply *reply)
{
    const QUrl address = reply->url();
    // The attribute is unset when no HTTP answer came, and toInt() then gives 0. The status is
    // tested first because a 404 is also a reply error, one that the switch below would report as
    // a missing network.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0)
        return text("FirmwareFetchRefused", "The firmware information could not be fetched from %1 (HTTP %2).")
            .arg(address.toDisplayString())
            .arg(status);
    switch (reply->error()) {
    case QNetworkReply::HostNotFoundError:
        return text("FirmwareServerNotFound", "The firmware information server %1 could not be found. Check the "
                                              "address (Services/FirmwareInformationUrl) and the network.")
            .arg(serverOf(address));
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    // abort() ends a reply with this error, so a request that was cut off counts as unanswered.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::SslHandshakeFailedError:
        return text("FirmwareServerSilent", "The firmware information server %1 did not answer.").arg(serverOf(address));
    default:
        return text("NoNetwork", "无法连接到网络！");
    }
}

// toDisplayString() leaves out a password in the address, so it does not show up in the message.
QString FirmwareCheckFailure::unreadable(const QUrl &address)
{
    return text("FirmwareInformationUnreadable", "The firmware information from %1 is not readable.")
        .arg(address.toDisplayString());
}
