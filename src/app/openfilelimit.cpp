/*
 * Lifts the process's soft open-file limit to its hard limit with getrlimit and setrlimit, logging
 * what came of it.
 */
#include "openfilelimit.h"

#include "applog.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace OpenFileLimit {

bool raiseToHardLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qCWarning(lcApp) << "Cannot read the open-file limit:" << std::strerror(errno);
        return false;
    }
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    // The old soft value is kept for the log; rlim_max goes back as read, so 1024 of 4096 becomes
    // 4096 of 4096.
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        qCWarning(lcApp) << "Cannot raise the open-file limit from" << quint64(before) << ":" << std::strerror(errno);
        return false;
    }
    qCInfo(lcApp) << "Open-file limit raised from" << quint64(before) << "to" << quint64(limit.rlim_max);
    return true;
}
}
