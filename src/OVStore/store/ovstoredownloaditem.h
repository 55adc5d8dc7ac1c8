#pragma once

#include "downloader.h"

#include <QPointer>
#include <QString>

// One download the store page asked for, from its request until a completion takes it.
struct OVStoreDownloadItem
{
    QPointer<Downloader> downloader; // null for an item listed without a download
    QString device;                  // the model current when the request arrived
    QString module;                  // the request's "orvaneStoreModule"
    QString url;
    QString fileName;                // everything after the last "/" of url
    QString folder;                  // the content folder of the kind
    QString title;
    qint64 totalSize = 0;            // the total of the first progress report
};
