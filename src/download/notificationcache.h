#pragma once

#include <QJsonArray>
#include <QString>

// The file of the notices not yet dismissed: <AppData>/data/application_cache.json, whose member
// "notifications" holds one object per notice; the file's other members are kept on every write.
class NotificationCache
{
public:
    enum class State {
        Missing,    // no file
        Unreadable, // there, but it does not open
        Unparsable, // not a JSON object
        Read,
    };
    struct Content
    {
        State state = State::Missing;
        // Empty unless the file was read and holds the array.
        QJsonArray notifications;
    };
    // The most notices kept; older ones go first.
    static constexpr int maximumNotices = 200;

    explicit NotificationCache(const QString &path = defaultPath());
    static QString defaultPath();
    QString path() const;

    Content read() const;
    // Writes the newest maximumNotices notices. An unparsable file is first copied aside under a
    // name of its own; a file that does not open is left alone and nothing is written.
    bool write(const QJsonArray &notifications) const;

private:
    bool setAside() const;

    QString m_path;
};
