/*
 * Exercises QtCefViewWidget and its engine against a local HttpTestServer: the script bridge, new
 * windows, downloads, the reload after an early load, page origins, engine flags and the window
 * mask. Routes are registered once in initTestCase() and shared by the slots, so request counts
 * grow over the whole run and are compared with a value taken beforehand. Most checks poll,
 * because page scripts, downloads and windows finish later through the event loop. After each slot
 * or data row, cleanup() closes views left open.
 */
#include "httptestserver.h"
#include "pluginfolderscheme.h"
#include "qcefcontext.h"
#include "qtceftestwidget.h"
#include "qtcefviewwidget.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineSettings>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>

namespace {
// Uses the bridge in its three forms as it loads: a method call, a query answered through a
// promise and a query answered through callbacks. Outcomes are left in window.bridgeAnswer and
// window.refused, since a test can read globals but not wait on a promise.
const QByteArray kBridgePage = R"HTML(<!doctype html><html><head><title>bridge</title></head><body>
<script>
CallBridge.invokeMethod('TestMethod', 7, 'seven');
CallBridge.query('hello bridge').then(function (answer) { window.bridgeAnswer = answer; },
                                      function (e) { window.bridgeAnswer = 'failed ' + e.code; });
CallBridge.query({ request: 'refuse me', onSuccess: function () { window.refused = 'answered'; },
                   onFailure: function (code, message) { window.refused = code + ':' + message; } });
</script></body></html>)HTML";

// 24 bytes repeated 4096 times make 98304 bytes, so the transfers cut at 1000 and stalled at 4096
// bytes stop well before the end.
const QByteArray kPluginArchive = QByteArray("PK\x03\x04 plugin archive body ", 24).repeated(4096);

// An answer never cached, offered as a file to save when fileName is given.
HttpTestServer::Response route(const QByteArray &contentType, const QByteArray &body, const QByteArray &fileName = {})
{
    HttpTestServer::Response response;
    response.headers = {{"Content-Type", contentType}, {"Cache-Control", "no-store"}};
    if (!fileName.isEmpty())
        response.headers.append({"Content-Disposition", "attachment; filename=\"" + fileName + "\""});
    response.body = body;
    return response;
}

// Routes and counts go by the bare path, so "/p2?x=1" is the same as "/p2".
QByteArray pathWithoutQuery(const HttpTestServer::Request &request)
{
    return request.path.split('?').value(0);
}
}

class TestWebView : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_server;
    // Filled before the handler is set; the handler looks up each request here.
    QHash<QByteArray, HttpTestServer::Response> m_routes;

    // Counts from the server's whole request record, so it includes requests made by earlier
    // slots. Take the count before acting and compare the difference.
    int hits(const QByteArray &path) const
    {
        const QList<HttpTestServer::Request> requests = m_server.requests();
        return int(std::count_if(requests.cbegin(), requests.cend(), [&path](const HttpTestServer::Request &request) {
            return pathWithoutQuery(request) == path;
        }));
    }

    // Runs the code in the main frame and returns the fourth argument of the result signal. An
    // invalid QVariant means that the script was not accepted or that no result came in 10
    // seconds; converted to a string it is empty, which makes it fit for polling.
    static QVariant evaluate(QCefView &view, const QString &code)
    {
        QSignalSpy results(&view, &QCefView::reportJavascriptResult);
        if (!view.executeJavascriptWithResult(QCefView::MainFrameID, code, QString(), QStringLiteral("test")))
            return QVariant();
        // wait() counts signals emitted after it begins, so this relies on the result arriving
        // through the event loop and not inside the call above.
        if (!results.wait(10000))
            return QVariant();
        return results.takeFirst().at(3);
    }

    // The engine's page behind a view.
    static QWebEnginePage *enginePage(const QCefView &view)
    {
        // The cast gives null for a view without an engine widget, and the caller gets null in
        // turn.
        auto *engine = qobject_cast<QWebEngineView *>(view.engineWidget());
        return engine ? engine->page() : nullptr;
    }

    // True means that a load ended within 20 seconds, not that it succeeded or that requests
    // started by the page's scripts are done. Values set by such requests still have to be polled.
    static bool loadAndWait(QCefView &view, const QString &url)
    {
        QSignalSpy ends(&view, &QCefView::loadEnd);
        view.navigateToUrl(url);
        return ends.wait(20000);
    }

    // Finds visible views that are windows of their own. Passing the view under test leaves just
    // the windows it opened; passing null returns them all.
    static QList<QCefView *> topLevelViews(const QWidget *except)
    {
        QList<QCefView *> views;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *view = qobject_cast<QCefView *>(widget);
            if (view && view != except && view->isVisible())
                views.append(view);
        }
        return views;
    }

private slots:
    // Qt Test calls this after each slot and each data row, also after a failed one. A check that
    // fails returns from its slot at once, so a window opened by the page could otherwise stay and
    // be counted by the next row.
    void cleanup()
    {
        for (QCefView *view : topLevelViews(nullptr))
            view->close();
    }

    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the web view tests need an X server (run them under xvfb-run)");
        // The server must listen before any slot asks it for an address.
        QVERIFY(m_server.listen());
        const QByteArray html = "text/html; charset=utf-8";
        m_routes.insert("/bridge", route(html, kBridgePage));
        m_routes.insert("/p2", route(html, "<html><head><title>second</title></head><body>2</body></html>"));
        m_routes.insert("/slow", route(html, "<html><body>slow</body></html>"));
        // Long enough that the reload timer of the early-load tests, at 1000 ms, fires while the
        // first answer is still pending.
        m_routes["/slow"].delayMs = 2500;
        m_routes.insert("/x.ovPlugin.zip", route("application/zip", kPluginArchive, "x.ovPlugin.zip"));
        // Offers the same file name as the good archive, so both aim at one target and the test
        // can see whether a failed transfer touches it.
        m_routes.insert("/broken.ovPlugin.zip", route("application/zip", kPluginArchive, "x.ovPlugin.zip"));
        m_routes["/broken.ovPlugin.zip"].closeAfterBytes = 1000;
        m_routes.insert("/endless.ovProfile.zip", route("application/zip", kPluginArchive, "p.ovProfile.zip"));
        // The transfer stops partway without ending, which keeps a download running for as long as
        // a test needs it.
        m_routes["/endless.ovProfile.zip"].stallAfterBytes = 4096;
        // The suggested name tries to climb two folders up from wherever the download would be
        // put.
        m_routes.insert("/evil", route("application/zip", "evil body", "../../evil.zip"));
        m_routes.insert("/song", route("audio/mpeg", "ID3 song", "song.mp3"));
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response notFound;
            notFound.status = 404;
            // An unknown path gets the 404 through the default value of the lookup.
            return m_routes.value(pathWithoutQuery(request), notFound);
        });
    }

    void pageCallsTheBridgeAndGetsAnswers()
    {
        QtCefViewWidget view(QString(), nullptr);
        view.resize(400, 300);
        view.show();
        QSignalSpy invoked(&view, &QCefView::invokeMethod);
        // Connected before the page loads, because the page sends its queries while loading.
        connect(&view, &QCefView::cefQueryRequest, &view, [&view](const int &, const qint64 &, const QCefQuery &query) {
            // The signal hands over a const query, so the result is set on a copy, which is then
            // sent back.
            QCefQuery answer = query;
            if (query.request() == QLatin1String("refuse me"))
                answer.setResponseResult(false, QStringLiteral("no"), 42);
            else
                answer.setResponseResult(true, query.request().toUpper(), 0);
            QVERIFY(view.responseQCefQuery(answer));
            QVERIFY(!view.responseQCefQuery(answer)); // a query is answered once
        });
        QVERIFY(loadAndWait(view, m_server.url("/bridge")));

        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "window.bridgeAnswer").toString(), QString("HELLO BRIDGE"), 10000);
        // The refusal reaches onFailure with both values given above: code 42 and the message
        // "no".
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "window.refused").toString(), QString("42:no"), 10000);
        // The page makes a single method call, so a second signal would mean it was delivered
        // twice.
        QTRY_COMPARE(invoked.count(), 1);
        QCOMPARE(invoked.at(0).at(0).toInt(), view.getBrowserId());
        QCOMPARE(invoked.at(0).at(2).toString(), QString("TestMethod"));
        // The arguments keep their order and types: 7 arrives as a number and "seven" as a string.
        QCOMPARE(invoked.at(0).at(3).toList(), (QVariantList{7, QString("seven")}));
        QCOMPARE(evaluate(view, "6 * 7").toInt(), 42);
    }

    void testWindowAnswersQueriesInUpperCase()
    {
        QStringList boxes;
        QTimer closer;
        // The window reports events in modal boxes, which would hold up the test. A modal box runs
        // its own event loop, so the timer still fires there, notes the title and closes the box.
        connect(&closer, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
        // Must run before the window loads the page, or the first box would wait for a click.
        closer.start(20);
        QtCefTestWidget window;
        window.show();
        window.createCefViewWidget(m_server.url("/bridge"));
        auto *view = window.findChild<QtCefViewWidget *>();
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*view, "window.bridgeAnswer").toString(), QString("HELLO BRIDGE"), 15000);
        // This window accepts each query, even the one that the test above refuses, so onSuccess
        // runs and leaves "answered".
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*view, "window.refused").toString(), QString("answered"), 15000);
        // Checks that each kind of box was seen, without fixing how many there were or in which
        // order.
        QVERIFY(boxes.contains("QCef InvokeMethod Notify"));
        QVERIFY(boxes.contains("QCef Query Request"));
        QVERIFY(boxes.contains("Javascript result notification"));
    }

    // Two rules are covered. Without window features, the new window has the view's size of 500 by
    // 400 and takes its title from the name in the script, or from the view if there is no name.
    // With features, it has the size asked for, and its title is newPopupTitle or else the view's
    // title; the name Pop is not used.
    void windowOpenMakesTitledTopLevelWindows_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("popupTitle");
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<QSize>("expectedSize");
        QTest::newRow("named window") << "window.open('/p2', 'Name')" << QString() << "Name" << QSize(500, 400);
        QTest::newRow("unnamed window takes the view's title")
            << "window.open('/p2')" << QString() << "Parent title" << QSize(500, 400);
        QTest::newRow("pop-up takes newPopupTitle")
            << "window.open('/p2', 'Pop', 'width=320,height=200')" << "Popup title" << "Popup title" << QSize(320, 200);
        QTest::newRow("pop-up without newPopupTitle takes the view's title")
            << "window.open('/p2', 'Pop', 'width=320,height=200')" << QString() << "Parent title" << QSize(320, 200);
    }

    void windowOpenMakesTitledTopLevelWindows()
    {
        QFETCH(QString, script);
        QFETCH(QString, popupTitle);
        QFETCH(QString, expectedTitle);
        QFETCH(QSize, expectedSize);
        QtCefViewWidget view(QString(), nullptr);
        view.resize(500, 400);
        view.setWindowTitle("Parent title");
        // An empty title in the row means that the property is not set at all, which is the case
        // the fallback rows need.
        if (!popupTitle.isEmpty())
            view.setProperty("newPopupTitle", popupTitle);
        view.show();
        // A page from the server has to be open first, so that "/p2" in the script resolves to the
        // server's address.
        QVERIFY(loadAndWait(view, m_server.url("/p2")));

        view.executeJavascript(QCefView::MainFrameID, script, QString());
        // The script runs later in the page, so the new window is waited for; this view is left
        // out of the count.
        QTRY_COMPARE_WITH_TIMEOUT(topLevelViews(&view).size(), 1, 10000);
        // Guarded, because the window deletes itself when closed and the last check relies on
        // seeing that.
        QPointer<QCefView> opened = topLevelViews(&view).first();
        QCOMPARE(opened->windowTitle(), expectedTitle);
        QCOMPARE(opened->size(), expectedSize);
        QVERIFY(opened->isWindow());
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(*opened, "document.title").toString(), QString("second"), 10000);
        opened->close();
        QTRY_VERIFY(opened.isNull()); // deleted on close
    }

    void downloadsAreFiledIntoTheirFolder()
    {
        const QString target = TestEnvironment::instance().appData() + "/plugins/x.ovPlugin.zip";
        QDir().mkpath(QFileInfo(target).absolutePath());
        {
            // An older file at the target lets the test tell a replaced file from one left alone.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old archive");
        }
        QtCefViewWidget view(QString(), nullptr);
        view.show();
        QSignalSpy completed(view.getCefDownloadManager(), &QtCefDownloadManager::sigItemDownloadComplete);

        // A broken transfer leaves the old file as it was.
        QPointer<QWebEngineDownloadRequest> broken;
        // The download manager's completion signal must stay silent for a failed transfer, so it
        // cannot tell when to stop waiting. The engine's own request is caught here for that
        // purpose.
        const QMetaObject::Connection watch = connect(
            enginePage(view)->profile(), &QWebEngineProfile::downloadRequested, this,
            [&broken](QWebEngineDownloadRequest *request) { broken = request; });
        view.navigateToUrl(m_server.url("/broken.ovPlugin.zip"));
        // Finished means over, not successful. Checking the signal count before this point could
        // pass merely because the transfer was still running.
        QTRY_VERIFY_WITH_TIMEOUT(broken && broken->isFinished(), 20000);
        // The lambda refers to a local variable while its context is the whole test object, so the
        // connection is taken down once the wait is over.
        disconnect(watch);
        QCOMPARE(completed.count(), 0);
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old archive"));
        kept.close();

        view.navigateToUrl(m_server.url("/x.ovPlugin.zip"));
        QVERIFY(completed.wait(20000));
        QCOMPARE(completed.at(0).at(0).toString(), QDir::toNativeSeparators(target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kPluginArchive);
        // Hidden files are listed too, so a leftover whose name starts with a dot would be found.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"x.ovPlugin.zip"}); // no temporary file left

        // Emptied so that index 0 below is the signal for the next download.
        completed.clear();
        view.navigateToUrl(m_server.url("/song"));
        QVERIFY(completed.wait(20000));
        QCOMPARE(completed.at(0).at(0).toString(), TestEnvironment::instance().appData() + "/audio/song.mp3");
    }

    // The server suggests "../../evil.zip". Joined to the downloads folder as it stands, that
    // would land beside the application data folder, so the test checks where the file went and
    // that nothing appeared outside.
    void suggestedNameCannotLeaveTheFolder()
    {
        const QString appData = TestEnvironment::instance().appData();
        QtCefViewWidget view(QString(), nullptr);
        view.show();
        QSignalSpy completed(view.getCefDownloadManager(), &QtCefDownloadManager::sigItemDownloadComplete);
        view.navigateToUrl(m_server.url("/evil"));
        QVERIFY(completed.wait(20000));
        const QString path = completed.at(0).at(0).toString();
        QVERIFY2(path.startsWith(appData + "/downloads/"), qPrintable(path));
        QVERIFY(!path.contains(".."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("evil body"));
        QVERIFY(!QFile::exists(QFileInfo(appData).absolutePath() + "/evil.zip"));
        QVERIFY(!QFile::exists(QFileInfo(appData + "/..").absolutePath() + "/evil.zip"));
    }

    // A name is reduced to its last part before a folder is chosen: "a/b/x.ovPlugin.zip" becomes
    // "x.ovPlugin.zip" and goes to plugins. The endings are matched with their case, so "song.MP3"
    // is not taken for audio and goes to downloads. A name with nothing left after the reduction,
    // such as "plugins/" or "..", has no target.
    void downloadTargets_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("relative");
        QTest::newRow("plugin") << "x.ovPlugin.zip" << "plugins/x.ovPlugin.zip";
        QTest::newRow("icon pack") << "a.ovIconPack.zip" << "icons/a.ovIconPack.zip";
        QTest::newRow("profile") << "p.ovProfile.zip" << "profiles/p.ovProfile.zip";
        QTest::newRow("plain zip") << "x.zip" << "downloads/x.zip";
        QTest::newRow("plugin without zip") << "x.ovPlugin" << "downloads/x.ovPlugin";
        QTest::newRow("mp3") << "song.mp3" << "audio/song.mp3";
        QTest::newRow("mp4") << "clip.mp4" << "audio/clip.mp4";
        QTest::newRow("capital MP3") << "song.MP3" << "downloads/song.MP3";
        QTest::newRow("capital ZIP plugin") << "x.ovPlugin.ZIP" << "downloads/x.ovPlugin.ZIP";
        QTest::newRow("climbing name") << "../../evil.zip" << "downloads/evil.zip";
        QTest::newRow("folder in name") << "a/b/x.ovPlugin.zip" << "plugins/x.ovPlugin.zip";
        QTest::newRow("absolute name") << "/etc/passwd" << "downloads/passwd";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("ends in slash") << "plugins/" << "";
    }

    void downloadTargets()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, relative);
        // An empty relative path expects an empty result and not the bare data folder.
        const QString expected = relative.isEmpty() ? QString() : TestEnvironment::instance().appData() + "/" + relative;
        QCOMPARE(QtCefViewWidget::downloadTargetPath(suggested), expected);
    }

    // The one load-error text the store, the keyboard page and plugin pages log.
    void loadErrorTextNamesTheSixValues()
    {
        // The flag is written as 1 or 0. In the second call, filling the text by one arg() after
        // another would put a later value into the %1 of the message, so the exact comparison
        // guards against that.
        QCOMPARE(QCefView::loadErrorText(3, 0, true, -105, "ERR_NAME_NOT_RESOLVED", "http://x.invalid/", "StoreWebView is null"),
                 QStringLiteral("QCefView::loadError, browserId = 3, frameId = 0, isMainFrame = 1, errorCode = -105, "
                                "errorMsg = ERR_NAME_NOT_RESOLVED, failedUrl = http://x.invalid/, StoreWebView is null"));
        // Texts holding %-markers are taken as they are.
        QCOMPARE(QCefView::loadErrorText(1, 7, false, 2, "%1 failed", "file:///a%20b", "webView is null"),
                 QStringLiteral("QCefView::loadError, browserId = 1, frameId = 7, isMainFrame = 0, errorCode = 2, "
                                "errorMsg = %1 failed, failedUrl = file:///a%20b, webView is null"));
    }

    void destroyingTheViewCancelsRunningDownloads()
    {
        const QString folder = TestEnvironment::instance().appData() + "/profiles";
        // On the heap, so that it can be deleted in the middle of the transfer.
        auto *view = new QtCefViewWidget(QString(), nullptr);
        view->show();
        QSignalSpy completed(view->getCefDownloadManager(), &QtCefDownloadManager::sigItemDownloadComplete);
        view->navigateToUrl(m_server.url("/endless.ovProfile.zip"));
        // A partial file on disk proves that the download is under way; deleting the view earlier
        // would test nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({"*.part*"}, QDir::Files | QDir::Hidden).isEmpty(), 10000);
        QPointer<QtCefDownloadManager> manager = view->getCefDownloadManager();
        delete view;
        // The manager must be gone as soon as the view is, without waiting for the event loop.
        QVERIFY(manager.isNull());
        // The partial file may be removed a little later, so its absence is polled.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(folder).entryList({"*.part*"}, QDir::Files | QDir::Hidden).isEmpty(), 10000);
        QVERIFY(!QFile::exists(folder + "/p.ovProfile.zip"));
        QCOMPARE(completed.count(), 0);
    }

    void earlyLoadIsReloadedOnceAfterTheBrowserExists()
    {
        const int before = hits("/slow");
        QtCefViewWidget view(m_server.url("/slow"), nullptr);
        // Emitted by hand to put the view in the state of a load that began before the browser
        // existed. The view notes it and reloads once when its timer fires.
        emit view.loadStartBeforeCefBrowserCreate();
        QVERIFY(view.isLoadStateChangedBeforeCefBrowserCreated());
        // The first answer comes after 2500 ms; the reload goes out at 1000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(hits("/slow"), before + 2, 5000);
        // The reload goes out at about 1000 ms and is answered 2500 ms later, at about 3500 ms.
        // Waiting 4000 ms more goes past that, so a third request would be seen.
        QTest::qWait(4000);
        QCOMPARE(hits("/slow"), before + 2);
    }

    void loadWithoutEarlyStartIsNotReloaded()
    {
        const int before = hits("/slow");
        QtCefViewWidget view(m_server.url("/slow"), nullptr);
        QSignalSpy ends(&view, &QCefView::loadEnd);
        QVERIFY(ends.wait(20000));
        // Longer than the 1000 ms after which a reload would go out. One request and one load end
        // then show that none was made.
        QTest::qWait(1500);
        QCOMPARE(hits("/slow"), before + 1);
        QCOMPARE(ends.count(), 1);
        QVERIFY(!view.isLoadStateChangedBeforeCefBrowserCreated());
    }

    void loadEndBeforeTheTimerPreventsTheReload()
    {
        QtCefViewWidget view(QString(), nullptr);
        QSignalSpy starts(&view, &QCefView::loadStart);
        // The other early signal also prepares a reload, but here the quick page ends its load
        // before the timer fires, which must cancel it.
        emit view.loadingStateChangedBeforeCefBrowserCreate();
        QVERIFY(loadAndWait(view, m_server.url("/p2")));
        // Taken after the load, so that any further start in the next 1500 ms can be put down to a
        // reload.
        const int startsAfterLoad = starts.count();
        QTest::qWait(1500);
        QCOMPARE(starts.count(), startsAfterLoad);
    }

    // A local page (the preload page) reads the files beside it without any engine switch that
    // opens local files to each other.
    void localPageReadsItsOwnFiles()
    {
        // With this switch set the read below would succeed whatever the view does, so the test
        // would prove nothing.
        QVERIFY2(!qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("allow-file-access-from-files"),
                 qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData());
        QTemporaryDir plugin;
        QFile strings(plugin.filePath("en.json"));
        QVERIFY(strings.open(QIODevice::WriteOnly));
        strings.write(R"({"Name":"Counter"})");
        strings.close();
        QFile page(plugin.filePath("index.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><script>"
                   "var request = new XMLHttpRequest();"
                   "request.onload = function () { window.strings = request.responseText; };"
                   "request.onerror = function () { window.strings = 'refused'; };"
                   "request.open('GET', 'en.json'); request.send();"
                   "</script></body></html>");
        page.close();

        QtCefViewWidget view(QString(), nullptr);
        // The page is opened by a file address, not through the plugin scheme, so its request for
        // en.json goes to a file address too.
        QVERIFY(loadAndWait(view, QUrl::fromLocalFile(plugin.filePath("index.html")).toString()));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "String(window.strings)").toString(), QString(R"({"Name":"Counter"})"),
                                  10000);
    }

    // A plugin's page served from its folder's own origin reads its own files, and neither local
    // files nor another plugin's; its storage is its own.
    void pluginFolderPagesKeepToTheirOrigin()
    {
        // Two plugin folders side by side: the page in own tries to reach the file in other.
        QTemporaryDir plugins;
        const QString own = plugins.filePath("own.ovPlugin");
        const QString other = plugins.filePath("other.ovPlugin");
        writeFile(own + "/pi/en.json", R"({"Name":"Counter"})");
        writeFile(other + "/secret.txt", "other's secret");
        // Reads the key written by the first plugin's page and notes what it sees before storing a
        // value of its own.
        writeFile(other + "/index.html", "<html><body><script>window.seen = String(localStorage.getItem('secret'));"
                                         "localStorage.setItem('mine', 'other');</script></body></html>");
        const QString otherSecret = PluginFolderScheme::url(other, other + "/secret.txt");
        QVERIFY(otherSecret.startsWith("orvane-plugin://"));
        // Each request records its text or "refused" under a name. A blocked address may raise an
        // exception in open() or send() instead of calling onerror, so both ways end in the same
        // word.
        writeFile(own + "/pi/index.html",
                  "<html><body><script>"
                  "window.results = {};"
                  "function get(name, address) {"
                  "  var request = new XMLHttpRequest();"
                  "  request.onload = function () { window.results[name] = request.responseText; };"
                  "  request.onerror = function () { window.results[name] = 'refused'; };"
                  "  try { request.open('GET', address); request.send(); } catch (e) { window.results[name] = 'refused'; }"
                  "}"
                  "get('own', 'en.json'); get('local', 'file:///etc/hostname'); get('other', '" + otherSecret.toUtf8() + "');"
                  "get('up', '../../other.ovPlugin/secret.txt');"
                  "localStorage.setItem('secret', 'own');"
                  "window.results.stored = localStorage.getItem('secret');"
                  "</script></body></html>");

        QtCefViewWidget view(QString(), nullptr);
        const QString page = PluginFolderScheme::url(own, own + "/pi/index.html");
        QVERIFY(loadAndWait(view, page));
        // Gives "undefined" until the request of that name has ended, which is why the callers
        // poll.
        const auto result = [&view](const QString &name) {
            return evaluate(view, "String(window.results['" + name + "'])").toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(result("own"), QString(R"({"Name":"Counter"})"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(result("local"), QString("refused"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(result("other"), QString("refused"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(result("up"), QString("refused"), 10000);
        // Storage is written and read back directly by the script, so no polling is needed once
        // the results above are in.
        QCOMPARE(result("stored"), QString("own"));

        // Loaded after the first page has stored its secret, in the same view; in the other order
        // an empty storage would show nothing.
        QVERIFY(loadAndWait(view, PluginFolderScheme::url(other, other + "/index.html")));
        // "null" means the script ran and found no such key, while "undefined" would mean it had
        // not run yet.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "String(window.seen)").toString(), QString("null"), 10000);
        // Outside its folder there is no address for a file.
        QCOMPARE(PluginFolderScheme::url(own, other + "/secret.txt"), QString());
    }

    // A page given clipboard access may copy to the clipboard but never read it back.
    void clipboardIsWriteOnly()
    {
        QCefSetting setting;
        setting.setJavascriptAccessClipboard(true);
        QtCefViewWidget view(QString(), &setting);
        QVERIFY(enginePage(view));
        // The engine has one attribute for clipboard access and another for pasting by script; the
        // setting must turn on the first and leave the second off.
        QVERIFY(enginePage(view)->settings()->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
        QVERIFY(!enginePage(view)->settings()->testAttribute(QWebEngineSettings::JavascriptCanPaste));
    }

    void engineFlagsFromTheConfiguration()
    {
        // A list of allowed switches is applied: of the seven added here, two reach the engine, in
        // the order they were added and with the value joined by "=". The debugging port does not
        // appear among the flags either.
        QCefConfig config;
        config.addCommandLineSwitch("allow-file-access-from-files");
        config.addCommandLineSwitchWithValue("autoplay-policy", "no-user-gesture-required");
        config.addCommandLineSwitch("disable-web-security");
        config.addCommandLineSwitch("auto-accept-camera-and-microphone-capture");
        config.addCommandLineSwitch("enable-gpu");
        config.addCommandLineSwitch("use-webgl2");
        config.addCommandLineSwitchWithValue("auto-select-desktop-capture-source", "Entire screen");
        config.setRemoteDebuggingPort(23519);
        QCOMPARE(QCefContext::chromiumFlags(config),
                 QByteArray("--allow-file-access-from-files --autoplay-policy=no-user-gesture-required"));
        // Turning the passthrough off drops even the two switches that were let through above.
        config.setCommandLinePassthroughDisabled(true);
        QCOMPARE(QCefContext::chromiumFlags(config), QByteArray());
        QCefContext::prepareEnvironment();
        QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--disable-gpu"));
        // Chromium does not start as root with its sandbox on, so the variable must be set for
        // root and must stay unset for other users.
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0);
    }

    void maskFollowsTheSize()
    {
        QtCefViewWidget view(QString(), nullptr);
        view.show();
        view.resize(300, 200);
        // The mask has to shrink as well as grow, so a larger size is tried before a smaller one.
        QTRY_COMPARE(view.mask().boundingRect(), QRect(0, 0, 300, 200));
        view.resize(120, 90);
        QTRY_COMPARE(view.mask().boundingRect(), QRect(0, 0, 120, 90));
        // A bounding rectangle would also fit a hollow region, so the centre of the 120 by 90 view
        // is tested too.
        QVERIFY(view.mask().contains(QPoint(60, 45)));
    }
};

ORVANE_TEST_MAIN(TestWebView)
#include "tst_webview.moc"
