#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Sends the crash dumps left by earlier runs, with their runs' log files, to object storage, and
// posts one error record per dump, only when the user agreed to upload information. Runs at the
// start after a crash, never inside the crashing process. Sent dumps move to <dumps>/sent; a dump
// whose upload failed stays for the next start. The storage credentials are settings, never logged.
class CrashReportUploader
{
public:
    enum class Kind { Dump, Log };

    CrashReportUploader(const QString &dumpFolder, const QString &logFolder);

    // The usage reporter's agreement, read at start-up ("Privacy/PrivacySecurityAgreeState" is "Agree").
    static bool isAgreeUploadInformation();
    // "SoftwareManagement/error_log_v2/<dmp|txt>/<yyyy-MM-dd>/<edition>/<version>/<ms>_mac_<file>";
    // blanks, "/" and "\" of the edition become "_".
    static QString objectKey(Kind kind, const QDateTime &crashTime, const QString &edition, const QString &fileName);

    QStringList pendingDumps() const;
    // Uploads every pending dump with consent; returns how many were sent.
    int uploadPending();

private:
    struct Storage
    {
        QString endpoint, region, bucket, accessKeyId, accessKeySecret, downloadBaseUrl;
        bool isComplete() const;
    };
    static Storage storageSettings();
    bool uploadDump(const QString &dumpPath, const Storage &storage);
    // The log files of the run that wrote the dump: base file, then its continuations in order.
    QStringList logFilesOf(const QString &stamp) const;

    QString m_dumpFolder;
    QString m_logFolder;
};
