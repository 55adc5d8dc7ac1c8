/*
 * Replaces or swaps files with rename calls, so a reader opening the target finds the old or the
 * new content whole. copyOver also works across file systems: it fills a temporary file beside the
 * target, hands that to moveOver and leaves the source in place.
 */
#include "filereplace.h"

#include "commonlog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>

namespace FileReplace {

bool moveOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    qCWarning(lcCommon).noquote() << "cannot move" << from << "over" << to << ":" << std::strerror(errno);
    return false;
}

bool exchange(const QString &a, const QString &b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE)
           == 0;
}

bool copyOver(const QString &from, const QString &to)
{
    // rename works only within one file system, hence the target's own folder: for "/a/b.txt" the
    // part is "/a/.b.txt." and six generated characters.
    QTemporaryFile part(QFileInfo(to).absolutePath() + QStringLiteral("/.") + QFileInfo(to).fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        qCWarning(lcCommon).noquote() << "cannot write beside" << to << ":" << part.errorString();
        return false;
    }
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        qCWarning(lcCommon).noquote() << "cannot read" << from << ":" << source.errorString();
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0 || (read > 0 && part.write(buffer, read) != read)) {
            qCWarning(lcCommon).noquote() << "cannot copy" << from << "to" << to;
            return false;
        }
        if (read == 0)
            break;
    }
    // Buffered bytes may first fail to be written here, so this must succeed before the rename.
    if (!part.flush())
        return false;
    part.setPermissions(source.permissions());
    part.close();
    if (!moveOver(part.fileName(), to))
        return false;
    // Up to here each early return lets the destructor delete the part file; now its name is gone.
    part.setAutoRemove(false);
    return true;
}

} // namespace FileReplace
