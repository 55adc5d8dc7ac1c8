#include "childprofilereads.h"

#include "manifestfile.h"
#include "manifestscan.h"
#include "profilepaths.h"

#include <QtConcurrent>

namespace {
ProfileData readyChild(const QString &root, const QString &mainPath, const QString &child)
{
    if (!ProfilePaths::isProfileFolderName(child))
        return {};
    ProfileData data;
    data.profileName = child;
    data.profilePath = ProfilePaths::childFolderPath(mainPath, child);
    data.manifestPath = ProfilePaths::manifestPathOf(data.profilePath);
    if (!ProfilePaths::isInside(root, data.profilePath) || !ProfilePaths::isInside(root, data.manifestPath))
        return {};
    QByteArray bytes;
    if (!ManifestFile::readPlainBytes(data.manifestPath, bytes))
        return {};
    // Most pages pass the quick look, which also takes their action identifiers, and are parsed at
    // their first use; the others are read by Qt here, as the store would read them.
    QList<quint64> prints;
    if (ManifestScan::isReadyToUse(bytes, &prints)) {
        data.manifest = ProfileManifest::fromObjectBytes(bytes, std::move(prints));
        return data;
    }
    const QJsonObject manifest = ManifestFile::validObject(bytes);
    if (manifest.isEmpty() || !ManifestFile::isReadyToUse(manifest))
        return {};
    data.manifest = QJsonDocument(manifest);
    return data;
}
}

namespace ChildProfileReads {

QList<ProfileData> read(const QString &root, const QString &mainProfileName, const QStringList &children)
{
    const QString mainPath = root + "/" + mainProfileName;
    // The calling thread takes part, so a busy pool only slows the reads down.
    return QtConcurrent::blockingMapped<QList<ProfileData>>(
        children, [&root, &mainPath](const QString &child) { return readyChild(root, mainPath, child); });
}
}
