#include "webpageopener.h"

#include "oneshotthread.h"

#include <QDesktopServices>
#include <QUrl>

namespace WebPageOpener {

bool isWebAddress(const QString &text)
{
    const QString scheme = QUrl(text.trimmed(), QUrl::TolerantMode).scheme();
    return scheme.isEmpty() || scheme.compare("http", Qt::CaseInsensitive) == 0
           || scheme.compare("https", Qt::CaseInsensitive) == 0;
}

void open(const QString &address, std::function<void()> notOpened)
{
    const QString text = address.trimmed();
    OneShotThread::run([text, notOpened = std::move(notOpened)] {
        const QUrl parsed(text, QUrl::TolerantMode);
        const bool opened = parsed.scheme().isEmpty()
                                ? QDesktopServices::openUrl(QUrl("https://" + text, QUrl::TolerantMode))
                                      || QDesktopServices::openUrl(QUrl("http://" + text, QUrl::TolerantMode))
                                : QDesktopServices::openUrl(parsed);
        if (!opened && notOpened)
            notOpened();
    });
}
}
