#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Counts what happens to one file of a folder (inotify events of the mask, e.g. IN_OPEN), from the
// moment the counter is made; the kernel queues the events, so count() sees all that came before it.
class FileEvents
{
public:
    FileEvents(const QString &folder, const QString &name, uint32_t mask)
        : m_name(QFile::encodeName(name))
        , m_mask(mask)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), mask) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileEvents(const FileEvents &) = delete;
    FileEvents &operator=(const FileEvents &) = delete;

    bool isWatching() const { return m_fd >= 0; }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while (m_fd >= 0 && (length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0 && m_name == event->name && (event->mask & m_mask))
                    ++m_count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QByteArray m_name;
    uint32_t m_mask;
    int m_fd = -1;
    int m_count = 0;
};
