#include "manifestwriter.h"

#include "manifestfile.h"
#include "profilelog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>

ManifestWriter::ManifestWriter(QObject *parent)
    : QObject(parent)
    , m_committer(QThread::create([this] { placeAll(); }))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ManifestWriter::onTimer);
    m_committer->setObjectName(QStringLiteral("Manifest writes"));
    m_committer->start();
}

ManifestWriter::~ManifestWriter()
{
    if (!flush())
        qCCritical(lcProfile) << "ManifestWriter: the last changes of some profile files could not be saved";
    {
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    m_committer->wait();
}

namespace {
// One file, however its path is spelt.
QString fileKey(const QString &path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }
}

bool ManifestWriter::write(const QString &given, const QJsonDocument &document)
{
    const QString path = fileKey(given);
    bool written = true;
    {
        QMutexLocker locker(&m_mutex);
        FileState &state = m_files[path];
        // This write replaces what a failed one kept.
        state.held = false;
        if (QThread::currentThread() != thread()) {
            state.pending.reset();
            written = writeNow(path, state, document) && waitPlaced(path);
        } else if (!state.lastWrite.isValid() || state.lastWrite.elapsed() >= coalesceMs) {
            state.pending.reset();
            written = writeNow(path, state, document);
        } else {
            state.pending = document;
            if (!m_timer.isActive())
                m_timer.start(int(qMax<qint64>(1, coalesceMs - state.lastWrite.elapsed())));
        }
    }
    tellFailures();
    return written;
}

bool ManifestWriter::flush(const QString &given)
{
    const QString path = given.isEmpty() ? QString() : fileKey(given);
    bool ok = true;
    {
        QMutexLocker locker(&m_mutex);
        const auto flushOne = [this, &ok](const QString &key, FileState &state) {
            if (!state.pending)
                return;
            const QJsonDocument document = *state.pending;
            state.pending.reset();
            state.held = false;
            ok = writeNow(key, state, document) && ok;
        };
        if (!path.isEmpty()) {
            const auto it = m_files.find(path);
            if (it == m_files.end())
                return true;
            flushOne(path, *it);
        } else {
            for (auto it = m_files.begin(); it != m_files.end(); ++it)
                flushOne(it.key(), *it);
        }
        ok = waitPlaced(path) && ok;
    }
    tellFailures();
    return ok;
}

bool ManifestWriter::waitPlaced(const QString &path)
{
    const auto placing = [this, &path] {
        if (!path.isEmpty())
            return m_files.value(path).placing > 0;
        return std::any_of(m_files.cbegin(), m_files.cend(), [](const FileState &state) { return state.placing > 0; });
    };
    while (placing())
        m_changed.wait(&m_mutex);
    // Asked as often as anyone waits, until the file holds its last write.
    if (!path.isEmpty())
        return !m_files.value(path).failing;
    return std::none_of(m_files.cbegin(), m_files.cend(), [](const FileState &state) { return state.failing; });
}

void ManifestWriter::keepFailed(const QString &path, FileState &state, const QJsonDocument &document)
{
    if (!state.pending) {
        state.pending = document;
        state.held = true;
    }
    if (!state.failing)
        m_newlyFailing.append(path);
    state.failing = true;
}

void ManifestWriter::tellFailures()
{
    QStringList failed;
    {
        QMutexLocker locker(&m_mutex);
        failed.swap(m_newlyFailing);
    }
    for (const QString &path : std::as_const(failed))
        emit writeFailed(path);
}

bool ManifestWriter::removeFolder(const QString &folder, const std::function<bool()> &remove)
{
    QMutexLocker locker(&m_mutex);
    const QString prefix = fileKey(folder) + QLatin1Char('/');
    const auto under = [&prefix](const QString &path) { return path.startsWith(prefix); };
    // What the folder's files still had to write goes with it.
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (under(it.key())) {
            it->pending.reset();
            it->held = false;
            it->failing = false;
        }
    }
    for (Placing &placing : m_queue)
        placing.cancelled = placing.cancelled || under(placing.path);
    if (!m_current.isEmpty() && under(m_current))
        m_currentCancelled = true;
    // A write going into place there now ends first; none starts while the folder goes.
    QMutexLocker placeLocker(&m_placeLock);
    return remove();
}

bool ManifestWriter::writeNow(const QString &path, FileState &state, const QJsonDocument &document)
{
    const QByteArray bytes = document.toJson(QJsonDocument::Indented);
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    const QFileInfo file(path);
    // The file is still what this writer made of the same content: nothing to do.
    if (hash == state.hash && state.placing == 0 && file.exists() && file.size() == state.size
        && file.lastModified() == state.modified)
        return true;
    // A profile folder removed meanwhile is not brought back by a late write.
    if (!file.absoluteDir().exists()) {
        qCWarning(lcProfile) << "ManifestWriter: folder gone, not written:" << path;
        state.failing = false;
        return false;
    }
    state.lastWrite.start();
    std::unique_ptr<QSaveFile> prepared = ManifestFile::prepareBytes(path, bytes);
    if (!prepared) {
        state.hash.clear();
        // A new file's caller hears of it and undoes what it made; an older file's changes wait.
        if (file.exists())
            keepFailed(path, state, document);
        return false;
    }
    // A new file is there when the write returns, as its folder's copies and checks expect; one that
    // replaces an older file goes into place on the committer's thread.
    if (!file.exists() && state.placing == 0) {
        const bool placed = ManifestFile::commit(*prepared);
        const QFileInfo written(path);
        state.hash = placed ? hash : QByteArray();
        state.size = written.size();
        state.modified = written.lastModified();
        state.failing = !placed && state.failing;
        return placed;
    }
    prepared->moveToThread(m_committer.get());
    state.hash = hash;
    ++state.placing;
    m_queue.append({path, hash, document, prepared.release()});
    m_changed.wakeAll();
    return true;
}

void ManifestWriter::placeAll()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (m_queue.isEmpty() && !m_stopping)
            m_changed.wait(&m_mutex);
        if (m_queue.isEmpty())
            return;
        const Placing placing = m_queue.takeFirst();
        m_current = placing.path;
        m_currentCancelled = placing.cancelled;
        locker.unlock();
        bool placed = true;
        qint64 size = -1;
        QDateTime modified;
        {
            QMutexLocker placeLocker(&m_placeLock);
            // A write into a folder that went meanwhile is dropped with its save file.
            if (!m_currentCancelled) {
                placed = ManifestFile::commit(*placing.file);
                const QFileInfo written(placing.path);
                size = written.size();
                modified = written.lastModified();
            }
        }
        delete placing.file;
        locker.relock();
        m_current.clear();
        FileState &state = m_files[placing.path];
        --state.placing;
        if (!placed && !QFileInfo(placing.path).absoluteDir().exists()) {
            // A folder removed meanwhile takes its writes with it.
            qCWarning(lcProfile) << "ManifestWriter: folder gone, not written:" << placing.path;
            state.hash.clear();
            state.failing = false;
        } else if (state.hash == placing.hash) {
            // The file's latest write (an earlier one that failed is replaced by the one on its way).
            if (!placed) {
                keepFailed(placing.path, state, placing.document);
                state.hash.clear();
            } else {
                if (size >= 0) {
                    state.size = size;
                    state.modified = modified;
                }
                state.failing = false;
            }
        }
        m_changed.wakeAll();
        if (!m_newlyFailing.isEmpty()) {
            locker.unlock();
            tellFailures();
            locker.relock();
        }
    }
}

void ManifestWriter::onTimer()
{
    QMutexLocker locker(&m_mutex);
    int nextMs = -1;
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (!it->pending || it->held)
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
    locker.unlock();
    tellFailures();
}
