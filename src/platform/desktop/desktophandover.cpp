#include "desktophandover.h"

#include "desktopentry.h"
#include "desktoplog.h"
#include "xdgapplications.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {
constexpr int pollMs = 20;
}

DesktopHandOver::Result DesktopHandOver::openFile(const QString &path, int waitMs)
{
    return handOver(QUrl::fromLocalFile(path).toEncoded(), path, waitMs);
}

DesktopHandOver::Result DesktopHandOver::openUrl(const QUrl &url, const QString &shownAs, int waitMs)
{
    return handOver(url.toEncoded(), shownAs, waitMs);
}

DesktopHandOver::Result DesktopHandOver::openMail(const QUrl &address)
{
    Result result;
    const QString program = XdgApplications::handler(QStringLiteral("x-scheme-handler/mailto"));
    if (program.isEmpty()) {
        result.failure = QStringLiteral("no mail program handles mailto: addresses");
    } else if (!DesktopEntry(program).launch({address.toString()})) {
        result.failure = QStringLiteral("the mail program %1 could not be started").arg(program);
    } else {
        result.opened = true;
        return result;
    }
    qCWarning(lcDesktop).noquote() << "The desktop was not handed" << address.toString() << "-" << result.failure;
    return result;
}

DesktopHandOver::Result DesktopHandOver::handOver(const QByteArray &address, const QString &shown, int waitMs)
{
    Result result;
    char program[] = "xdg-open";
    char *arguments[] = {program, const_cast<char *>(address.constData()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (spawned != 0) {
        result.failure = QStringLiteral("xdg-open could not be started: %1").arg(QString::fromLocal8Bit(std::strerror(spawned)));
        qCWarning(lcDesktop).noquote() << "The desktop was not handed" << shown << "-" << result.failure;
        return result;
    }
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR) {
            // Someone else collected it: its status is unknown, and it did start.
            result.opened = true;
            return result;
        }
        if (waited.elapsed() >= waitMs) {
            // The handler runs in xdg-open's place: the file was taken.
            qCInfo(lcDesktop).noquote() << "xdg-open still runs the handler of" << shown;
            result.opened = true;
            return result;
        }
        QThread::msleep(pollMs);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.opened = true;
        return result;
    }
    result.failure = WIFEXITED(status) ? QStringLiteral("xdg-open ended with status %1").arg(WEXITSTATUS(status))
                                       : QStringLiteral("xdg-open was ended by signal %1").arg(WTERMSIG(status));
    qCWarning(lcDesktop).noquote() << "The desktop was not handed" << shown << "-" << result.failure;
    return result;
}
