#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace TcpImageLine {
namespace {
// The line around the picture for the last key written: a key's pictures share it.
struct Frame
{
    bool valid = false;
    QString context;
    int actionLocation = 0;
    QByteArray head;
    QByteArray tail;
    // The last picture text and its line: a key's picture is often sent again as it was.
    QByteArray text;
    QByteArray line;
};
}

QByteArray setImage(const QString &context, int actionLocation, const QByteArray &base64ImageData)
{
    thread_local Frame frame;
    if (!frame.valid || frame.actionLocation != actionLocation || frame.context != context) {
        const QJsonObject payload{{"actionLocation", actionLocation}, {"image", QString()}};
        const QJsonObject message{{"context", context}, {"event", "setImage"}, {"payload", payload}};
        const QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
        // The line ends with "image":""}}: the text goes between the two quotes.
        frame.head = line.left(line.size() - 3);
        frame.tail = line.right(3) + '\n';
        frame.context = context;
        frame.actionLocation = actionLocation;
        frame.valid = true;
        frame.text.clear();
        frame.line.clear();
    }
    if (!frame.text.isEmpty() && base64ImageData.isSharedWith(frame.text))
        return frame.line;
    QByteArray line;
    line.reserve(frame.head.size() + base64ImageData.size() + frame.tail.size());
    line.append(frame.head).append(base64ImageData).append(frame.tail);
    frame.text = base64ImageData;
    frame.line = line;
    return line;
}
}
