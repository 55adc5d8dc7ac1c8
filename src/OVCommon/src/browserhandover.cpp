/*
 * Sends http and https addresses opened through QDesktopServices to a separate thread, which hands
 * them to the desktop and reports a page that did not open.
 */
#include "browserhandover.h"

#include "desktophandover.h"
#include "oneshotthread.h"
#include "openfailures.h"
#include "tokenredaction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {
// A browser xdg-open still runs after this long took the page.
constexpr int handOverWaitMs = 10000;
}

void BrowserHandOver::install()
{
    // Made on the first call and never deleted, so the registered handler stays valid; later calls
    // register the same object again.
    static BrowserHandOver *const handOver = [] {
        auto *created = new BrowserHandOver;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    for (const QString scheme : {QStringLiteral("http"), QStringLiteral("https")})
        QDesktopServices::setUrlHandler(scheme, handOver, "open");
}

void BrowserHandOver::open(const QUrl &url)
{
    // The address is captured by value, since the work may outlast this call.
    OneShotThread::run([url] {
        if (!DesktopHandOver::openUrl(url, TokenRedaction::redacted(url.toString()), handOverWaitMs).opened)
            OpenFailures::instance()->reportWebPage(url.toString());
    });
}
