/*
 * Answers questions about the edition the program is built as, by finding its JSON file in the
 * resources and reading values from it. The build edition, kept in one mutex-guarded string,
 * selects a folder in editionTable; the file found there names a software identifier, which in
 * turn selects the entry most getters read. setBuildEdition therefore has to come before the
 * getters. Most lookups that fail end in an empty string or list.
 */
#include "ovcoreconfiguration.h"

#include "customsoftwarelog.h"
#include "editionconfigurationfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QtGlobal>

#include <mutex>

namespace {
// Guards buildEditionIdentifier, which is read and written only through setBuildEdition and
// getBuildEdition.
QMutex editionMutex;
QString buildEditionIdentifier;

// The two names are separate because they can differ: "ORVANE" has its file in the folder
// "Verrow".
struct EditionRow
{
    const char *identifier;
    const char *folder;
};

// Build edition identifier to resource folder, searched in order.
const EditionRow editionTable[] = {
    {"ORVANE", "Verrow"},
    {"ORVANE_KELVORN_zh_CN", "KELVORN_zh_CN"},
    {"HEMBRAST", "HEMBRAST"},
    {"VEMLOST", "VEMLOST"},
    {"Fennoral", "Fennoral"},
    {"Dwimmel", "Dwimmel"},
    {"VENDROSK_DECK", "VENDROSK_DECK"},
    {"PlaskirWistel", "PlaskirWistel"},
};

// Build editions whose hardware needs time to come up after log-in: the pause before the main
// window is made, in milliseconds.
const struct
{
    const char *identifier;
    int milliseconds;
} startupPauseTable[] = {
    {"Lotvenna_Quandrel", 8000},
    {"PLENVAR_Play_Deck", 4000},
};

// The path is worked out anew on each call, so a changed build edition counts from the next
// question on.
EditionConfigurationFile editionFile()
{
    return EditionConfigurationFile::load(OVCoreConfiguration::getCoreConfigurationFilePath());
}

// The edition entry of the file, or nothing when the file, the identifier or the entry is missing.
bool editionEntry(const EditionConfigurationFile &file, QJsonObject *entry)
{
    // Two steps lead to the entry: with "SoftwareUUID" set to "X", it is the object "X" inside
    // "Software". The output is written only on success.
    if (file.status() != EditionConfigurationFile::Status::Loaded)
        return false;
    const QJsonObject root = file.root();
    const QString identifier = root.value("SoftwareUUID").toString();
    const QJsonObject software = root.value("Software").toObject();
    if (identifier.isEmpty() || !software.contains(identifier))
        return false;
    *entry = software.value(identifier).toObject();
    return true;
}

// A missing file, entry or key and a value that is not a string all give an empty string, so
// callers cannot tell them apart.
QString entryText(const char *key)
{
    QJsonObject entry;
    if (!editionEntry(editionFile(), &entry))
        return QString();
    return entry.value(QLatin1String(key)).toString();
}
}

// Outside any namespace, as the resource macro requires.
static void initCoreConfigurationResources()
{
    Q_INIT_RESOURCE(coreconfiguration);
}

namespace {
// The configuration file of a build edition; empty for one the table does not hold.
QString configurationFilePath(const QString &build)
{
    // The resources live in this library; registering them here keeps a static link from dropping them.
    static std::once_flag resourcesRegistered;
    // Registration has to precede any use of the returned path; call_once makes it happen a single
    // time even with several threads asking.
    std::call_once(resourcesRegistered, initCoreConfigurationResources);
    for (const EditionRow &row : editionTable) {
        // The whole identifier must match, including case, so "ORVANE" does not catch
        // "ORVANE_KELVORN_zh_CN". It gives ":/CoreConfiguration/Verrow/OVCoreConfiguration.json".
        if (build == QLatin1String(row.identifier))
            return ":/CoreConfiguration/" + QLatin1String(row.folder) + "/OVCoreConfiguration.json";
    }
    return QString();
}
}

void OVCoreConfiguration::setBuildEdition(const QString &buildEdition)
{
    QMutexLocker locker(&editionMutex);
    buildEditionIdentifier = buildEdition;
}

// Returns a copy made under the lock, so the caller needs no lock to use it.
QString OVCoreConfiguration::getBuildEdition()
{
    QMutexLocker locker(&editionMutex);
    return buildEditionIdentifier;
}

QStringList OVCoreConfiguration::buildEditions()
{
    QStringList identifiers;
    for (const EditionRow &row : editionTable) {
        // A table row alone is not enough: an edition whose file is not among the resources is
        // left out.
        if (QFile::exists(configurationFilePath(QLatin1String(row.identifier))))
            identifiers << QLatin1String(row.identifier);
    }
    return identifiers;
}

// The pauses have a table of their own, so an edition can have one without a row in editionTable;
// one not listed there starts without delay.
int OVCoreConfiguration::getStartupPause()
{
    const QString build = getBuildEdition();
    for (const auto &row : startupPauseTable) {
        if (build == QLatin1String(row.identifier))
            return row.milliseconds;
    }
    return 0;
}

QString OVCoreConfiguration::getCoreConfigurationFilePath()
{
    return configurationFilePath(getBuildEdition());
}

// Reads the top level of the file, not the edition entry, because this value is the key that finds
// the entry.
QString OVCoreConfiguration::getSoftwareUUID()
{
    return editionFile().root().value("SoftwareUUID").toString();
}

QStringList OVCoreConfiguration::getSupportDevice()
{
    const EditionConfigurationFile file = editionFile();
    // Each way of failing is logged differently, but the caller gets an empty list for all of
    // them.
    switch (file.status()) {
    case EditionConfigurationFile::Status::Missing:
        qCCritical(lcCustomSoftware) << "Orvane core configuration file is not exists.";
        return {};
    case EditionConfigurationFile::Status::OpenFailed:
        qCCritical(lcCustomSoftware) << "Can not open Orvane core configuration file.";
        return {};
    case EditionConfigurationFile::Status::ParseFailed:
        qCCritical(lcCustomSoftware).noquote() << file.errorText();
        return {};
    case EditionConfigurationFile::Status::Loaded:
        break;
    }

    QJsonObject entry;
    if (!editionEntry(file, &entry))
        return {};
    QStringList names;
    const QJsonArray devices = entry.value("SupportDevices").toArray();
    for (const QJsonValue &device : devices) {
        // Items that are not strings are skipped, and the others keep their order in the file.
        if (device.isString())
            names.append(device.toString());
    }
    return names;
}

// The order of "SupportDevices" matters here: its first name is the default device.
QString OVCoreConfiguration::getSupportedDefaultDevice()
{
    const QStringList devices = getSupportDevice();
    return devices.isEmpty() ? QString() : devices.first();
}

QString OVCoreConfiguration::getSoftwareName() { return entryText("SoftwareName"); }
QString OVCoreConfiguration::getCategory() { return entryText("Category"); }
QString OVCoreConfiguration::getSoftwareIcon() { return entryText("SoftwareIcon"); }
QString OVCoreConfiguration::getSoftwareIcon_Mac() { return entryText("SoftwareIcon_Mac"); }
QString OVCoreConfiguration::getSoftwareIcon_Windows() { return entryText("SoftwareIcon_Windows"); }
QString OVCoreConfiguration::getSplashImage_Mac() { return entryText("SplashImage_Mac"); }
QString OVCoreConfiguration::getSplashImage_Windows() { return entryText("SplashImage_Windows"); }
QString OVCoreConfiguration::getSplashCentreText() { return entryText("SplashCentreText"); }
QString OVCoreConfiguration::getStoreDiscoverCustomParameter() { return entryText("StoreDiscoverCustomParameter"); }
// The key ends in "_libcef", unlike the method name; the same holds for the Windows getter below.
QString OVCoreConfiguration::getUpdateInformationUrl_Mac() { return entryText("UpdateInformationUrl_Mac_libcef"); }
QString OVCoreConfiguration::getUpdateInformationUrl_Windows() { return entryText("UpdateInformationUrl_Windows_libcef"); }
QString OVCoreConfiguration::getFirmwareInformationUrl() { return entryText("FirmwareInformationUrl"); }
QString OVCoreConfiguration::getSoftwareUrl() { return entryText("SoftwareUrl"); }
QString OVCoreConfiguration::getForumUrl() { return entryText("ForumUrl"); }
QString OVCoreConfiguration::getPoweredByUrl() { return entryText("PoweredByUrl"); }

bool OVCoreConfiguration::getSplashDrawTextEnableFlags()
{
    QJsonObject entry;
    // A missing file, entry or key means the text is drawn.
    if (!editionEntry(editionFile(), &entry) || !entry.contains("SplashDrawTextEnableFlags"))
        return true;
    // A key that is present but not a boolean counts as false, so the string "true" turns the text
    // off.
    return entry.value("SplashDrawTextEnableFlags").toBool(false);
}
