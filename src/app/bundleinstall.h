#pragma once

#include "bundlecontents.h"
#include "bundlereport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class BundleParts;
class OVActionTreeWidget;

// A content bundle's installation: unpacks it into a private folder, reads what it holds
// (BundleContents: refused with too many parts or none), checks that the archives it holds fit,
// together with the bundle's own files, in one unpacked-size budget, and only then installs them
// one after another by their kind, each once the one before has ended. Otherwise nothing is
// installed and refused says why. Once the last part has ended, ended tells what became of each.
// The object deletes itself once it has reported.
class BundleInstall : public QObject
{
    Q_OBJECT
public:
    // shownPath is the bundle as the user knows it (the file handed over, or the product); a part's
    // question names the part inside it.
    BundleInstall(const QString &archive, const QString &shownPath, OVActionTreeWidget *library, QObject *parent);
    ~BundleInstall() override;

    void start();

signals:
    // A part is handed to its installer.
    void partStarted(const QString &file);
    // Every part has ended; the report holds each one's outcome.
    void ended(const BundleReport &report);
    void refused(const QString &reason);

private:
    void unpacked(const QString &target);
    void measured();
    void installNext();
    void refuse(const QString &reason);
    void removeWorkFolder();

    QString m_archive;
    QString m_shownPath;
    QString m_workFolder;
    QString m_target;
    BundleContents m_contents;
    BundleParts *m_parts = nullptr;
    qsizetype m_next = 0;
    BundleReport m_report;
    QFutureWatcher<QString> m_measuring;
    std::atomic<bool> m_cancel{false};
};
