#include "bundleparts.h"

#include "activationmessage.h"
#include "applog.h"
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
    void end(const QString &failure)
    {
        if (m_done)
            return;
        m_done = true;
        m_ended(failure);
        deleteLater();
    }
    bool done() const { return m_done; }

private:
    BundleParts::Ended m_ended;
    bool m_done = false;
};

// Moves every entry of from into to; an entry of the same name is set aside and removed only once
// the new one has its place. Why an entry could not move, or empty.
QString moveEntries(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return QStringLiteral("the icons folder cannot be made");
    for (const QString &entry : QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry;
        const QString aside = target + ".old-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!PackageImport::swapFolders(target, from + "/" + entry, aside))
            return QStringLiteral("%1 cannot be moved into the icons folder").arg(entry);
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

void BundleParts::install(const QString &file, const Ended &ended)
{
    using Kind = ActivationMessage::FileKind;
    qCInfo(lcApp).noquote() << "Bundle item:" << file;
    switch (ActivationMessage::fileKindOf(file)) {
    case Kind::ProfileArchive:
        return installScene(file, ended);
    case Kind::PluginPackage:
    case Kind::ThemePackage:
        return installPackage(file, ended);
    case Kind::IconPack:
    case Kind::OtherLineIconPack:
        return installIconPack(file, ended);
    default:
        return ended(QStringLiteral("not a kind of content a bundle holds"));
    }
}

void BundleParts::installScene(const QString &file, const Ended &ended)
{
    OVProfileManager *store = OVProfileManager::instance();
    auto *watch = new PartWatch(ended, this);
    connect(store, &OVProfileManager::sigProfileArchiveImported, watch, [watch, file](const QString &archive) {
        if (archive == file)
            watch->end(QString());
    });
    connect(store, &OVProfileManager::sigImportProfileFailed, watch, [watch, file](const QString &archive) {
        if (archive == file)
            watch->end(QStringLiteral("could not be imported"));
    });
    // A bundle comes from outside: a second start or a link.
    if (!store->importProfile(file, OVProfileManager::ArchiveOrigin::FromOutside))
        watch->end(QStringLiteral("is not a scene archive"));
}

void BundleParts::installPackage(const QString &file, const Ended &ended)
{
    if (!m_library)
        return ended(QStringLiteral("the action library is not there"));
    auto *watch = new PartWatch(ended, this);
    connect(m_library, &OVActionTreeWidget::sigPackageImportEnded, watch,
            [watch, file](const QString &package, const QString &failure) {
                if (package == file)
                    watch->end(failure);
            });
    if (!m_library->importOpenedPackage(file) && !watch->done())
        watch->end(QStringLiteral("is not a package this program takes"));
}

void BundleParts::installIconPack(const QString &file, const Ended &ended)
{
    const QString icons = Utilities::getOrvaneIconsPath();
    auto *watch = new PartWatch(ended, this);
    // Unpacked beside the icons folder so that the pack moves in without a copy.
    const bool started = PrivateUnpack::start(
        file, QFileInfo(icons).absolutePath(), watch,
        [watch, icons](const QString &, const QString &target) { watch->end(moveEntries(target, icons)); }, false,
        [watch](const QString &reason) { watch->end(reason); });
    if (!started)
        watch->end(QStringLiteral("cannot be unpacked"));
}
