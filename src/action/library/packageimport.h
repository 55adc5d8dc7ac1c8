#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class ZipManager;

// One plugin or theme package import: the package unpacked (a plugin folder copied) into a fresh
// private folder beside the installed ones, checked (one plugin folder, no links, names that stay
// inside), then handed on to be swapped in. Frees its folder and unpacker on every end and logs each
// failure.
class PackageImport : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Plugin, Theme };

    // destinationFolder: the user plugins folder or the themes folder.
    PackageImport(Kind kind, const QString &packagePath, const QString &destinationFolder, QObject *parent);
    ~PackageImport() override;

    // Starts unpacking, or copying a plugin folder; false when the package cannot be staged.
    bool start();
    // Puts the new copy in place of the installed one, which moves aside (or stays at incoming's
    // place when it cannot move there); the old copy is back in place on failure.
    static bool swapFolders(const QString &installed, const QString &incoming, const QString &aside);
    QString packagePath() const { return m_packagePath; }
    // The file named to the user: the package unless it was copied in from another.
    QString shownPath() const { return m_shownPath.isEmpty() ? m_packagePath : m_shownPath; }
    void setShownPath(const QString &path) { m_shownPath = path; }
    QString stagingFolder() const { return m_staging; }

    // The folder of the one plugin or theme in a package, its name and manifest.
    struct Content
    {
        QString folder;
        QString name;
        QJsonObject manifest;
    };

signals:
    // The package holds exactly one acceptable plugin or theme folder.
    void unpacked(const PackageImport::Content &content);
    void failed(const QString &reason);

private:
    void onFinished();
    // Whether any entry under the folder is a link or leaves it.
    static bool holdsLinks(const QString &folder);

    Kind m_kind;
    QString m_packagePath;
    QString m_shownPath;
    QString m_destination;
    QString m_staging;
    QPointer<ZipManager> m_unpacker;
};
