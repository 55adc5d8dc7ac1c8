#include "childprofilereads.h"

#include "manifestfile.h"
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
    const QJsonObject manifest = ManifestFile::validPlainObject(data.manifestPath);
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
