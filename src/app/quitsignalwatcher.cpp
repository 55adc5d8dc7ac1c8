/*
 * Carries a signal out of its handler by writing its number as one byte into a socket pair. A
 * QSocketNotifier watches the other end, so onReadable() runs from the event loop.
 */
#include "quitsignalwatcher.h"

#include "applog.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// File-level because a signal handler receives no object; -1 makes the handler do nothing.
int writeFd = -1;

void onSignal(int signalNumber)
{
    // Only write() is called here, as it is async-signal-safe; SIGTERM travels as byte 15.
    const char byte = char(signalNumber);
    if (writeFd >= 0)
        [[maybe_unused]] ssize_t written = ::write(writeFd, &byte, 1);
}
}

QuitSignalWatcher::QuitSignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0) {
        qCWarning(lcApp) << "Signal watcher: socketpair failed.";
        return;
    }
    writeFd = m_fds[0];
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalWatcher::onReadable);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    // Default handling is restored first, so no handler writes to a closed descriptor.
    writeFd = -1;
    for (int fd : m_fds) {
        if (fd >= 0)
            ::close(fd);
    }
}

void QuitSignalWatcher::onReadable()
{
    char byte = 0;
    if (::read(m_fds[1], &byte, 1) == 1)
        emit quitRequested(int(byte));
}
