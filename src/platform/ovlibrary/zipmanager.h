#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QThread;

// The archive tool: packs a folder's content into a zip file or unpacks a zip file into a folder,
// one operation per object, on a worker thread. Every report, an immediate failure too, arrives
// queued on the object's thread; an operation ends with exactly one final signal. Destroying the
// object stops the work, waits for the worker and leaves nothing of an unreported operation.
class ZipManager : public QObject
{
    Q_OBJECT
public:
    enum ZipLibraryType { Package = 0, UnPackage = 1 };

    explicit ZipManager(ZipLibraryType type, QObject *parent = nullptr);
    ~ZipManager() override;

    // Accepted for the callers' sake; libarchive is linked into the program.
    void set7zipLibraryFilePath(const QString &path);
    // Extracts the archive into the target folder (created when missing; what it holds stays).
    // Names without a charset mark are read in nameEncoding; text and flag are not used.
    void unPackage(const QString &archive, const QString &targetFolder, const QByteArray &nameEncoding,
                   const QString &text, bool flag);
    // Writes a zip of the source folder's content at the archive path, replacing a file there;
    // flag, text and number are not used.
    void package(const QString &archive, const QString &sourceFolder, bool flag, const QString &text, int number);
    // File name patterns (wildcards) that package leaves out of the archive.
    void setLeftOut(const QStringList &namePatterns);

signals:
    void unPackageProgress(const QString &archive, const QString &entries);
    void unPackageError(const QString &archive, const QString &targetFolder, const QString &reason);
    // folder + "/" + name holds the content: the target itself, or the archive's one top folder.
    void unPackageFinish(const QString &folder, const QString &name);
    void packageProgress(const QString &archive, const QString &sourceFolder);
    void packageInfo(const QString &text);
    void packageError(const QString &reason);
    void packageFinish(const QString &archive);

private:
    // Runs work on the worker; deliver runs on this object's thread once it has ended.
    bool start(const std::function<void()> &work);
    void failLater(const std::function<void()> &report);
    void deliverUnpacked();
    void deliverPacked();
    void removeStaging();

    ZipLibraryType m_type;
    QThread *m_worker = nullptr;
    std::atomic<bool> m_cancel{false};
    QString m_archive;
    QString m_folder;
    QString m_staging;
    QString m_error;
    QStringList m_leftOut;
};
