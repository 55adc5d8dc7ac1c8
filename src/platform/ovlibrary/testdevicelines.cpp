/*
 * Turns the bytes of one connection into events in two stages: Reader::feed keeps the unfinished
 * tail between calls and gives out whole lines, and parse makes one Event of one line. parse keeps
 * no state, so its caller says through greeted whether the hello has come. A refused line comes
 * back as a Dropped event with its reason.
 */
#include "testdevicelines.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace TestDeviceLines {
namespace {

// A whole number within the int range.
bool intField(const QJsonObject &object, const char *name, int &out)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers are read as doubles: 3.0 passes as 3, while 3.5 and 3000000000 are refused. The
    // range is checked before the cast, as converting a double outside the int range is undefined.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return false;
    out = int(number);
    return true;
}

bool textField(const QJsonObject &object, const char *name, QString &out)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Builds a fresh event, so fields already read from a refused line do not reach the caller.
Event dropped(const QString &reason)
{
    Event event;
    event.reason = reason;
    return event;
}

// A press or release line as test devices write it, {"event":"keyDown","key":12} without spaces and
// with a plain whole number below a billion, read without building a document; any other line is
// left to the JSON reader, which reads this one the same.
bool plainKeyLine(const QByteArray &line, Event &event)
{
    static const QByteArray down = QByteArrayLiteral("{\"event\":\"keyDown\",\"key\":");
    static const QByteArray up = QByteArrayLiteral("{\"event\":\"keyUp\",\"key\":");
    const bool isDown = line.startsWith(down);
    if (!isDown && !line.startsWith(up))
        return false;
    const qsizetype start = (isDown ? down : up).size();
    // At least one character must stand between the prefix and the closing brace, so the view
    // below is never empty.
    if (line.size() < start + 2 || !line.endsWith('}'))
        return false;
    const QByteArrayView digits = QByteArrayView(line).sliced(start, line.size() - start - 1);
    // Nine digits at most keep the sum below within int. A leading zero, as in 012, is not valid
    // JSON and is left to the JSON reader to refuse.
    if (digits.size() > 9 || (digits.size() > 1 && digits.at(0) == '0'))
        return false;
    int key = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        key = key * 10 + (digit - '0');
    }
    // Written only once every digit has passed, so parse goes on with an untouched event after a
    // false.
    event.kind = isDown ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    event.key = key;
    return true;
}
}

QList<QByteArray> Reader::feed(const QByteArray &bytes, bool &overflowed)
{
    overflowed = false;
    QList<QByteArray> lines;
    m_buffer.append(bytes);
    int end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        // This line feed ends the over-long line: its remainder is thrown away and the next line
        // counts again.
        if (m_discarding) {
            m_discarding = false;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
    }
    // Looks at the unfinished tail only, after the whole lines are cut off. Emptying it here keeps
    // at most maxLineLength bytes between calls.
    if (m_buffer.size() > maxLineLength) {
        overflowed = true;
        m_buffer.clear();
        m_discarding = true;
    } else if (m_discarding) {
        m_buffer.clear();
    }
    return lines;
}

Event parse(const QByteArray &line, bool greeted)
{
    // Presses and releases come most and in one shape.
    Event event;
    // Tried only after the greeting; an early key line takes the long way and is refused below for
    // want of a hello.
    if (greeted && plainKeyLine(line, event))
        return event;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return dropped(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    QString name;
    if (!textField(object, "event", name))
        return dropped(QStringLiteral("no event"));

    if (name == QLatin1String("hello")) {
        if (!textField(object, "vid", event.vid) || !textField(object, "pid", event.pid)
            || !textField(object, "deviceId", event.deviceId))
            return dropped(QStringLiteral("hello without vid, pid or deviceId"));
        event.kind = Event::Kind::Hello;
        return event;
    }
    if (!greeted)
        return dropped(QStringLiteral("no hello yet"));

    // Every event but hello needs a key, so an unknown event without one is reported as "no key".
    if (!intField(object, "key", event.key))
        return dropped(QStringLiteral("no key"));
    if (name == QLatin1String("keyDown")) {
        event.kind = Event::Kind::KeyDown;
    } else if (name == QLatin1String("keyUp")) {
        event.kind = Event::Kind::KeyUp;
    } else if (name == QLatin1String("keyClick")) {
        event.kind = Event::Kind::KeyClick;
    } else if (name == QLatin1String("dialPress")) {
        if (!intField(object, "value", event.value))
            return dropped(QStringLiteral("dialPress without value"));
        event.kind = Event::Kind::DialPress;
    } else if (name == QLatin1String("dialRotate")) {
        const QJsonValue flag = object.value(QLatin1String("flag"));
        if (!intField(object, "direction", event.direction) || !flag.isBool())
            return dropped(QStringLiteral("dialRotate without direction or flag"));
        event.flag = flag.toBool();
        event.kind = Event::Kind::DialRotate;
    } else {
        return dropped(QStringLiteral("unknown event"));
    }
    return event;
}
}
