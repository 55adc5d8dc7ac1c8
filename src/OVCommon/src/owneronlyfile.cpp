/*
 * Creates the file exclusively or, when the name is already taken, accepts only a regular file
 * there and narrows its mode.
 */
#include "owneronlyfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OwnerOnlyFile::prepare(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // The mode is given at creation, so there is no moment in which others may read the file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // lstat describes the link itself, so a symbolic link is refused here even when it points to a
    // regular file.
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = QStringLiteral("not a plain file");
        return false;
    }
    if ((status.st_mode & 0777) != 0600 && ::chmod(name.constData(), 0600) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
