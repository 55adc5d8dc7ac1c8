#include "privateunpack.h"

#include "applog.h"
#include "zipmanager.h"

#include <QDebug>
#include <QDir>
#include <QFile>

PrivateUnpack::PrivateUnpack(const QString &parentFolder, Done done, Failed failed, QObject *context)
    : QObject(context)
    , m_folder(QDir(parentFolder).filePath(QStringLiteral(".unpack-XXXXXX")))
    , m_done(std::move(done))
    , m_failed(std::move(failed))
{
}

bool PrivateUnpack::start(const QString &archive, const QString &parentFolder, QObject *context, Done done,
                          bool keepFolder, Failed failed)
{
    QDir().mkpath(parentFolder);
    auto *unpack = new PrivateUnpack(parentFolder, std::move(done), std::move(failed), context);
    const QString copy = unpack->m_folder.filePath(QStringLiteral("archive.zip"));
    if (!unpack->m_folder.isValid() || !QFile::copy(archive, copy)) {
        qCWarning(lcApp).noquote() << "cannot unpack" << archive << "into" << parentFolder;
        delete unpack;
        return false;
    }
    unpack->m_folder.setAutoRemove(!keepFolder);
    unpack->m_unpacker = new ZipManager(ZipManager::UnPackage, unpack);
    connect(unpack->m_unpacker, &ZipManager::unPackageFinish, unpack,
            [unpack](const QString &folder, const QString &name) {
                unpack->finish(folder + "/" + name);
            });
    connect(unpack->m_unpacker, &ZipManager::unPackageError, unpack,
            [unpack](const QString &, const QString &, const QString &reason) {
                qCWarning(lcApp).noquote() << "archive refused:" << reason;
                // Nothing of a refused archive is kept.
                unpack->m_folder.setAutoRemove(true);
                if (unpack->m_failed)
                    unpack->m_failed(reason);
                unpack->deleteLater();
            });
    unpack->m_unpacker->unPackage(copy, unpack->target(), "utf-8", QString(), false);
    return true;
}

void PrivateUnpack::finish(const QString &contentFolder)
{
    QFile::remove(m_folder.filePath(QStringLiteral("archive.zip")));
    if (m_done)
        m_done(contentFolder, target());
    deleteLater();
}

QString PrivateUnpack::target() const
{
    return m_folder.filePath(QStringLiteral("content"));
}
