#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

// A content bundle's installation: unpacks it, checks that the archives it holds fit, together with
// the bundle's own files, in one unpacked-size budget, and only then hands each archive on in order
// (icons, profiles, plugins). Otherwise nothing is installed and refused says why. The object
// deletes itself once it has reported.
class BundleInstall : public QObject
{
    Q_OBJECT
public:
    BundleInstall(const QString &archive, QObject *parent);
    ~BundleInstall() override;

    void start();

signals:
    // One archive of the bundle to install; it is still there while the signal is handled.
    void open(const QString &file);
    // Every archive was handed on.
    void finished();
    void refused(const QString &archive, const QString &reason);

private:
    void unpacked(const QString &contentFolder, const QString &target);
    void measured();
    void refuse(const QString &reason);
    void removeWorkFolder();

    QString m_archive;
    QString m_workFolder;
    QStringList m_files;
    QFutureWatcher<QString> m_measuring;
    std::atomic<bool> m_cancel{false};
};
