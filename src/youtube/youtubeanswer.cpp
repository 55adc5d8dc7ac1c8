/*
 * Turns a finished network reply into an Answer whose kind tells the caller how to go on, and
 * picks broadcast and viewer fields out of its JSON. read() takes the data from the reply, and
 * classify() judges it from plain values, with no reply needed. In the JSON readers a missing
 * member becomes an empty object or string, so they need no error path.
 */
#include "youtubeanswer.h"

#include "boundedreply.h"
#include "youtubelog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

namespace {
// An empty or missing list gives an undefined value at index 0, which turns into an empty object.
QJsonObject firstItem(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("items")).toArray().at(0).toObject();
}
}

bool YouTubeAnswer::Answer::authenticationRequired() const
{
    return httpStatus == 401 || networkError == QNetworkReply::AuthenticationRequiredError;
}

YouTubeAnswer::Answer YouTubeAnswer::read(QNetworkReply *reply)
{
    QString refusal;
    const QByteArray body = BoundedReply::body(reply, &refusal);
    if (!refusal.isEmpty())
        qCWarning(lcYouTube).noquote() << "Refused the video-platform answer:" << refusal;
    // Without an HTTP response the status attribute is unset and becomes 0.
    return classify(int(reply->error()), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), body);
}

YouTubeAnswer::Answer YouTubeAnswer::classify(int networkError, int httpStatus, const QByteArray &body)
{
    Answer answer;
    answer.networkError = networkError;
    answer.httpStatus = httpStatus;
    answer.body = body;
    answer.object = QJsonDocument::fromJson(body).object();
    // The status is judged first because Qt reports a 403 as a network error too. So 403 gives
    // ErrorAnswer, a timeout with status 0 NetworkError, 200 with an empty body Empty, and 200
    // with {"items":[]} Data.
    if (httpStatus >= 400 || (networkError == QNetworkReply::NoError && answer.object.contains(QStringLiteral("error"))))
        answer.kind = Kind::ErrorAnswer;
    else if (networkError != QNetworkReply::NoError)
        answer.kind = Kind::NetworkError;
    else if (answer.object.isEmpty())
        answer.kind = Kind::Empty;
    else
        answer.kind = Kind::Data;
    return answer;
}

// A live item without a chat still counts as live, with liveChatId empty.
YouTubeAnswer::Broadcast YouTubeAnswer::liveBroadcast(const QJsonObject &answer)
{
    const QJsonValue first = answer.value(QStringLiteral("items")).toArray().at(0);
    const QJsonObject item = first.toObject();
    const QJsonObject snippet = item.value(QStringLiteral("snippet")).toObject();
    const QJsonObject status = item.value(QStringLiteral("status")).toObject();
    if (!first.isObject() || snippet.isEmpty() || status.isEmpty()
        || status.value(QStringLiteral("lifeCycleStatus")).toString() != QLatin1String("live"))
        return {};
    return {item.value(QStringLiteral("id")).toString(), snippet.value(QStringLiteral("liveChatId")).toString()};
}

QString YouTubeAnswer::concurrentViewers(const QJsonObject &answer, bool *found)
{
    const QJsonObject details = firstItem(answer).value(QStringLiteral("liveStreamingDetails")).toObject();
    *found = !details.isEmpty();
    return details.value(QStringLiteral("concurrentViewers")).toString();
}
