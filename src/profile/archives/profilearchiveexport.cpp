#include "profilearchiveexport.h"

#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "zipmanager.h"

#include <QDebug>
#include <QFileInfo>

namespace ProfileArchiveExport {

bool start(OVProfileManager *store, const QString &folder, const QString &target,
           const std::function<void(bool)> &done)
{
    if (target.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Edits the store still holds back belong in the archive.
    store->flushManifests();
    // The archive tool writes a temporary file of its own beside the target and renames it.
    auto *packer = new ZipManager(ZipManager::Package, store);
    // The manifests' backups are this machine's repair copies, not part of the scene.
    packer->setLeftOut({QStringLiteral("*.A.bak"), QStringLiteral("*.B.bak")});
    QObject::connect(packer, &ZipManager::packageInfo, store, [](const QString &text) { qCInfo(lcProfileArchives).noquote() << text; });
    QObject::connect(packer, &ZipManager::packageFinish, store, [packer, done] {
        done(true);
        packer->deleteLater();
    });
    QObject::connect(packer, &ZipManager::packageError, store, [packer, done, target](const QString &reason) {
        qCWarning(lcProfileArchives).noquote() << "exporting the profile failed:" << target << reason;
        done(false);
        packer->deleteLater();
    });
    packer->package(target, folder, true, QString(), 137);
    return true;
}
}
