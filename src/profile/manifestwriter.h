#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// Writes the profile store's plain manifests: a write whose bytes equal what this writer last put
// in the unchanged file is skipped, and a burst of writes of one file becomes one write. The first
// write after a quiet spell goes out at once; later ones within the spell wait for a short timer
// and only the latest document is written.
class ManifestWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int coalesceMs = 250;

    explicit ManifestWriter(QObject *parent = nullptr);
    // Writes whatever is still pending.
    ~ManifestWriter() override;

    // False only when a write made now fails (logged); a write left for the timer counts as done
    // and its failure is logged when it happens. Off the writer's thread every write is made now.
    bool write(const QString &path, const QJsonDocument &document);
    // Writes what is pending for the file, or for every file when path is empty, before someone
    // reads it. False when a write fails.
    bool flush(const QString &path = QString());
    // Drops what is pending for files under the folder and runs remove while every write waits, so
    // no write brings a file back into the folder as it goes. remove's answer.
    bool removeFolder(const QString &folder, const std::function<bool()> &remove);

private:
    struct FileState
    {
        QByteArray hash; // of the bytes last written
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer lastWrite;
        std::optional<QJsonDocument> pending;
    };

    bool writeNow(const QString &path, FileState &state, const QJsonDocument &document);
    void onTimer();

    QMutex m_mutex;
    QHash<QString, FileState> m_files;
    QTimer m_timer;
};
