#pragma once

#include <QByteArray>
#include <QString>

class QNetworkReply;

// Small documents fetched over the network (update information, release notes, service answers,
// pictures, web pages and their icons, signatures): each kind has a limit, and a reply is read as
// its data arrives through a small read buffer, never past the limit. A reply that announces or
// brings more is aborted, and the refusal says so. A Status reply's body is not wanted at all: it
// is aborted once its head came with a body to follow.
namespace BoundedReply {
enum class Kind { Information, Notes, Answer, Picture, WebIcon, Signature, Status };

// The most bytes a document of the kind may hold.
qint64 limit(Kind kind);
// Starts reading the reply, right after it was made and before the event loop runs it.
void bound(QNetworkReply *reply, Kind kind);
// What a bound reply brought so far (all of it once it finished), whatever its own error; empty,
// with why in *refusal, when it passed its limit.
QByteArray body(QNetworkReply *reply, QString *refusal = nullptr);
// Why the reply was cut off; empty while it keeps within its limit.
QString refusal(QNetworkReply *reply);
}
