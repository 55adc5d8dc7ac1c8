#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace TcpImageLine {
QByteArray setImage(const QString &context, int actionLocation, const QByteArray &base64ImageData)
{
    const QJsonObject payload{{"actionLocation", actionLocation}, {"image", QString()}};
    const QJsonObject message{{"context", context}, {"event", "setImage"}, {"payload", payload}};
    QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The line ends with "image":""}}: the text goes between the two quotes.
    line.insert(line.size() - 3, base64ImageData);
    return line;
}
}
