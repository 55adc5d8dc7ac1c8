#include "pluginlaunchrules.h"

#include "peertext.h"
#include "pluginlog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace PluginLaunchRules {

QString resolveCodePath(const QString &pluginFolder, const QString &relativeCodePath)
{
    QString path = QDir::toNativeSeparators(pluginFolder + "/" + relativeCodePath);
    if (!QFileInfo::exists(path)) {
        for (const char *ending : {".html", ".app", ".js", ".mjs", ".cjs"}) {
            if (QFileInfo::exists(path + ending)) {
                path += ending;
                break;
            }
        }
    }
    if (!QFileInfo::exists(path)) {
        qCCritical(lcPlugin) << "Can't find the code path file";
        return {};
    }
    if (relativeCodePath.isEmpty() || QFileInfo(path).isDir() || !isInsideFolder(path, pluginFolder)) {
        qCCritical(lcPlugin) << "The code path" << PeerText::cut(relativeCodePath) << "does not name a file inside" << pluginFolder;
        return {};
    }
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    return canonicalPath == canonicalFolder || canonicalPath.startsWith(canonicalFolder + "/");
}

bool isAcceptedRuntimeVersion(const QString &version)
{
    static const QRegularExpression digitsAndDots("^[0-9.]*$");
    return digitsAndDots.match(version).hasMatch();
}

QString acceptedDebugArgument(const QString &debug)
{
    static const QRegularExpression loopbackInspector(
        "^--inspect(-brk)?(=(127\\.0\\.0\\.1:)?[0-9]{1,5})?$");
    if (debug.isEmpty())
        return {};
    if (loopbackInspector.match(debug).hasMatch())
        return debug;
    qCWarning(lcPlugin) << "Ignored the plugin's debug option" << PeerText::cut(debug) << "(only --inspect or --inspect-brk on 127.0.0.1)";
    return {};
}

QString infoArgument(const QString &compactJson)
{
    QString text = compactJson;
    return text.replace("'", "\\u0027");
}

QString javaScriptArgument(const QString &compactJson)
{
    QString text = compactJson;
    text.replace("\\", "\\\\");
    return text.replace("'", "\\u0027");
}

QString nodeModulePath(const QString &inherited)
{
    QStringList folders = inherited.split(':', Qt::SkipEmptyParts);
    for (const QString debian : {QStringLiteral("/usr/share/nodejs"), QStringLiteral("/usr/lib/nodejs")}) {
        if (!folders.contains(debian))
            folders.append(debian);
    }
    return folders.join(':');
}
}
