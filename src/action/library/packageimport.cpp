#include "packageimport.h"

#include "actionlibrarylog.h"
#include "archiveunpacker.h"
#include "filereplace.h"
#include "utilities.h"
#include "zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const char unpackFolder[] = "/unpacked";
// More than any manifest holds.
constexpr qint64 manifestLimit = 1 << 20;
}

PackageImport::PackageImport(Kind kind, const QString &packagePath, const QString &destinationFolder, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_packagePath(packagePath)
    , m_destination(destinationFolder)
{
}

PackageImport::~PackageImport()
{
    delete m_unpacker;
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

bool PackageImport::start()
{
    if (!QDir().mkpath(m_destination))
        return false;
    // A private folder of this import, beside the installed copies so that the swap is a rename.
    QTemporaryDir staging(m_destination + QStringLiteral("/.import-XXXXXX"));
    if (!staging.isValid())
        return false;
    staging.setAutoRemove(false);
    m_staging = staging.path();
    const QFileInfo source(m_packagePath);
    if (source.isDir()) {
        // A plugin folder as it stands, its links refused before anything is copied.
        if (holdsLinks(source.absoluteFilePath()))
            return false;
        if (!Utilities::copyDirectoryFiles(source.absoluteFilePath(),
                                           m_staging + QLatin1String(unpackFolder) + '/' + source.fileName(), true))
            return false;
        QTimer::singleShot(0, this, &PackageImport::onFinished);
        return true;
    }
    // Read where it lies, on the unpacker's worker: a copy first would hold the window.
    m_unpacker = new ZipManager(ZipManager::UnPackage, this);
    connect(m_unpacker, &ZipManager::unPackageError, this,
            [this](const QString &, const QString &, const QString &reason) { emit failed(reason); });
    connect(m_unpacker, &ZipManager::unPackageFinish, this, &PackageImport::onFinished);
    m_unpacker->unPackage(source.absoluteFilePath(), m_staging + QLatin1String(unpackFolder), "utf-8", QString(), true);
    return true;
}

PackageImport::Description PackageImport::describe(Kind kind, const QString &path, const QString &fileName)
{
    // The names at the top level, the folders among them, and the manifest files of the folders at
    // the top (of the top level itself for a theme), as onFinished finds them once unpacked.
    QSet<QString> topLevel;
    QSet<QString> topFolders;
    const auto takes = [&](const QString &entry) {
        const bool folder = entry.endsWith('/');
        const QStringList parts = entry.split('/', Qt::SkipEmptyParts);
        topLevel.insert(parts.value(0));
        if (parts.size() > 1 || folder)
            topFolders.insert(parts.value(0));
        const QString file = parts.value(parts.size() - 1);
        const bool manifest =
            !folder && (file == QLatin1String("manifest.json") || file == QLatin1String("manifest.loadingPackage"));
        return manifest && (parts.size() == 2 || (kind == Kind::Theme && parts.size() == 1));
    };
    QHash<QString, QByteArray> taken;
    const std::atomic<bool> never{false};
    Description description;
    description.error = ArchiveUnpacker::readEntries(path, "utf-8", takes, manifestLimit, &taken, never);
    if (!description.error.isEmpty())
        return description;
    QString prefix;
    if (kind == Kind::Plugin) {
        QStringList plugins;
        for (const QString &folder : std::as_const(topFolders)) {
            if (folder.endsWith(QLatin1String(".ovPlugin"), Qt::CaseInsensitive))
                plugins.append(folder);
        }
        if (plugins.size() != 1) {
            description.error = QStringLiteral("the package holds %1 plugin folders").arg(plugins.size());
            return description;
        }
        description.name = plugins.first();
        prefix = description.name + '/';
    } else if (topLevel.size() == 1 && topFolders.size() == 1) {
        description.name = *topFolders.cbegin();
        prefix = description.name + '/';
    } else {
        description.name = QFileInfo(fileName).completeBaseName();
    }
    const auto enciphered = taken.constFind(prefix + QLatin1String("manifest.loadingPackage"));
    if (enciphered != taken.cend())
        description.enciphered = enciphered.value();
    description.plain = taken.value(prefix + QLatin1String("manifest.json"));
    return description;
}

bool PackageImport::swapFolders(const QString &installed, const QString &incoming, const QString &aside)
{
    const bool hadCopy = QFileInfo::exists(installed);
    // In one step where the file system can: a run killed meanwhile never leaves the installed copy
    // gone, with the old one in a staging folder the next start removes.
    if (hadCopy && FileReplace::exchange(incoming, installed)) {
        QDir().rename(incoming, aside);
        return true;
    }
    if (hadCopy && !QDir().rename(installed, aside))
        return false;
    if (QDir().rename(incoming, installed))
        return true;
    if (hadCopy)
        QDir().rename(aside, installed);
    return false;
}

bool PackageImport::holdsLinks(const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink() || !entry.canonicalFilePath().startsWith(root + '/'))
            return true;
    }
    return false;
}

void PackageImport::onFinished()
{
    const QString unpackedFolder = m_staging + QLatin1String(unpackFolder);
    Content content;
    if (m_kind == Kind::Plugin) {
        const QFileInfoList plugins = QDir(unpackedFolder).entryInfoList({QStringLiteral("*.ovPlugin")}, QDir::Dirs);
        if (plugins.size() != 1) {
            qCWarning(lcActionLibrary) << "unexpected number of plugin folders:" << plugins.size();
            emit failed(QStringLiteral("the package holds %1 plugin folders").arg(plugins.size()));
            return;
        }
        content.folder = plugins.first().absoluteFilePath();
        content.name = plugins.first().fileName();
    } else {
        // The theme's files, or the one folder that holds them; its name becomes the theme's folder.
        const QStringList entries = QDir(unpackedFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const bool oneFolder = entries.size() == 1 && QFileInfo(unpackedFolder + '/' + entries.first()).isDir();
        content.folder = oneFolder ? unpackedFolder + '/' + entries.first() : unpackedFolder;
        content.name = oneFolder ? entries.first() : QFileInfo(m_packagePath).completeBaseName();
    }
    if (content.name.isEmpty() || content.name.contains('/') || content.name.contains('\\')
        || content.name == QLatin1String(".") || content.name == QLatin1String("..") || holdsLinks(content.folder)) {
        qCWarning(lcActionLibrary) << "Package refused, a name or link would leave its folder:" << m_packagePath;
        emit failed(QStringLiteral("unsafe package content"));
        return;
    }
    content.manifest = Utilities::getManifestJsonData(content.folder);
    // The file was read once for the question and once more here: it may have changed between.
    if (m_agreed && (m_agreed->name != content.name || m_agreed->manifest != content.manifest)) {
        qCWarning(lcActionLibrary) << "Package refused, it is not the one the user agreed to:" << m_packagePath
                                   << content.name;
        emit failed(QStringLiteral("it changed after the question"));
        return;
    }
    emit unpacked(content);
}
