#include "commonlog.h"
#include "configfile.h"
#include "loadingmarker.h"
#include "utilities.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/types.h>

namespace {
const QString legacyErrorInfoKey = QStringLiteral("OrvaneLoadingErrorInfo/ErrorInfo");

QList<int> versionFields(const QString &version)
{
    QList<int> fields;
    for (const QString &part : version.split('.', Qt::SkipEmptyParts))
        fields << part.toInt();
    return fields;
}

QString skipFlagKey(const QString &deviceUUID)
{
    return QString("OrvaneSkipVersionInfo/%1/isSkipThisVersion").arg(deviceUUID);
}

QString skipVersionKey(const QString &deviceUUID)
{
    return QString("OrvaneSkipVersionInfo/%1/SkipVersion").arg(deviceUUID);
}

void storeSkippedVersion(const QString &flagKey, const QString &versionKey, const QString &version)
{
    ConfigFile::setValue(flagKey, !version.isEmpty());
    if (version.isEmpty())
        ConfigFile::remove(versionKey);
    else
        ConfigFile::setValue(versionKey, version);
}

QString skippedVersion(const QString &flagKey, const QString &versionKey)
{
    return ConfigFile::value(flagKey, false).toBool() ? ConfigFile::value(versionKey, QString()).toString() : QString();
}
}

void Utilities::updateLoadingState(int state)
{
    ConfigFile::setValue("OrvaneLoadingState/LoadingState", state);
}

int Utilities::getLoadingState()
{
    return ConfigFile::value("OrvaneLoadingState/LoadingState", 0).toInt();
}

// The text goes to a marker file of its own, written once a scene or plugin; the settings key, where
// earlier versions kept it, is read when the file holds none and cleared with it.
void Utilities::updateLoadingErrorInfo(const QString &errorInfo)
{
    if (!LoadingMarker::set(errorInfo))
        qCWarning(lcCommon) << "The loading marker could not be written:" << errorInfo;
    if (errorInfo.isEmpty() && !ConfigFile::value(legacyErrorInfoKey, QString()).toString().isEmpty())
        ConfigFile::remove(legacyErrorInfoKey);
}

QString Utilities::getLoadingErrorInfo()
{
    const QString marked = LoadingMarker::value();
    return marked.isEmpty() ? ConfigFile::value(legacyErrorInfoKey, QString()).toString() : marked;
}

void Utilities::updateResetDataState(bool reset)
{
    ConfigFile::setValue("ResetDataState/resetData", reset);
}

bool Utilities::isResetData()
{
    return ConfigFile::value("ResetDataState/resetData", false).toBool();
}

void Utilities::updateResetCurrentDataState(bool reset)
{
    ConfigFile::setValue("ResetCurrentDataState/resetCurrentData", reset);
}

bool Utilities::isResetCurrentData()
{
    return ConfigFile::value("ResetCurrentDataState/resetCurrentData", false).toBool();
}

void Utilities::setResetCurrentDataPluginName(const QStringList &paths)
{
    ConfigFile::setValue("ResetCurrentDataState/pluginName", paths);
}

QStringList Utilities::getResetCurrentDataPluginName()
{
    return ConfigFile::value("ResetCurrentDataState/pluginName", QStringList()).toStringList();
}

bool Utilities::isFirstRun()
{
    return !ConfigFile::value("Application/HasRun", false).toBool();
}

void Utilities::setFirstRunFinished()
{
    ConfigFile::setValue("Application/HasRun", true);
}

bool Utilities::isCopyDefaultProfile()
{
    return ConfigFile::value("DefaultProfileCopyState/copyState", false).toBool();
}

void Utilities::alreadyCopyDefaultProfile()
{
    ConfigFile::setValue("DefaultProfileCopyState/copyState", true);
}

void Utilities::updateSkipThisVersion(const QString &version)
{
    storeSkippedVersion("OrvaneSkipVersionInfo/isSkipThisVersion", "OrvaneSkipVersionInfo/SkipVersion", version);
}

QString Utilities::getisSkipThisVersion()
{
    return skippedVersion("OrvaneSkipVersionInfo/isSkipThisVersion", "OrvaneSkipVersionInfo/SkipVersion");
}

void Utilities::updateSkipDeviceUUIDFirmwareVersion(const QString &deviceUUID, const QString &version)
{
    storeSkippedVersion(skipFlagKey(deviceUUID), skipVersionKey(deviceUUID), version);
}

QString Utilities::getisSkipDeviceUUIDFirmwareVersion(const QString &deviceUUID)
{
    return skippedVersion(skipFlagKey(deviceUUID), skipVersionKey(deviceUUID));
}

bool Utilities::softwareVersionDifferent(quint8 count)
{
    const QList<int> running = versionFields(getSoftwareVersion());
    const QList<int> recorded = versionFields(getSoftwareVersionRecord());
    if (std::all_of(recorded.cbegin(), recorded.cend(), [](int field) { return field == 0; }))
        return true;
    const qsizetype compared = std::min({running.size(), recorded.size(), qsizetype(count)});
    for (qsizetype i = 0; i < compared; ++i) {
        if (running.at(i) != recorded.at(i))
            return true;
    }
    return false;
}

int Utilities::killProcessByPID(int pid)
{
    // 0 and negative ids would signal a whole process group or every process of the user.
    if (pid <= 0) {
        qCWarning(lcCommon) << "Refusing to end process id" << pid;
        return -1;
    }
    if (::kill(pid_t(pid), SIGTERM) != 0) {
        const int error = errno;
        qCWarning(lcCommon) << "Could not end process" << pid << ":" << std::strerror(error);
        return 1;
    }
    return 0;
}
