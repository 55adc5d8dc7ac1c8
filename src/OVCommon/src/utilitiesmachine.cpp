#include "commonlog.h"
#include "utilities.h"

#include "machineinfo.h"
#include "xdgapplications.h"

#include <QDebug>

namespace {
// The report's fixed texts when this system does not say: what was read, and that it said nothing.
const char *const unknownChip = "Processor: not known (/proc/cpuinfo names no model)";
const char *const boardUnavailable = "Board: not known (/sys/class/dmi/id names no board vendor or name)";
}

QString Utilities::getOSUniqueID()
{
    return MachineInfo::machineId().remove('-');
}

QString Utilities::getChipInfo()
{
    const QString name = MachineInfo::processorName();
    return name.isEmpty() ? QString::fromUtf8(unknownChip) : name;
}

QString Utilities::getMotherboardInfo()
{
    const QString board = MachineInfo::boardName();
    return board.isEmpty() ? QString::fromUtf8(boardUnavailable) : board;
}

QString Utilities::getCpuInfo()
{
    const QString name = MachineInfo::processorName();
    return name.isEmpty() ? QString::fromUtf8(boardUnavailable) : name;
}

QMap<QString, QString> Utilities::getBrowsersFromStartMenuInternet()
{
    static QMap<QString, QString> browsers;
    if (!browsers.isEmpty())
        return browsers;
    for (const QString &path : XdgApplications::webBrowsers())
        browsers.insert(path, getApplicationFileName(path));
    return browsers;
}

QString Utilities::getDefaultBrowserPath()
{
    static QString defaultBrowser;
    if (!defaultBrowser.isEmpty())
        return defaultBrowser;
    QString path = XdgApplications::defaultHandler("x-scheme-handler/https");
    if (path.isEmpty())
        path = XdgApplications::defaultHandler("x-scheme-handler/http");
    if (path.isEmpty()) {
        qCWarning(lcCommon) << "the default browser's bundle identifier was not found";
        return {};
    }
    defaultBrowser = path;
    return defaultBrowser;
}
