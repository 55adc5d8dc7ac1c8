#pragma once

#include <QString>

class QNetworkReply;
class QUrl;

// What a firmware check tells the user when it cannot read the firmware information: an address
// that names no server, a server not found or silent, a refusal, or an unreadable answer. Only a
// network that is down is said to be down.
namespace FirmwareCheckFailure {
// Why the address cannot be asked at all (none, not a web address, no host, a reserved ".invalid"
// host); empty when it can.
QString unusableAddress(const QString &address);
// Why the finished reply brought no information; the reply ended with an error.
QString fetchFailure(const QNetworkReply *reply);
// The answer of the address is not firmware information.
QString unreadable(const QUrl &address);
}
