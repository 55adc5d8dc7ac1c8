#include "handedoverfile.h"

#include "applog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Outcome
{
    QString copy;
    QString folder;
    QString reason;
};

// The path opened for reading without waiting for a writer or a device; -1 with the reason when it
// cannot be opened or is no regular file.
int openRegular(const QString &path, QString *reason)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = QStringLiteral("it is not a regular file");
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool copyAll(int from, QFile &to)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(from, block.data(), size_t(block.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return to.flush();
        if (to.write(block.constData(), read) != read)
            return false;
    }
}

Outcome copyIn(const QString &path, const QString &parentFolder)
{
    Outcome outcome;
    const int descriptor = openRegular(path, &outcome.reason);
    if (descriptor < 0)
        return outcome;
    // Read as a regular file from here on.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    QDir().mkpath(parentFolder);
    QTemporaryDir folder(parentFolder + QStringLiteral("/.handover-XXXXXX"));
    QFile copy(folder.filePath(QFileInfo(path).fileName()));
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly)) {
        outcome.reason = QStringLiteral("it cannot be copied into %1").arg(parentFolder);
    } else if (!copyAll(descriptor, copy)) {
        outcome.reason = QStringLiteral("it could not be read whole");
    } else {
        folder.setAutoRemove(false);
        outcome.copy = copy.fileName();
        outcome.folder = folder.path();
    }
    ::close(descriptor);
    return outcome;
}
}

namespace HandedOverFile {

QString refusal(const QString &path)
{
    QString reason;
    const int descriptor = openRegular(path, &reason);
    if (descriptor >= 0)
        ::close(descriptor);
    return reason;
}

void take(const QString &path, const QString &parentFolder, QObject *context, Taken taken, Refused refused)
{
    auto *watcher = new QFutureWatcher<Outcome>(context);
    QObject::connect(watcher, &QFutureWatcher<Outcome>::finished, context,
                     [watcher, path, taken = std::move(taken), refused = std::move(refused)] {
                         const Outcome outcome = watcher->result();
                         watcher->deleteLater();
                         if (!outcome.reason.isEmpty()) {
                             qCWarning(lcApp).noquote() << "Handed-over file not taken in:" << path << outcome.reason;
                             refused(outcome.reason);
                             return;
                         }
                         taken(outcome.copy);
                         QDir(outcome.folder).removeRecursively();
                     });
    watcher->setFuture(QtConcurrent::run(copyIn, path, parentFolder));
}
}
