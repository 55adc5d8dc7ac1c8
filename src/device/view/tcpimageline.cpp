#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <utility>

namespace TcpImageLine {
namespace {
// The lines of a key's last few picture texts: a press sends the pressed look, the plugin's picture
// and the plain look, and the next press sends them again.
constexpr qsizetype keptLines = 4;

// The line around the picture for the last key written: a key's pictures share it.
struct Frame
{
    bool valid = false;
    QString context;
    int actionLocation = 0;
    QByteArray head;
    QByteArray tail;
    // The key's last picture texts and their lines, newest first. A text is held, so a text that is
    // one of them is the same memory, never changed.
    QList<std::pair<QByteArray, QByteArray>> lines;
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
        frame.lines.clear();
    }
    if (!base64ImageData.isEmpty()) {
        for (qsizetype at = 0; at < frame.lines.size(); ++at) {
            if (frame.lines.at(at).first.isSharedWith(base64ImageData)) {
                frame.lines.move(at, 0);
                return frame.lines.first().second;
            }
        }
    }
    QByteArray line;
    line.reserve(frame.head.size() + base64ImageData.size() + frame.tail.size());
    line.append(frame.head).append(base64ImageData).append(frame.tail);
    frame.lines.prepend({base64ImageData, line});
    if (frame.lines.size() > keptLines)
        frame.lines.removeLast();
    return line;
}
}
