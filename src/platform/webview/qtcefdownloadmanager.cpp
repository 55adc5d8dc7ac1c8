#include "qtcefdownloadmanager.h"

QtCefDownloadManager::QtCefDownloadManager(QObject *parent)
    : QObject(parent)
{
}

QtCefDownloadManager::~QtCefDownloadManager()
{
    for (const QSharedPointer<QCefDownloadItem> &item : std::as_const(m_items))
        item->cancel();
}

void QtCefDownloadManager::addNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &path)
{
    m_items.insert(item->id(), item);
    item->start(path, false);
}

void QtCefDownloadManager::updateDownloadItem(const QSharedPointer<QCefDownloadItem> &item)
{
    if (!item->isCanceled() && !item->isComplete())
        return;
    if (item->isComplete())
        emit sigItemDownloadComplete(item->fullPath());
    m_items.remove(item->id());
}
