#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class ZipManager;

// One plugin or theme package import: the package unpacked on a worker (a plugin folder copied)
// into a fresh private folder beside the installed ones, checked (one plugin folder, no links, names
// that stay inside; what the user agreed to, when asked before), then handed on to be swapped in.
// Frees its folder and unpacker on every end and logs each failure.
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
    // What a package says it holds, read before anything of it is written: its plugin's or theme's
    // folder name and the bytes of that folder's manifest files; error says why it cannot be read.
    struct Description
    {
        QString name;
        std::optional<QByteArray> enciphered; // "manifest.loadingPackage"
        QByteArray plain;                     // "manifest.json"
        QString error;
    };
    // Reads the description from the archive at path (any thread); fileName is the package's own
    // name, which a theme of loose files takes as its folder name.
    static Description describe(Kind kind, const QString &path, const QString &fileName);
    // The content unpacked must be the one the user agreed to.
    void setAgreed(const Content &content) { m_agreed = content; }
    const std::optional<Content> &agreed() const { return m_agreed; }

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
    std::optional<Content> m_agreed;
};
