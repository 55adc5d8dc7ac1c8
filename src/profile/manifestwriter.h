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
class ManifestWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int coalesceMs = 250;

    explicit ManifestWriter(QObject *parent = nullptr);
    // Writes whatever is still pending and waits for every write to be in place.
    ~ManifestWriter() override;

    // False only when a write made now fails to open or write its save file (logged); a write left
    // for the timer counts as done and its failure is logged when it happens, as is a failure to put
    // a write in place, whose document is written again at the next flush. Off the writer's thread
    // every write is made now and waited for.
    bool write(const QString &path, const QJsonDocument &document);
    // Writes what is pending for the file, or for every file when path is empty, and waits until it
    // is in place, before someone reads it. False when one of those writes failed.
    bool flush(const QString &path = QString());
    // Drops what is pending for files under the folder, waits for the write in place there if one is
    // under way, and runs remove while every write waits, so no write brings a file back into the
    // folder as it goes. remove's answer.
    bool removeFolder(const QString &folder, const std::function<bool()> &remove);

private:
    struct FileState
    {
        QByteArray hash; // of the bytes last written
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer lastWrite;
        std::optional<QJsonDocument> pending;
        int placing = 0;     // writes of the file on their way into place
        bool failed = false; // the last of them failed
    };
    struct Placing
    {
        QString path;
        QByteArray hash;
        QJsonDocument document; // written again at the next flush when placing it fails
        QSaveFile *file; // the committer's own, deleted there
        bool cancelled = false;
    };

    bool writeNow(const QString &path, FileState &state, const QJsonDocument &document);
    // Waits, with the mutex held, until no write of the file (of any file when path is empty) is on
    // its way; whether those that were went into place.
    bool waitPlaced(const QString &path);
    void onTimer();
    // The committer's loop: each prepared file synced and renamed, in order.
    void placeAll();

    QMutex m_mutex;
    QWaitCondition m_changed; // a write placed, or one queued
    QHash<QString, FileState> m_files;
    QList<Placing> m_queue;
    QString m_current; // the file going into place now
    std::atomic_bool m_currentCancelled{false};
    bool m_stopping = false;
    // Held while a file goes into place: a folder is removed only between two of them.
    QMutex m_placeLock;
    QTimer m_timer;
    std::unique_ptr<QThread> m_committer;
};
