#include "loadingmarker.h"

#include "datafolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString markerPath()
{
    return DataFolders::config() + QStringLiteral("/OrvaneLoadingErrorInfo.txt");
}

int openMarker(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT && QDir().mkpath(DataFolders::config()))
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    return fd;
}

// The file stays open between writes; it is opened again when the data folder moves (tests).
class MarkerFile
{
public:
    bool write(const QByteArray &bytes)
    {
        QMutexLocker locker(&m_mutex);
        const QString path = markerPath();
        if (m_fd < 0 || path != m_path) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_path = path;
            m_fd = openMarker(path);
            if (m_fd < 0)
                return false;
        }
        // Written over the old text, then cut to its length: never an empty file in between.
        return ::pwrite(m_fd, bytes.constData(), bytes.size(), 0) == bytes.size()
               && ::ftruncate(m_fd, bytes.size()) == 0;
    }

private:
    QMutex m_mutex;
    QString m_path;
    int m_fd = -1;
};
}

bool LoadingMarker::set(const QString &text)
{
    // Never destroyed: the start may record its last step while statics go.
    static MarkerFile *const file = new MarkerFile;
    return file->write(text.toUtf8());
}

QString LoadingMarker::value()
{
    QFile file(markerPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(64 * 1024));
}
