#include "bundleparts.h"

#include "activationmessage.h"
#include "applog.h"
#include "iconpackentries.h"
#include "ovactiontreewidget.h"
#include "ovprofilemanager.h"
#include "packageimport.h"
#include "privateunpack.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {
// One end report per part, whichever signal comes first; the watch goes with it.
class PartWatch : public QObject
{
public:
    PartWatch(const BundleParts::Ended &ended, QObject *parent)
        : QObject(parent)
        , m_ended(ended)
    {
    }
    void end(const QString &failure) { end(m_name, failure); }
    void end(const QString &name, const QString &failure)
    {
        if (m_done)
            return;
        m_done = true;
        m_ended(name, failure);
        deleteLater();
    }
    void setName(const QString &name) { m_name = name; }
    bool done() const { return m_done; }

private:
    BundleParts::Ended m_ended;
    QString m_name;
    bool m_done = false;
};

// Moves the icon packs of from that the icon library can show into to; a pack of the same name is
// set aside and removed only once the new one has its place. Anything else the archive holds stays
// out. Why nothing could be installed, or empty with the packs' titles in titles.
QString movePacks(const QString &from, const QString &to, QStringList *titles)
{
    QStringList packs;
    for (const QString &entry : QDir(from).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (IconPackEntries::isIconPackFolderName(entry) && IconPackEntries::isShowable(from + "/" + entry))
            packs.append(entry);
        else
            qCWarning(lcApp).noquote() << "Not an icon pack the icon library can show, left out:" << entry;
    }
    if (packs.isEmpty())
        return QStringLiteral("it holds no <name>.ovIconPack folder of pictures the icon library can show");
    if (!QDir().mkpath(to))
        return QStringLiteral("the icons folder cannot be made");
    for (const QString &pack : std::as_const(packs)) {
        const QString target = to + "/" + pack;
        const QString aside = target + ".old-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        titles->append(IconPackEntries::title(from + "/" + pack, pack));
        if (!PackageImport::swapFolders(target, from + "/" + pack, aside))
            return QStringLiteral("%1 cannot be moved into the icons folder").arg(pack);
        Utilities::deleteFileOrFolder(aside);
    }
    return {};
}
}

BundleParts::BundleParts(OVActionTreeWidget *library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
}

void BundleParts::install(const QString &file, const QString &shownPath, const Ended &ended)
{
    using Kind = ActivationMessage::FileKind;
    qCInfo(lcApp).noquote() << "Bundle item:" << file;
    switch (ActivationMessage::fileKindOf(file)) {
    case Kind::ProfileArchive:
        return installScene(file, ended);
    case Kind::PluginPackage:
    case Kind::ThemePackage:
        return installPackage(file, shownPath, ended);
    case Kind::IconPack:
    case Kind::OtherLineIconPack:
        return installIconPack(file, ended);
    default:
        return ended(QString(), QStringLiteral("not a kind of content a bundle holds"));
    }
}

void BundleParts::installScene(const QString &file, const Ended &ended)
{
    OVProfileManager *store = OVProfileManager::instance();
    auto *watch = new PartWatch(ended, this);
    connect(store, &OVProfileManager::sigProfileArchiveImported, watch,
            [watch, file](const QString &archive, const ProfileInformation &information) {
                if (archive == file)
                    watch->end(information.Name, QString());
            });
    connect(store, &OVProfileManager::sigImportProfileFailed, watch, [watch, file](const QString &archive) {
        if (archive == file)
            watch->end(QStringLiteral("could not be imported"));
    });
    // Listed, not made current; the bundle tells the user once for all its parts.
    if (!store->importProfile(file, OVProfileManager::ArchiveOrigin::FromBundle))
        watch->end(QStringLiteral("is not a scene archive"));
}

void BundleParts::installPackage(const QString &file, const QString &shownPath, const Ended &ended)
{
    if (!m_library)
        return ended(QString(), QStringLiteral("the action library is not there"));
    auto *watch = new PartWatch(ended, this);
    connect(m_library, &OVActionTreeWidget::sigPackageRead, watch,
            [watch, file](const QString &package, const QString &name) {
                if (package == file)
                    watch->setName(name);
            });
    connect(m_library, &OVActionTreeWidget::sigPackageImportEnded, watch,
            [watch, file](const QString &package, const QString &failure) {
                if (package == file)
                    watch->end(failure);
            });
    if (!m_library->importOpenedPackage(file, shownPath) && !watch->done())
        watch->end(QStringLiteral("is not a package this program takes"));
}

void BundleParts::installIconPack(const QString &file, const Ended &ended)
{
    const QString icons = Utilities::getOrvaneIconsPath();
    auto *watch = new PartWatch(ended, this);
    // Unpacked beside the icons folder so that the packs move in without a copy.
    const bool started = PrivateUnpack::start(
        file, QFileInfo(icons).absolutePath(), watch,
        [watch, icons](const QString &, const QString &target) {
            QStringList titles;
            const QString failure = movePacks(target, icons, &titles);
            watch->end(titles.join(QStringLiteral(", ")), failure);
        },
        false, [watch](const QString &reason) { watch->end(reason); });
    if (!started)
        watch->end(QStringLiteral("cannot be unpacked"));
}
