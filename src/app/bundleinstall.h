#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// A content bundle's installation: unpacks it, checks that the archives it holds fit, together with
// the bundle's own files, in one unpacked-size budget, and only then hands each archive on in order
// (icons, profiles, plugins). Otherwise nothing is installed and refused says why. With a part
// installer the archives are installed one after another, each once the one before has ended, and
// the bundle reports only when the last has: finished when every part was installed, incomplete
// naming each that failed or was declined. The object deletes itself once it has reported.
class BundleInstall : public QObject
{
    Q_OBJECT
public:
    // Installs one archive and calls its second argument once, with why it was not installed or empty.
    using PartInstaller = std::function<void(const QString &file, const std::function<void(const QString &)> &ended)>;

    BundleInstall(const QString &archive, QObject *parent);
    ~BundleInstall() override;

    void setPartInstaller(const PartInstaller &installer);
    void start();

signals:
    // One archive of the bundle to install, without a part installer; it is still there while the
    // signal is handled.
    void open(const QString &file);
    // Every archive was handed on, or installed with a part installer.
    void finished();
    // Some parts were not installed; failures names each with why ("x.ovplugin: declined").
    void incomplete(const QString &archive, const QString &failures);
    void refused(const QString &archive, const QString &reason);

private:
    void unpacked(const QString &contentFolder, const QString &target);
    void measured();
    void installNext();
    void refuse(const QString &reason);
    void removeWorkFolder();

    QString m_archive;
    QString m_workFolder;
    QStringList m_files;
    PartInstaller m_installPart;
    qsizetype m_next = 0;
    QStringList m_failures;
    QFutureWatcher<QString> m_measuring;
    std::atomic<bool> m_cancel{false};
};
