/*
 * Feeds the bytes of a script to a callback from a background thread. start opens the descriptors
 * and launches run, which drains what is there and then sleeps in poll until the script or the
 * eventfd stirs. stop wakes and joins the thread before closing the descriptors it uses, and
 * serves for restarting, for a failed start and for destruction alike.
 */
#include "recordingscriptreader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads errno, so it has to be called before anything else can change it.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}
}

RecordingScriptReader::RecordingScriptReader(Chunk chunk)
    : m_chunk(std::move(chunk))
{
}

RecordingScriptReader::~RecordingScriptReader()
{
    stop();
}

bool RecordingScriptReader::start(const QString &path, QString *error)
{
    stop();
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        *error = systemError("stat");
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer, and drain would block instead of
    // meeting EAGAIN. This end must be open before the write end, whose non-blocking open fails
    // while there is no reader.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        *error = systemError("open");
        return false;
    }
    if (S_ISFIFO(status.st_mode)) {
        // While this end is open for writing, a writer that closes leaves the FIFO waiting, not ended.
        m_ownWriter = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_ownWriter < 0)
            *error = systemError("open for writing");
    } else if (S_ISREG(status.st_mode)) {
        // poll reports a regular file as readable at all times, so its changes are watched
        // instead. The watch exists before the first drain, so an append in between is not missed.
        m_changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_changes < 0 || ::inotify_add_watch(m_changes, name.constData(), IN_MODIFY) < 0)
            *error = systemError("inotify");
    }
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wake < 0)
        *error = systemError("eventfd");
    if ((S_ISFIFO(status.st_mode) && m_ownWriter < 0) || (S_ISREG(status.st_mode) && m_changes < 0) || m_wake < 0) {
        stop();
        return false;
    }
    m_thread = std::thread(&RecordingScriptReader::run, this);
    return true;
}

void RecordingScriptReader::run()
{
    pthread_setname_np(pthread_self(), threadName);
    if (!drain())
        return;
    const int watched = m_changes >= 0 ? m_changes : m_fd;
    for (;;) {
        pollfd fds[2] = {{m_wake, POLLIN, 0}, {watched, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        // Emptied before drain: an append during the reading then leaves a new event, while old
        // events left in place would make poll return at once, over and over.
        if (m_changes >= 0) {
            char events[4096];
            while (::read(m_changes, events, sizeof events) > 0) {
            }
        }
        // A hang-up without data (a terminal that went) ends the script; a FIFO never hangs up here.
        if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[1].revents & POLLIN))
            return;
        if (!drain())
            return;
    }
}

bool RecordingScriptReader::drain()
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
        if (count > 0) {
            m_chunk(QByteArray(buffer, count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // EAGAIN means no data for now; other errors end the thread.
        if (count < 0)
            return errno == EAGAIN;
        // The end of a regular file is where appended lines will come; anything else has ended.
        return m_changes >= 0;
    }
}

void RecordingScriptReader::stop()
{
    if (m_thread.joinable()) {
        // Fails only on a counter near its limit, which a single wake never reaches.
        ::eventfd_write(m_wake, 1);
        m_thread.join();
    }
    closeFd(m_fd);
    closeFd(m_ownWriter);
    closeFd(m_changes);
    closeFd(m_wake);
}
