#include "folderwatch.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr uint32_t changes = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM
                             | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
}

FolderWatch::FolderWatch() : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void FolderWatch::addFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    if (!m_watches.contains(folder))
        watch(folder);
}

quint64 FolderWatch::generationIn(const QString &dataFolder, const std::function<QString()> &folder)
{
    bool moved = false;
    {
        QMutexLocker locker(&m_mutex);
        moved = !m_following || m_dataFolder != dataFolder;
    }
    if (moved) {
        addFolder(folder());
        QMutexLocker locker(&m_mutex);
        m_dataFolder = dataFolder;
        m_following = true;
    }
    return generation();
}

quint64 FolderWatch::generation()
{
    QMutexLocker locker(&m_mutex);
    if (m_descriptor < 0)
        return ++m_generation;
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer, sizeof buffer);
        if (length > 0) {
            changed = true;
            continue;
        }
        if (length < 0 && errno == EINTR)
            continue;
        break;
    }
    if (changed) {
        ++m_generation;
        watchAll();
    }
    return m_generation;
}

void FolderWatch::watchAll()
{
    const QList<QString> folders = m_watches.keys();
    for (const QString &folder : folders)
        watch(folder);
}

void FolderWatch::watch(const QString &folder)
{
    if (m_descriptor < 0) {
        m_watches.insert(folder, -1);
        return;
    }
    QFileInfo place(folder);
    while (!place.isDir() && place.absolutePath() != place.absoluteFilePath())
        place = QFileInfo(place.absolutePath());
    // The same folder gives the same watch again.
    const int watch =
        inotify_add_watch(m_descriptor, QFile::encodeName(place.absoluteFilePath()).constData(), changes);
    const int previous = m_watches.value(folder, -1);
    m_watches.insert(folder, watch);
    // A parent watched while the folder was missing is dropped when nothing else needs it.
    if (previous >= 0 && previous != watch && !m_watches.values().contains(previous))
        inotify_rm_watch(m_descriptor, previous);
}
