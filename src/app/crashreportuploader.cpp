/*
 * Turns each dump in the dump folder into stored files and one error record. uploadPending lists
 * the dumps, checks consent and storage settings, and passes each dump to uploadDump, which reads
 * the header written by the crash handler to find the crash time and the log files of that run.
 * The record is posted after all uploads of a dump succeeded, because it carries their addresses.
 * The folder itself is the queue: moving a dump to the sent folder is what takes it off.
 */
#include "crashreportuploader.h"

#include "applog.h"
#include "configfile.h"
#include "ovcoreconfiguration.h"
#include "ovhttprequest.h"
#include "ovuserinfoanddeviceinfoupload.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
// Description text of the error record, Chinese for "software crashed, ended abnormally".
const QString describe = QStringLiteral("软件崩溃，异常结束");

// The "key: value" lines before the first empty line of a dump.
QHash<QString, QString> readDumpHeader(const QString &path)
{
    QHash<QString, QString> header;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return header;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            break;
        // Splits at the first colon and blank: "signal: 11" gives signal and 11. Trimming turns a
        // log line without a stamp into "log:", which no longer matches, so the key is absent and
        // no log files are looked for.
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0)
            header.insert(line.left(colon), line.mid(colon + 2));
    }
    return header;
}
}

CrashReportUploader::CrashReportUploader(const QString &dumpFolder, const QString &logFolder)
    : m_dumpFolder(dumpFolder)
    , m_logFolder(logFolder)
{
}

bool CrashReportUploader::isAgreeUploadInformation()
{
    return OVUserInfoAndDeviceInfoUpload::agreedAtStart();
}

QString CrashReportUploader::objectKey(Kind kind, const QDateTime &crashTime, const QString &edition,
                                       const QString &fileName)
{
    QString safeEdition = edition;
    // A slash left in the edition would add levels to the key; "My Deck/2" becomes "My_Deck_2".
    safeEdition.replace(' ', '_').replace('/', '_').replace('\\', '_');
    // The file name is filled in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("SoftwareManagement/error_log_v2/%1/%2/%3/%4/%5_mac_%6")
        .arg(kind == Kind::Dump ? "dmp" : "txt", crashTime.toString("yyyy-MM-dd"), safeEdition,
             Utilities::getSoftwareVersion())
        .arg(crashTime.toMSecsSinceEpoch())
        .arg(fileName);
}

bool CrashReportUploader::Storage::isComplete() const
{
    // Region and download base are not required: the region has a default, and the base only
    // shapes the address put into the record.
    return !endpoint.isEmpty() && !bucket.isEmpty() && !accessKeyId.isEmpty() && !accessKeySecret.isEmpty();
}

CrashReportUploader::Storage CrashReportUploader::storageSettings()
{
    Storage storage;
    storage.endpoint = ConfigFile::value("CrashReport/Endpoint", QString()).toString();
    storage.region = ConfigFile::value("CrashReport/Region", "cn-shenzhen").toString();
    storage.bucket = ConfigFile::value("CrashReport/Bucket", QString()).toString();
    storage.accessKeyId = ConfigFile::value("CrashReport/AccessKeyId", QString()).toString();
    storage.accessKeySecret = ConfigFile::value("CrashReport/AccessKeySecret", QString()).toString();
    storage.downloadBaseUrl = ConfigFile::value("CrashReport/DownloadBaseUrl", QString()).toString();
    return storage;
}

QStringList CrashReportUploader::pendingDumps() const
{
    QStringList dumps;
    // Sorting by name puts older dumps first, as names start with the crash time in milliseconds.
    // The listing does not descend into the sent folder.
    const QStringList names = QDir(m_dumpFolder).entryList({"*.dmp"}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        dumps << m_dumpFolder + '/' + name;
    return dumps;
}

QStringList CrashReportUploader::logFilesOf(const QString &stamp) const
{
    QStringList files;
    // The stamp was read from a file; a slash in it would lead to another folder.
    if (stamp.isEmpty() || stamp.contains('/'))
        return files;
    // Stamp "a" gives log-a.txt, log-a-1.txt, log-a-2.txt and so on up to the first name that does
    // not exist. A gap ends the list, and a missing base file leaves it empty.
    QString path = m_logFolder + "/log-" + stamp + ".txt";
    for (int index = 1; QFileInfo::exists(path); ++index) {
        files << path;
        path = m_logFolder + QStringLiteral("/log-%1-%2.txt").arg(stamp).arg(index);
    }
    return files;
}

int CrashReportUploader::uploadPending()
{
    const QStringList dumps = pendingDumps();
    if (dumps.isEmpty())
        return 0;
    if (!isAgreeUploadInformation()) {
        qCInfo(lcApp) << "Crash reports kept, not sent: the user has not agreed to upload information.";
        return 0;
    }
    const Storage storage = storageSettings();
    if (!storage.isComplete()) {
        qCWarning(lcApp) << "Crash reports kept, not sent: the storage settings are incomplete.";
        return 0;
    }
    int sent = 0;
    for (const QString &dump : dumps) {
        if (!uploadDump(dump, storage))
            continue;
        // Reached only after a full upload, so a failed dump stays where pendingDumps finds it
        // again. The folder must exist before the rename.
        const QString sentFolder = m_dumpFolder + "/sent";
        QDir().mkpath(sentFolder);
        QFile::rename(dump, sentFolder + '/' + QFileInfo(dump).fileName());
        ++sent;
    }
    return sent;
}

bool CrashReportUploader::uploadDump(const QString &dumpPath, const Storage &storage)
{
    qCCritical(lcApp) << "Software dump callback!!!" << QDir::toNativeSeparators(dumpPath);
    const QHash<QString, QString> header = readDumpHeader(dumpPath);
    bool validTime = false;
    const qint64 milliseconds = header.value("time-ms").toLongLong(&validTime);
    // Without a readable time-ms line the file's modification time stands in for the crash time.
    const QDateTime crashTime = validTime ? QDateTime::fromMSecsSinceEpoch(milliseconds)
                                          : QFileInfo(dumpPath).lastModified();
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    // Returns whether the file was stored, and the address it has if it was. The key depends on
    // the crash time and file name, so a retry under the same edition and version overwrites
    // rather than adds an object.
    const auto upload = [&](Kind kind, const QString &file) {
        const QString key = objectKey(kind, crashTime, edition, QFileInfo(file).fileName());
        OVHttpRequest request;
        const bool stored = request.uploadFileToALiYunOSS(storage.accessKeyId, storage.accessKeySecret,
                                                          storage.endpoint, storage.region, storage.bucket, key, file)
                            == 1;
        return std::make_pair(stored, storage.downloadBaseUrl + '/' + key);
    };

    qCInfo(lcApp) << "Handle dmp file";
    const auto [dumpStored, dumpAddress] = upload(Kind::Dump, dumpPath);
    qCInfo(lcApp) << (dumpStored ? "Handle dmp file - successful" : "Handle dmp file - failed");

    const QStringList logs = logFilesOf(header.value("log"));
    QString logAddress;
    // Starts true so that a dump without logs can still be recorded, with an empty log address and
    // a count of 0.
    bool logsStored = true;
    for (int index = 0; index < logs.size(); ++index) {
        if (index == 0)
            qCInfo(lcApp) << "Handle log file.";
        const auto [stored, address] = upload(Kind::Log, logs[index]);
        logsStored = logsStored && stored;
        // The record has room for one log address, that of the base file; the continuations are
        // covered by the count alone.
        if (index == 0) {
            logAddress = address;
            qCInfo(lcApp) << (stored ? "Handle log file - successful" : "Handle log file - failed");
        } else {
            qCInfo(lcApp) << "Handle log file -" << index << (stored ? "- successful" : "- failed");
        }
    }

    // A dump whose files did not all arrive is tried again at the next start, and only then recorded.
    if (!dumpStored || !logsStored)
        return false;
    OVHttpRequest request;
    request.postAddErrorLogRequest(describe, Utilities::getCurrentDevice(), OVCoreConfiguration::getSoftwareName(),
                                   dumpAddress, logAddress, Utilities::getSoftwareVersion(), int(logs.size()));
    return true;
}
