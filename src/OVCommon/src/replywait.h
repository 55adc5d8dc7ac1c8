#pragma once

#include <QEventLoop>
#include <QNetworkReply>
#include <QObject>

// Blocks in a local event loop until the reply has finished.
inline void waitForReply(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
}
