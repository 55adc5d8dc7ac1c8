/*
 * Takes over the opening of web, mail and file addresses from QDesktopServices. install()
 * registers one shared object as the handler for four schemes, and Qt then calls its open() by
 * name. That passes the address to DesktopHandOver through OneShotThread and reports a failure to
 * OpenFailures.
 */
#include "urlhandover.h"

#include "desktophandover.h"
#include "oneshotthread.h"
#include "openfailures.h"
#include "tokenredaction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {
// A program xdg-open still runs after this long took the page or the file.
constexpr int handOverWaitMs = 10000;
}

void UrlHandOver::install()
{
    // Made once and never deleted, so the registered handler stays valid for the whole run.
    static UrlHandOver *const handOver = [] {
        auto *created = new UrlHandOver;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    for (const QString scheme : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                 QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, handOver, "open");
}

void UrlHandOver::open(const QUrl &url)
{
    // The address is captured by value because the lambda may still run after open() has returned.
    OneShotThread::run([url] {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("mailto")) {
            if (!DesktopHandOver::openMail(url).opened)
                OpenFailures::instance()->reportMailAddress(url.path());
        } else if (scheme == QLatin1String("file")) {
            if (!DesktopHandOver::openFile(url.toLocalFile(), handOverWaitMs).opened)
                OpenFailures::instance()->reportFile(url.toLocalFile());
        } else if (!DesktopHandOver::openUrl(url, TokenRedaction::redacted(url.toString()), handOverWaitMs).opened) {
            OpenFailures::instance()->reportWebPage(url.toString());
        }
    });
}
