/*
 * Tracks started exports by archive path and filters the manager's shared finish signal by them.
 * Each path must be unique within a batch, and receivers must connect before close.
 */
#include "profileexportbatch.h"

#include "ovprofilemanager.h"
#include "profilepanelslog.h"

#include <QDebug>

ProfileExportBatch::ProfileExportBatch(QObject *parent)
    : QObject(parent)
{
    connect(OVProfileManager::instance(), &OVProfileManager::sigExportProfileFinished, this,
            &ProfileExportBatch::onExportFinished);
}

void ProfileExportBatch::add(const QString &profileFolder, const QString &archivePath)
{
    // Recorded before the start, so a finish reported during the call is still recognised.
    m_running.insert(archivePath);
    if (!OVProfileManager::instance()->exportProfile(profileFolder, archivePath)) {
        qCWarning(lcProfilePanels) << "Export did not start:" << profileFolder << "to" << archivePath;
        m_running.remove(archivePath);
        ++m_failed;
    }
}

void ProfileExportBatch::close()
{
    m_closed = true;
    finishWhenDone();
}

void ProfileExportBatch::onExportFinished(const QString &targetPath, bool succeeded)
{
    // Exports of others arrive here too and are ignored.
    if (!m_running.remove(targetPath))
        return;
    if (!succeeded) {
        qCWarning(lcProfilePanels) << "Export failed:" << targetPath;
        ++m_failed;
    }
    finishWhenDone();
}

void ProfileExportBatch::finishWhenDone()
{
    if (m_closed && m_running.isEmpty()) {
        // Cleared first, so finished is emitted once per close.
        m_closed = false;
        emit finished(m_failed);
    }
}
