#include "manifestwriter.h"

#include "manifestfile.h"
#include "profilelog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

ManifestWriter::ManifestWriter(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ManifestWriter::onTimer);
}

ManifestWriter::~ManifestWriter()
{
    flush();
}

bool ManifestWriter::write(const QString &path, const QJsonDocument &document)
{
    QMutexLocker locker(&m_mutex);
    FileState &state = m_files[path];
    const bool onOwnThread = QThread::currentThread() == thread();
    if (!onOwnThread || !state.lastWrite.isValid() || state.lastWrite.elapsed() >= coalesceMs) {
        state.pending.reset();
        return writeNow(path, state, document);
    }
    state.pending = document;
    if (!m_timer.isActive())
        m_timer.start(int(qMax<qint64>(1, coalesceMs - state.lastWrite.elapsed())));
    return true;
}

bool ManifestWriter::flush(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    const auto flushOne = [this](QHash<QString, FileState>::iterator it) {
        if (!it->pending)
            return true;
        const QJsonDocument document = *it->pending;
        it->pending.reset();
        return writeNow(it.key(), *it, document);
    };
    if (!path.isEmpty()) {
        const auto it = m_files.find(path);
        return it == m_files.end() || flushOne(it);
    }
    bool ok = true;
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        ok = flushOne(it) && ok;
    return ok;
}

bool ManifestWriter::removeFolder(const QString &folder, const std::function<bool()> &remove)
{
    QMutexLocker locker(&m_mutex);
    const QString prefix = QDir::cleanPath(QDir::fromNativeSeparators(folder)) + QLatin1Char('/');
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (QDir::cleanPath(QDir::fromNativeSeparators(it.key())).startsWith(prefix))
            it->pending.reset();
    }
    return remove();
}

bool ManifestWriter::writeNow(const QString &path, FileState &state, const QJsonDocument &document)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Indented);
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    const QFileInfo file(path);
    // The file is still what this writer made of the same content: nothing to do.
    if (hash == state.hash && file.exists() && file.size() == state.size && file.lastModified() == state.modified)
        return true;
    // A profile folder removed meanwhile is not brought back by a late write.
    if (!file.absoluteDir().exists()) {
        qCWarning(lcProfile) << "ManifestWriter: folder gone, not written:" << path;
        return false;
    }
    state.lastWrite.start();
    if (!ManifestFile::writeBytes(path, bytes)) {
        state.hash.clear();
        return false;
    }
    const QFileInfo written(path);
    state.hash = hash;
    state.size = written.size();
    state.modified = written.lastModified();
    return true;
}

void ManifestWriter::onTimer()
{
    QMutexLocker locker(&m_mutex);
    int nextMs = -1;
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (!it->pending)
            continue;
        const qint64 waited = it->lastWrite.isValid() ? it->lastWrite.elapsed() : coalesceMs;
        if (waited < coalesceMs) {
            const int remaining = int(coalesceMs - waited);
            nextMs = nextMs < 0 ? remaining : qMin(nextMs, remaining);
            continue;
        }
        const QJsonDocument document = *it->pending;
        it->pending.reset();
        writeNow(it.key(), *it, document);
    }
    if (nextMs >= 0)
        m_timer.start(qMax(1, nextMs));
}
