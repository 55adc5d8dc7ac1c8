#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkReply;

// How the client reads an answer of the video platform: its kind, and the members of the broadcast
// and video answers it needs.
namespace YouTubeAnswer {
enum class Kind {
    NetworkError, // no answer: the connection failed or timed out
    ErrorAnswer,  // an HTTP status of 400 or more, or a top-level "error" member
    Empty,        // not a JSON object, or an empty one
    Data,
};

struct Answer
{
    Kind kind = Kind::NetworkError;
    int networkError = 0;
    int httpStatus = 0;
    QByteArray body;
    QJsonObject object;
    // The platform no longer takes the access token: a new sign-in is needed.
    bool authenticationRequired() const;
};

// The reply must have been bound as an answer (BoundedReply) when it was sent.
Answer read(QNetworkReply *reply);
Answer classify(int networkError, int httpStatus, const QByteArray &body);

// The live broadcast of a live-broadcasts answer: its first item when that one is "live".
struct Broadcast
{
    QString id;
    QString liveChatId;
    bool isLive() const { return !id.isEmpty(); }
};
Broadcast liveBroadcast(const QJsonObject &answer);

// The concurrent viewers of a video-details answer; found is false when the first item has no
// live streaming details. A missing or non-text count is empty.
QString concurrentViewers(const QJsonObject &answer, bool *found);
}
