#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a test device says: one compact JSON object per line. The reader cuts the byte stream of one
// connection into lines; parse reads one line into an event.
namespace TestDeviceLines {

// Longest line a client may send; a longer one is dropped.
constexpr int maxLineLength = 64 * 1024;

class Reader
{
public:
    // The complete, trimmed, non-empty lines the bytes end; overflowed is set when a line grew past
    // maxLineLength and is dropped up to its line feed.
    QList<QByteArray> feed(const QByteArray &bytes, bool &overflowed);

private:
    QByteArray m_buffer;
    bool m_discarding = false; // inside an over-long line, up to its line feed
};

struct Event
{
    enum class Kind { Dropped, Hello, KeyDown, KeyUp, KeyClick, DialPress, DialRotate };
    Kind kind = Kind::Dropped;
    QString reason; // why a line is dropped
    QString vid;
    QString pid;
    QString deviceId;
    int key = 0;
    int value = 0;
    int direction = 0;
    bool flag = false;
};

// Before the greeting only a "hello" line is taken.
Event parse(const QByteArray &line, bool greeted);
}
