#pragma once

#include <QObject>
#include <QString>

class ZipManager;

// Installs one downloaded archive: unpacked by the archive tool into a private folder inside the
// kind's folder, accepted only when it holds exactly one top folder of the expected name, then moved
// in under its installed name in place of an earlier copy. Reports once, then deletes itself.
class StagedInstall : public QObject
{
    Q_OBJECT
public:
    // archive: the downloaded file; folder: the kind's folder; topName: the one top folder the
    // archive must hold; installName: its name in folder.
    StagedInstall(const QString &archive, const QString &folder, const QString &topName, const QString &installName,
                  QObject *parent);
    ~StagedInstall() override;

    // Starts unpacking; false, with nothing reported, when no private folder could be made.
    bool start();

signals:
    // Just before an earlier copy at path is moved away (a running plugin stops here).
    void aboutToReplace(const QString &path);
    // path: the installed folder; replaced: an earlier copy was there.
    void installed(const QString &path, bool replaced);
    void failed(const QString &reason);

private:
    void onUnpacked();
    void fail(const QString &reason);

    QString m_archive;
    QString m_folder;
    QString m_topName;
    QString m_installName;
    QString m_staging;
    ZipManager *m_unpacker = nullptr;
    bool m_reported = false;
};
