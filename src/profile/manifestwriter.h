#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QSaveFile;

// Writes the profile store's plain manifests: a write whose bytes equal what this writer last put
// in the unchanged file is skipped, and a burst of writes of one file becomes one write. The first
// write after a quiet spell goes out at once; later ones within the spell wait for a short timer
// and only the latest document is written. A write that replaces a file is made in two halves: the
// bytes go into a save file beside the manifest on the caller's thread, where opening and writing it
// can fail; the sync to the disk and the rename into place follow on the writer's own thread, in the
// order the writes were made, so no caller waits for the disk. Until then the file holds what it
// held: readers flush first. A new file is in place when its write returns.
// A write that replaces a file and fails, whether its caller heard of it or not, is told by
// writeFailed, once until the file is written again; its document is kept and written again with the
// file's next write or flush, quitting included.
class ManifestWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int coalesceMs = 250;

    explicit ManifestWriter(QObject *parent = nullptr);
    // Writes whatever is still pending and waits for every write to be in place.
    ~ManifestWriter() override;

    // False when a write made now fails (logged); a write left for the timer, and one still going into
    // place, count as done here, and a failure of theirs is told by writeFailed. Off the writer's
    // thread every write is made now and waited for.
    bool write(const QString &path, const QJsonDocument &document);
    // Writes what is pending for the file, or for every file when path is empty (a failed write's
    // document too), and waits until it is in place, before someone reads it. False when the file, or
    // one of them, does not hold its last write.
    bool flush(const QString &path = QString());
    // Drops what is pending for files under the folder, waits for the write in place there if one is
    // under way, and runs remove while every write waits, so no write brings a file back into the
    // folder as it goes. remove's answer.
    bool removeFolder(const QString &folder, const std::function<bool()> &remove);

signals:
    // Writes of the file that replace what it held have begun to fail: the file keeps its older
    // content. Emitted from the thread that found it, with no lock of the writer held.
    void writeFailed(const QString &path);

private:
    struct FileState
    {
        QByteArray hash; // of the bytes last written
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer lastWrite;
        std::optional<QJsonDocument> pending;
        bool held = false;    // pending is a failed write: written again by the next write or flush, not the timer
        int placing = 0;      // writes of the file on their way into place
        bool failing = false; // the file does not hold its last write; told once until one goes in
    };
    struct Placing
    {
        QString path;
        QByteArray hash;
        QJsonDocument document; // kept when placing it fails
        QSaveFile *file; // the committer's own, deleted there
        bool cancelled = false;
    };

    bool writeNow(const QString &path, FileState &state, const QJsonDocument &document);
    // Keeps the document of a failed write of an existing file for the next try and notes the file
    // for writeFailed when it was not failing yet. With the mutex held.
    void keepFailed(const QString &path, FileState &state, const QJsonDocument &document);
    // Emits writeFailed for the files noted since; without the mutex.
    void tellFailures();
    // Waits, with the mutex held, until no write of the file (of any file when path is empty) is on
    // its way; whether they all hold their last write.
    bool waitPlaced(const QString &path);
    void onTimer();
    // The committer's loop: each prepared file synced and renamed, in order.
    void placeAll();

    QMutex m_mutex;
    QWaitCondition m_changed; // a write placed, or one queued
    QHash<QString, FileState> m_files;
    QList<Placing> m_queue;
    QStringList m_newlyFailing; // files for writeFailed
    QString m_current; // the file going into place now
    std::atomic_bool m_currentCancelled{false};
    bool m_stopping = false;
    // Held while a file goes into place: a folder is removed only between two of them.
    QMutex m_placeLock;
    QTimer m_timer;
    std::unique_ptr<QThread> m_committer;
};
