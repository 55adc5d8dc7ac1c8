#pragma once

#include "qcefdownloaditem.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

// Keeps the downloads of one view by identifier, starts them into a path and reports completed ones.
class QtCefDownloadManager : public QObject
{
    Q_OBJECT
public:
    explicit QtCefDownloadManager(QObject *parent = nullptr);
    ~QtCefDownloadManager() override;

    void addNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &path);
    void updateDownloadItem(const QSharedPointer<QCefDownloadItem> &item);

signals:
    void sigItemDownloadComplete(const QString &fullPath);

private:
    QMap<int, QSharedPointer<QCefDownloadItem>> m_items;
};
