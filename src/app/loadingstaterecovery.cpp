/*
 * Repairs the start after one that broke off: the stored loading state tells which phase was
 * running, and the error information names the scene or plugin being loaded. What is to blame is
 * moved into a quarantine folder, not deleted. Since the error information is just stored text, it
 * must first resolve to a direct child of the expected folder.
 */
#include "loadingstaterecovery.h"

#include "applog.h"
#include "ovstorecachehandler.h"
#include "utilities.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// A single existing entry directly inside the folder, named by the error information.
QString directChild(const QString &folder, const QString &errorInfo)
{
    // A bare name is looked up in the folder, text with a slash is taken as a path: with folder
    // /p, both "abc" and "/p/abc" lead to /p/abc.
    const QFileInfo entry(errorInfo.contains('/') ? errorInfo : folder + '/' + errorInfo);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !entry.exists() || entry.isSymLink())
        return {};
    const QString canonical = entry.canonicalFilePath();
    // Compared in canonical form, so "..", the folder itself and deeper entries fall out:
    // /p/abc/def has the parent /p/abc, not /p.
    if (QFileInfo(canonical).absolutePath() != canonicalFolder)
        return {};
    return canonical;
}

void quarantineChild(const QString &folder, const QString &errorInfo)
{
    if (errorInfo.isEmpty())
        return;
    const QString path = directChild(folder, errorInfo);
    if (path.isEmpty()) {
        qCWarning(lcApp) << "Start-up repair: not a single folder under" << folder << "- left alone:" << errorInfo;
        return;
    }
    LoadingStateRecovery::quarantine(path);
}

// The crashed plugin's store record, when it has one, loses the current device.
void recordUninstalled(const QString &errorInfo)
{
    if (errorInfo.isEmpty())
        return;
    // cleanPath drops a trailing slash, which would leave the file name empty: "/p/abc/" gives
    // "abc".
    const QString fileName = QFileInfo(QDir::cleanPath(errorInfo)).fileName();
    const QJsonArray entries = OVStoreCacheHandler::getDownloadedPluginsData(Utilities::getCurrentDevice());
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value("fileName").toString() != fileName)
            continue;
        OVStoreCacheHandler::updateStoreCacheData(QStringLiteral("plugins"), entry.value("title").toString(), fileName,
                                                  entry.value("localFile").toString(),
                                                  entry.value("serverFile").toString(), QStringLiteral("uninstall"));
        // Only the first record with this file name is updated.
        return;
    }
}
}

bool LoadingStateRecovery::quarantine(const QString &path)
{
    // A folder per millisecond keeps entries of the same name from different repairs apart.
    const QString target = Utilities::getAppDataLocation() + "/quarantine/"
                           + QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss-zzz");
    const QString destination = target + '/' + QFileInfo(path).fileName();
    // The target must exist before the rename, which does not create it. On failure the entry
    // stays at its old path and the caller gets false.
    if (!QDir().mkpath(target) || !QDir().rename(path, destination)) {
        qCCritical(lcApp) << "Start-up repair: could not move" << path << "to" << target;
        return false;
    }
    qCCritical(lcApp) << "Start-up repair: moved" << path << "to" << destination;
    return true;
}

int LoadingStateRecovery::recover()
{
    const int state = Utilities::getLoadingState();
    const QString errorInfo = Utilities::getLoadingErrorInfo();
    switch (state) {
    case CheckingEnvironment: {
        qCCritical(lcApp) << "An exception was detected when the program was started last time (checking the operating "
                       "environment), error message:"
                    << errorInfo;
        const QString data = Utilities::getAppDataLocation() + "/data";
        if (QFileInfo::exists(data))
            quarantine(data);
        break;
    }
    case LoadingProfiles:
        qCCritical(lcApp) << "An exception was detected when the program was started last time (loading the scene file), "
                       "corresponding to the scene:"
                    << errorInfo;
        quarantineChild(Utilities::getOrvaneProfilePath(), errorInfo);
        break;
    case LoadingPlugins:
        qCCritical(lcApp) << "An exception was detected when the program was started last time (plug-in loading), "
                       "corresponding to the plug-in:"
                    << errorInfo;
        quarantineChild(Utilities::getOrvanePluginsPath(), errorInfo);
        // Works from the name alone, so it does not matter that the plugin's folder has just been
        // moved away.
        recordUninstalled(errorInfo);
        break;
    default:
        break;
    }
    // The state as it was read, whether or not anything could be moved.
    return state;
}
