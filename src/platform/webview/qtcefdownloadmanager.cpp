/*
 * Holds shared ownership of downloads from addNewDownloadItem until updateDownloadItem sees them
 * finished. The owner has to pass item updates in, as the manager connects to no item signal
 * itself.
 */
#include "qtcefdownloadmanager.h"

#include <utility>

QtCefDownloadManager::QtCefDownloadManager(QObject *parent)
    : QObject(parent)
{
}

QtCefDownloadManager::~QtCefDownloadManager()
{
    // Cancelling reports back through updateDownloadItem, so the map is emptied first.
    const QMap<int, QSharedPointer<QCefDownloadItem>> items = std::exchange(m_items, {});
    for (const QSharedPointer<QCefDownloadItem> &item : items)
        item->cancel();
}

void QtCefDownloadManager::addNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &path)
{
    // Stored before start(), so an update arriving during the start finds the entry to remove.
    m_items.insert(item->id(), item);
    item->start(path, false);
}

void QtCefDownloadManager::updateDownloadItem(const QSharedPointer<QCefDownloadItem> &item)
{
    if (!item->isCanceled() && !item->isComplete())
        return;
    if (item->isComplete())
        emit sigItemDownloadComplete(item->fullPath());
    // Cancelled and failed items leave too, without a signal.
    m_items.remove(item->id());
}
