#include "pluginstartrecovery.h"

#include "pluginlaunchrules.h"
#include "pluginlog.h"
#include "utilities.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace PluginStartRecovery {

QString recover()
{
    const QString marker = Utilities::getLoadingErrorInfo();
    if (marker.isEmpty())
        return {};
    Utilities::updateLoadingErrorInfo(QString());
    qCWarning(lcPlugin) << "An exception was detected when the program was started last time (plug-in loading), "
                  "corresponding to the plug-in:"
               << marker;
    const QString appData = Utilities::getAppDataLocation();
    const QFileInfo folder(marker);
    const bool movable = folder.isDir() && QDir(folder.canonicalFilePath()) != QDir(appData + "/plugins")
                         && QDir(folder.canonicalFilePath()) != QDir(appData + "/Theme")
                         && (PluginLaunchRules::isInsideFolder(marker, appData + "/plugins")
                             || PluginLaunchRules::isInsideFolder(marker, appData + "/Theme"));
    if (!movable) {
        qCWarning(lcPlugin) << "The folder" << marker << "is left in place: it is not an installed plugin or theme";
        return {};
    }
    const QString quarantine = appData + "/quarantine";
    QDir().mkpath(quarantine);
    QString target = quarantine + "/" + folder.fileName();
    if (QFileInfo::exists(target))
        target += "." + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmsszzz");
    if (!QDir().rename(folder.canonicalFilePath(), target)) {
        qCCritical(lcPlugin) << "Could not move" << marker << "to" << target;
        return {};
    }
    qCWarning(lcPlugin) << "Moved" << marker << "to" << target;
    return target;
}
}
