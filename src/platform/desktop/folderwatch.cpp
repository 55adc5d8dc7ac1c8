#include "folderwatch.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr uint32_t changes = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM
                             | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// The moments open on this thread, and whether the queue was read in the outermost one.
thread_local int momentDepth = 0;
thread_local bool readInMoment = false;
}

// The one inotify queue of all watches, and the watches it serves.
class FolderWatchQueue
{
public:
    static FolderWatchQueue &instance()
    {
        // Never destroyed: watches held in statics may go after it.
        static FolderWatchQueue *const queue = new FolderWatchQueue;
        return *queue;
    }

    // Reads what the kernel queued and counts a batch for every watch it concerns. Under the lock.
    void read()
    {
        if (descriptor < 0 || (momentDepth > 0 && readInMoment))
            return;
        if (momentDepth > 0)
            readInMoment = true;
        alignas(inotify_event) char buffer[4096];
        bool changed = false;
        for (;;) {
            const ssize_t length = ::read(descriptor, buffer, sizeof buffer);
            if (length > 0) {
                changed = note(buffer, length) || changed;
                continue;
            }
            if (length < 0 && errno == EINTR)
                continue;
            break;
        }
        if (!changed)
            return;
        any.fetch_add(1, std::memory_order_release);
        for (FolderWatch *watch : std::as_const(watches)) {
            if (!watch->m_changed)
                continue;
            watch->m_changed = false;
            ++watch->m_generation;
            watch->watchAll();
        }
    }

    // Whether any watch still needs the kernel's watch.
    bool held(int kernelWatch) const
    {
        for (const FolderWatch *watch : watches) {
            for (const int own : watch->m_watches) {
                if (own == kernelWatch)
                    return true;
            }
        }
        return false;
    }

    QMutex mutex;
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QList<FolderWatch *> watches;
    // Moves with every batch any watch counts; read without the lock.
    std::atomic<quint64> any{0};

private:
    // Marks the watches the events concern; true when there was one.
    bool note(const char *buffer, ssize_t length)
    {
        bool changed = false;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            for (FolderWatch *watch : std::as_const(watches)) {
                // A lost queue may have held anything.
                if ((event->mask & IN_Q_OVERFLOW)
                    || std::find(watch->m_watches.cbegin(), watch->m_watches.cend(), event->wd)
                           != watch->m_watches.cend()) {
                    watch->m_changed = true;
                    changed = true;
                }
            }
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
        return changed;
    }
};

FolderWatch::FolderWatch()
{
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    QMutexLocker locker(&queue.mutex);
    queue.watches.append(this);
}

FolderWatch::~FolderWatch()
{
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    QMutexLocker locker(&queue.mutex);
    queue.watches.removeOne(this);
    for (const int own : std::as_const(m_watches)) {
        if (own >= 0 && !queue.held(own))
            inotify_rm_watch(queue.descriptor, own);
    }
}

FolderWatch::Moment::Moment()
{
    if (momentDepth++ == 0)
        readInMoment = false;
}

FolderWatch::Moment::~Moment() { --momentDepth; }

void FolderWatch::addFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QMutexLocker locker(&FolderWatchQueue::instance().mutex);
    if (!m_watches.contains(folder))
        watch(folder);
}

quint64 FolderWatch::generationIn(const QString &dataFolder, const std::function<QString()> &folder)
{
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    {
        QMutexLocker locker(&queue.mutex);
        if (m_following && m_dataFolder == dataFolder)
            return countNow();
    }
    addFolder(folder());
    QMutexLocker locker(&queue.mutex);
    m_dataFolder = dataFolder;
    m_following = true;
    return countNow();
}

quint64 FolderWatch::generationInDataFolder(const std::function<QString()> &folder)
{
    // Counts taken before the count they vouch for: a change in between shows at the next call.
    const quint64 any = anyGeneration();
    const quint64 data = DataFolders::generation();
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    {
        QMutexLocker locker(&queue.mutex);
        if (m_inDataFolderKnown && m_inDataFolderAny == any && m_inDataFolderData == data)
            return m_inDataFolderCount;
    }
    const quint64 count = generationIn(DataFolders::appData(), folder);
    QMutexLocker locker(&queue.mutex);
    m_inDataFolderKnown = true;
    m_inDataFolderAny = any;
    m_inDataFolderData = data;
    m_inDataFolderCount = count;
    return count;
}

quint64 FolderWatch::generation()
{
    QMutexLocker locker(&FolderWatchQueue::instance().mutex);
    return countNow();
}

quint64 FolderWatch::anyGeneration()
{
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    if (queue.descriptor >= 0 && momentDepth > 0 && readInMoment)
        return queue.any.load(std::memory_order_acquire);
    QMutexLocker locker(&queue.mutex);
    if (queue.descriptor < 0)
        return queue.any.fetch_add(1, std::memory_order_relaxed) + 1;
    queue.read();
    return queue.any.load(std::memory_order_relaxed);
}

quint64 FolderWatch::countNow()
{
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    if (queue.descriptor < 0) {
        queue.any.fetch_add(1, std::memory_order_relaxed);
        return ++m_generation;
    }
    queue.read();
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
    FolderWatchQueue &queue = FolderWatchQueue::instance();
    if (queue.descriptor < 0) {
        m_watches.insert(folder, -1);
        return;
    }
    QFileInfo place(folder);
    while (!place.isDir() && place.absolutePath() != place.absoluteFilePath())
        place = QFileInfo(place.absolutePath());
    // The same folder gives the same watch again, also to another FolderWatch.
    const int own =
        inotify_add_watch(queue.descriptor, QFile::encodeName(place.absoluteFilePath()).constData(), changes);
    const int previous = m_watches.value(folder, -1);
    m_watches.insert(folder, own);
    // A parent watched while the folder was missing is dropped when no watch needs it.
    if (previous >= 0 && previous != own && !queue.held(previous))
        inotify_rm_watch(queue.descriptor, previous);
}
