/*
 * Opens a handed-over file once and keeps working from that descriptor, so a path that is swapped
 * later changes nothing. open checks the file on a worker and delivers a HandedOverFile; take
 * copies from the same descriptor into a fresh folder and delivers a Copy. Both hand their result
 * to the context's thread through a QFutureWatcher. The opening and the copy's folder are held by
 * shared pointers, whose last holder closes the descriptor or removes the folder.
 */
#include "handedoverfile.h"

#include "applog.h"
#include "archiveunpacker.h"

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

// Owns the descriptor. Copying is forbidden because two owners would close the same number twice,
// the second time perhaps hitting an unrelated file.
struct HandedOverFile::Opening
{
    Opening() = default;
    Opening(const Opening &) = delete;
    Opening &operator=(const Opening &) = delete;
    ~Opening()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    QString handed;
    QString opened;
    int descriptor = -1;
    qint64 size = 0; // at the opening
};

// Owns the folder on disk: its destructor deletes the folder with the copy inside. It is therefore
// shared by pointer and not copied.
struct HandedOverFile::Copy::Folder
{
    explicit Folder(QString folder)
        : path(std::move(folder))
    {
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    ~Folder() { QDir(path).removeRecursively(); }
    QString path;
};

namespace {

// The opened file as a path of its own, whatever its handed path names meanwhile.
QString descriptorPath(int descriptor)
{
    // Valid only inside this process and while the descriptor is open.
    return QStringLiteral("/proc/self/fd/%1").arg(descriptor);
}

QString linkTarget(const QString &link)
{
    QByteArray target(4096, Qt::Uninitialized);
    // readlink adds no terminator, so the returned length marks the end. Failure gives an empty
    // string, for which open has a fallback.
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    return length > 0 ? QFile::decodeName(target.left(length)) : QString();
}

// An empty reason means success; only then are copy and folder set.
struct Copied
{
    QString copy;
    QString folder;
    QString reason;
};

// Reads size bytes from the start of the descriptor into the file; false when it holds fewer.
bool copyBytes(int from, qint64 size, QFile &to)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        // pread takes its own offset and leaves the descriptor's position alone, so several copies
        // can read one opening. A size of 2.5 MiB is asked for as 1, 1 and 0.5 MiB; a short read
        // just moves done less far.
        const ssize_t read = ::pread(from, block.data(), size_t(qMin<qint64>(block.size(), size - done)), off_t(done));
        if (read < 0 && errno == EINTR)
            continue;
        // The file ended before the recorded size, so it shrank since the opening. Bytes added
        // since then are not read.
        if (read <= 0)
            return false;
        if (to.write(block.constData(), read) != read)
            return false;
        done += read;
    }
    // QFile buffers its writes, so a full disk may show only here.
    return to.flush();
}
}

HandedOverFile::HandedOverFile(std::shared_ptr<const Opening> opening)
    : m_opening(std::move(opening))
{
}

QString HandedOverFile::handedPath() const
{
    return m_opening->handed;
}

QString HandedOverFile::openedPath() const
{
    return m_opening->opened;
}

bool HandedOverFile::cameByLink() const
{
    // Compares texts: /tmp/x/../a is cleaned to /tmp/a and is no link, while a linked folder
    // anywhere on the way makes the paths differ.
    return QDir::cleanPath(QFileInfo(m_opening->handed).absoluteFilePath()) != m_opening->opened;
}

void HandedOverFile::open(const QString &path, QObject *context, Look look, Opened opened, Refused refused)
{
    struct Attempt
    {
        std::shared_ptr<const Opening> opening;
        QString reason;
    };
    const auto openIn = [path, look = std::move(look)] {
        auto opening = std::make_shared<Opening>();
        opening->handed = path;
        Attempt outcome;
        // Without waiting for a writer or a device; a FIFO or a device never holds anything up.
        opening->descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat status = {};
        // The checks question the open descriptor, not the path, so they hold for the file that is
        // read later. On refusal outcome.opening stays null, and the descriptor closes when this
        // function returns.
        if (opening->descriptor < 0) {
            outcome.reason = QString::fromLocal8Bit(std::strerror(errno));
        } else if (::fstat(opening->descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            outcome.reason = QStringLiteral("it is not a regular file");
        } else if (const QString tooLarge = ArchiveUnpacker::fileRefusal(qint64(status.st_size)); !tooLarge.isEmpty()) {
            // No archive the program reads or writes is larger.
            outcome.reason = tooLarge;
        } else {
            // Read as a regular file from here on.
            ::fcntl(opening->descriptor, F_SETFL, ::fcntl(opening->descriptor, F_GETFL) & ~O_NONBLOCK);
            opening->size = qint64(status.st_size);
            opening->opened = linkTarget(descriptorPath(opening->descriptor));
            // With this fallback cameByLink compares equal paths and answers false.
            if (opening->opened.isEmpty())
                opening->opened = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
            // Runs before the result is handed over, so look has returned by the time opened is
            // called.
            if (look)
                look(descriptorPath(opening->descriptor));
            outcome.opening = opening;
        }
        return outcome;
    };
    // As a child of context the watcher dies with it, and then neither callback runs.
    auto *watcher = new QFutureWatcher<Attempt>(context);
    QObject::connect(watcher, &QFutureWatcher<Attempt>::finished, context,
                     [watcher, path, opened = std::move(opened), refused = std::move(refused)] {
                         const Attempt outcome = watcher->result();
                         // Deferred because this code runs inside the watcher's own signal.
                         watcher->deleteLater();
                         if (!outcome.opening) {
                             qCWarning(lcApp).noquote() << "Handed-over file not opened:" << path << outcome.reason;
                             refused(outcome.reason);
                             return;
                         }
                         opened(HandedOverFile(outcome.opening));
                     });
    // Set after connecting, so that a quick finish is not missed.
    watcher->setFuture(QtConcurrent::run(openIn));
}

void HandedOverFile::take(const QString &parentFolder, QObject *context, Taken taken, Refused refused) const
{
    // The worker holds its own reference, which keeps the descriptor open even if this object goes
    // first.
    const std::shared_ptr<const Opening> opening = m_opening;
    const auto copyIn = [opening, parentFolder] {
        Copied outcome;
        QDir().mkpath(parentFolder);
        // A new folder for each copy lets it keep the handed file's name without clashing. Until
        // setAutoRemove(false) below, every failure removes the folder again.
        QTemporaryDir folder(parentFolder + QStringLiteral("/.handover-XXXXXX"));
        QFile copy(folder.filePath(QFileInfo(opening->handed).fileName()));
        if (!folder.isValid() || !copy.open(QIODevice::WriteOnly)) {
            outcome.reason = QStringLiteral("it cannot be copied into %1").arg(parentFolder);
        } else if (!copyBytes(opening->descriptor, opening->size, copy)) {
            outcome.reason = QStringLiteral("it could not be read whole");
        } else {
            // From here on the folder outlives this function; Copy::Folder takes over its removal.
            folder.setAutoRemove(false);
            outcome.copy = copy.fileName();
            outcome.folder = folder.path();
        }
        return outcome;
    };
    const QString path = opening->handed;
    auto *watcher = new QFutureWatcher<Copied>(context);
    QObject::connect(watcher, &QFutureWatcher<Copied>::finished, context,
                     [watcher, path, taken = std::move(taken), refused = std::move(refused)] {
                         const Copied outcome = watcher->result();
                         watcher->deleteLater();
                         if (!outcome.reason.isEmpty()) {
                             qCWarning(lcApp).noquote() << "Handed-over file not taken in:" << path << outcome.reason;
                             refused(outcome.reason);
                             return;
                         }
                         Copy copy;
                         copy.m_path = outcome.copy;
                         // The local copy is one holder of the folder. If taken stores no other,
                         // the folder is deleted when this function ends.
                         copy.m_folder = std::make_shared<const Copy::Folder>(outcome.folder);
                         taken(copy);
                     });
    watcher->setFuture(QtConcurrent::run(copyIn));
}
