#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Exports profile folders to archives and reports once every archive is complete or has failed.
class ProfileExportBatch : public QObject
{
    Q_OBJECT
public:
    explicit ProfileExportBatch(QObject *parent = nullptr);

    // Starts one export; one that cannot start counts as failed.
    void add(const QString &profileFolder, const QString &archivePath);
    // No more exports: finished follows once the started ones are done (at once when none runs).
    void close();

signals:
    void finished(int failed);

private:
    void onExportFinished(const QString &targetPath, bool succeeded);
    void finishWhenDone();

    QSet<QString> m_running;
    int m_failed = 0;
    bool m_closed = false;
};
