/*
 * Runs the shared FetcherManager against the local service and checks three things: the lists it
 * hands back, the files under PlaskirPage and the requests the service received. The service
 * starts once, before the first test; init() then empties the cache folder, restores the fixture
 * lists and clears the request log ahead of each test or data row. It does not reset the manager,
 * so a test must let its runs finish before it returns. runFetch() does this by waiting for the
 * tutorial signal, which comes after the discovery one.
 */
#include "endlessanswers.h"
#include "fetchermanager.h"
#include "linksservicefixture.h"
#include "navigationcache.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QImageReader>
#include <QSignalSpy>

class TestContentFetchers : public QObject
{
    Q_OBJECT

private:
    LinksServiceFixture m_service;

    static QString cacheFolder(const QString &list)
    {
        return TestEnvironment::instance().appData() + "/PlaskirPage/" + list;
    }

    // Takes the picture's full address, query included, exactly as the served list has it once
    // "{server}" is replaced. The file name comes from NavigationCache, so the tests do not repeat
    // its naming rule.
    static QString cachedPicture(const QString &list, const QString &pictureUrl)
    {
        return cacheFolder(list) + "/" + NavigationCache::pictureFileName(pictureUrl);
    }

    // Runs one fetch (discovery, then tutorial) and waits for both results.
    static bool runFetch(const QString &language)
    {
        FetcherManager &manager = *FetcherManager::instance();
        // Both spies exist before start(), so no signal of this run can be missed.
        QSignalSpy discovery(&manager, &FetcherManager::discoveryReady);
        QSignalSpy tutorial(&manager, &FetcherManager::tutorialReady);
        manager.start(language);
        // wait() counts signals that arrive after it begins, so the tutorial result has to come
        // through the event loop. By then discovery must have reported exactly once; a second
        // report or a missing one fails the run, as does the 20 second limit.
        return tutorial.wait(20000) && discovery.count() == 1;
    }

    // Leaves out the two list requests. A picture asked for twice appears twice, so comparing the
    // size or content also catches repeated downloads.
    QStringList pictureRequests() const
    {
        QStringList pictures;
        for (const QString &target : m_service.requestTargets()) {
            if (target.startsWith("/pictures/"))
                pictures << target;
        }
        return pictures;
    }

    static QStringList links(const PictureEntryList &entries)
    {
        QStringList result;
        for (const PictureEntry &entry : entries)
            result << entry.second;
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_service.listen());
    }

    void init()
    {
        // Without the folder the next run finds no cached picture and has to download what the
        // lists name.
        QDir(TestEnvironment::instance().appData() + "/PlaskirPage").removeRecursively();
        m_service.setDiscoveryAnswer(LinksServiceFixture::fixture("discovery.json"));
        m_service.setTutorialAnswer(LinksServiceFixture::fixture("manual.json"));
        m_service.setSilent(false);
        m_service.clearRequests();
    }

    // Two runs over the same lists: the first fills the cache, the second has to be served from it
    // except for the lists themselves.
    void cachesListsAndScaledPicturesThenReusesThem()
    {
        QVERIFY(runFetch("en"));
        FetcherManager &manager = *FetcherManager::instance();
        QCOMPARE(manager.getDiscoveryData().size(), 7);
        for (const PictureEntry &entry : manager.getDiscoveryData())
            QVERIFY(!entry.first.isNull());
        const TutorialContent tutorial = manager.getTutorialData();
        QCOMPARE(tutorial.keys(), (QStringList{"A", "B"}));
        QCOMPARE(tutorial["A"].keys(), (QStringList{"a1", "a2"}));
        QCOMPARE(tutorial["B"].keys(), (QStringList{"b1"}));
        QCOMPARE(tutorial["A"]["a1"].size(), 2);
        QCOMPARE(tutorial["B"]["b1"].size(), 1);

        // The stored list has to match the served bytes, so the placeholder is replaced here just
        // as the service does it.
        QCOMPARE(readFile(cacheFolder("Discovery") + "/data.json"),
                 QByteArray(LinksServiceFixture::fixture("discovery.json"))
                     .replace("{server}", m_service.url(QString()).toUtf8()));
        QVERIFY(QFileInfo::exists(cacheFolder("Manual") + "/data.json"));
        // Large pictures shrink to fit 960 by 540, small ones grow to it; all are stored as JPEG.
        for (const char *name : {"card1.png", "small7.png"}) {
            const QString path = cachedPicture("Discovery", m_service.url(QStringLiteral("/pictures/") + name));
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            // Both sources are 16:9 and land on the same size: 1280 by 720 times 0.75, and 320 by
            // 180 times 3.
            QCOMPARE(reader.size(), QSize(960, 540));
        }
        // The picture of an entry without a topic is still stored.
        QVERIFY(QFileInfo::exists(cachedPicture("Manual", m_service.url("/pictures/tutorial5.png"))));
        // Seven cards and five tutorial pictures, each downloaded once; the fifth tutorial picture
        // counts although its entry appears under no topic.
        QCOMPARE(pictureRequests().size(), 7 + 5);

        // Downloaded entries come in the order their pictures complete, cached ones in the list's order.
        QStringList firstLinks = links(manager.getDiscoveryData());
        // Sorting is needed for the first run only: the second run's links are compared as they
        // come, which works because the fixture lists its links in text order.
        firstLinks.sort();
        // Emptied so that the results checked below cannot be left over from the first run.
        manager.clearDiscoveryData();
        manager.clearTutorialData();
        m_service.clearRequests();
        QVERIFY(runFetch("en"));
        // The exact match proves that no picture was requested again, and that discovery is asked
        // for before the tutorial.
        QCOMPARE(m_service.requestTargets(),
                 (QStringList{"/getDiscoverLinkbyLang?language=en", "/getManualLinkbyLang?language=en"}));
        QStringList secondLinks = links(manager.getDiscoveryData());
        QCOMPARE(secondLinks, firstLinks);
        QCOMPARE(manager.getTutorialData()["A"]["a1"].size(), 2);
    }

    // Fills the cache, removes one card's file and runs again: six cards come from disk and the
    // seventh is fetched.
    void missingPictureIsTheOnlyDownload()
    {
        QVERIFY(runFetch("en"));
        const QString dataFile = cacheFolder("Discovery") + "/data.json";
        const QDateTime written = QFileInfo(dataFile).lastModified();
        QVERIFY(QFile::remove(cachedPicture("Discovery", m_service.url("/pictures/card3.png"))));
        m_service.clearRequests();

        FetcherManager &manager = *FetcherManager::instance();
        QSignalSpy discovery(&manager, &FetcherManager::discoveryReady);
        manager.start("en");
        QVERIFY(discovery.wait(10000));
        QCOMPARE(pictureRequests(), QStringList{"/pictures/card3.png"});
        QCOMPARE(manager.getDiscoveryData().size(), 7);
        // Downloaded entries follow the ones found on disk.
        QCOMPARE(manager.getDiscoveryData().last().second, QString("https://example.invalid/card/3"));
        QVERIFY(QFileInfo(dataFile).lastModified() >= written);
        // Lets the second half of the run end inside this test; otherwise it would go on working
        // in the shared manager while the next test empties the cache.
        QSignalSpy tutorial(&manager, &FetcherManager::tutorialReady);
        QVERIFY(tutorial.wait(10000));
    }

    // Names from the network never reach the file system: a traversal name, two pictures whose addresses end
    // alike, and a picture that does not decode.
    void pictureFilesAreNamedByTheirAddress()
    {
        // "%2F" is an encoded slash: decoded, the last part of this address would read "../../x"
        // and lead two folders up.
        const QString traversal = m_service.url("/pictures/..%2F..%2Fx");
        const QByteArray json = "{\"data\":["
                                "{\"picture\":\"{server}/pictures/..%2F..%2Fx\",\"link\":\"l1\"},"
                                "{\"picture\":\"{server}/pictures/card1.png?v=1\",\"link\":\"l2\"},"
                                "{\"picture\":\"{server}/pictures/card2.png?v=1\",\"link\":\"l3\"},"
                                "{\"picture\":\"{server}/pictures/broken1.png\",\"link\":\"l4\"}]}";
        m_service.setDiscoveryAnswer(json);
        QVERIFY(runFetch("en"));

        const QString home = TestEnvironment::instance().home();
        const QString cacheRoot = TestEnvironment::instance().appData() + "/PlaskirPage/";
        // Searches the whole home folder, hidden files and subfolders included, because a file
        // written through the traversal name would lie outside the cache folder.
        QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QVERIFY2(QFileInfo(path).fileName() != "x", qPrintable(path));
            if (path.startsWith(cacheRoot)) {
                const QString relative = path.mid(cacheRoot.size());
                // Allows data.json or 64 lowercase hex digits with ".jpg", directly inside one of
                // the two list folders. A name taken over from the address, such as card1.png,
                // would not match.
                static const QRegularExpression cached("^(Discovery|Manual)/(data\\.json|[0-9a-f]{64}\\.jpg)$");
                QVERIFY2(cached.match(relative).hasMatch(), qPrintable(relative));
            }
        }
        QVERIFY(QFileInfo::exists(cachedPicture("Discovery", traversal)));
        const QImage first(cachedPicture("Discovery", m_service.url("/pictures/card1.png?v=1")));
        const QImage second(cachedPicture("Discovery", m_service.url("/pictures/card2.png?v=1")));
        QVERIFY(!first.isNull() && !second.isNull());
        // Tells the two files apart by background colour: the service paints card 1 with hue 47
        // and card 2 with hue 94, and the point (5, 5) lies in the corner, away from the centred
        // number.
        QVERIFY(first.pixelColor(5, 5) != second.pixelColor(5, 5));
        // The broken picture is recorded without an image and stored nowhere.
        QVERIFY(!QFileInfo::exists(cachedPicture("Discovery", m_service.url("/pictures/broken1.png"))));
        const PictureEntryList entries = FetcherManager::instance()->getDiscoveryData();
        QCOMPARE(entries.size(), 4);
        // Looked up by link, since the position of a downloaded entry depends on when its picture
        // completes.
        const auto broken = std::find_if(entries.cbegin(), entries.cend(),
                                         [](const PictureEntry &entry) { return entry.second == "l4"; });
        QVERIFY(broken != entries.cend() && broken->first.isNull());
    }

    // A picture whose answer never ends (no length, chunked, a terabyte announced) is cut off at
    // its limit: the list is shown without it, and nothing of it is stored.
    void endlessPictureIsCutOff()
    {
        TlsTestPeer endless;
        QVERIFY2(endless.start("endlesspeer.py", false), qPrintable(endless.error()));
        for (const QString &path : EndlessAnswers::paths("card.png")) {
            const QString address = endless.baseUrl().toString() + path;
            // The list still comes from the ordinary service; its one picture points at the
            // endless peer, so the address is written out in full instead of through "{server}".
            m_service.setDiscoveryAnswer("{\"data\":[{\"picture\":\"" + address.toUtf8() + "\",\"link\":\"l1\"}]}");
            // init() runs once for the whole loop, so the cache is emptied here for each further
            // path.
            QDir(TestEnvironment::instance().appData() + "/PlaskirPage").removeRecursively();
            QVERIFY(runFetch("en"));
            const QString overrun = EndlessAnswers::overrun(endless, path);
            // The returned text doubles as the failure message; an empty one means there is
            // nothing to report for this path.
            QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
            QVERIFY(!QFileInfo::exists(cachedPicture("Discovery", address)));
        }
    }

    // Neither answer is a JSON object: the first does not parse at all, the second parses but has
    // an array at the top where the lists have an object with "data".
    void failedListKeepsTheCache_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>");
        QTest::newRow("JSON array") << QByteArray("[1,2]");
    }

    // A good run fills the cache, then a bad discovery answer follows. Both signals still arrive,
    // the list in memory ends up empty and the stored data.json keeps its bytes.
    void failedListKeepsTheCache()
    {
        QFETCH(QByteArray, answer);
        QVERIFY(runFetch("en"));
        const QByteArray cached = readFile(cacheFolder("Discovery") + "/data.json");
        m_service.setDiscoveryAnswer(answer);
        m_service.clearRequests();
        QVERIFY(runFetch("en"));
        QVERIFY(FetcherManager::instance()->getDiscoveryData().isEmpty());
        QCOMPARE(readFile(cacheFolder("Discovery") + "/data.json"), cached);
        // Covers the tutorial half too: its list is unchanged and its pictures are already on
        // disk.
        QVERIFY(pictureRequests().isEmpty());
    }

    // Keys sort by character code, not by locale or number: "B" comes before "a" because capitals
    // have lower codes, and "10" before "2" because "1" is below "2". The first and third entries
    // share "a" and must end up under one key.
    void tutorialOrderIsTextOrder()
    {
        const QByteArray json = "{\"data\":["
                                "{\"picture\":\"{server}/pictures/t1.png\",\"index1\":\"a\",\"index2\":\"2\"},"
                                "{\"picture\":\"{server}/pictures/t2.png\",\"index1\":\"B\",\"index2\":\"x\"},"
                                "{\"picture\":\"{server}/pictures/t3.png\",\"index1\":\"a\",\"index2\":\"10\"},"
                                "{\"picture\":\"{server}/pictures/t4.png\",\"index1\":\"b\",\"index2\":\"x\"}]}";
        m_service.setTutorialAnswer(json);
        QVERIFY(runFetch("en"));
        const TutorialContent tutorial = FetcherManager::instance()->getTutorialData();
        QCOMPARE(tutorial.keys(), (QStringList{"B", "a", "b"}));
        QCOMPARE(tutorial["a"].keys(), (QStringList{"10", "2"}));
    }

    // The two list addresses spell Chinese differently: both "zh" and "zh_CN" become "zh" for
    // discovery and "zh_CN" for the tutorial, while "en" goes out unchanged.
    void serviceLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("zh") << "zh"
                            << QStringList{"/getDiscoverLinkbyLang?language=zh", "/getManualLinkbyLang?language=zh_CN"};
        QTest::newRow("zh_CN") << "zh_CN"
                               << QStringList{"/getDiscoverLinkbyLang?language=zh",
                                              "/getManualLinkbyLang?language=zh_CN"};
        QTest::newRow("en") << "en"
                            << QStringList{"/getDiscoverLinkbyLang?language=en", "/getManualLinkbyLang?language=en"};
    }

    void serviceLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, targets);
        // Empty lists name no pictures, so the request log holds just the two list requests and
        // can be compared whole.
        m_service.setDiscoveryAnswer("{\"data\":[]}");
        m_service.setTutorialAnswer("{\"data\":[]}");
        QVERIFY(runFetch(language));
        QCOMPARE(m_service.requestTargets(), targets);
    }

    void secondStartDuringDiscoveryIsIgnored()
    {
        FetcherManager &manager = *FetcherManager::instance();
        QSignalSpy discovery(&manager, &FetcherManager::discoveryReady);
        QSignalSpy tutorial(&manager, &FetcherManager::tutorialReady);
        manager.start("en");
        manager.start("zh");
        QVERIFY(tutorial.wait(20000));
        // Leaves time for signals of a second run to show up before the counts are checked.
        QTest::qWait(300);
        QCOMPARE(discovery.count(), 1);
        QCOMPARE(tutorial.count(), 1);
        QVERIFY(!m_service.requestTargets().join(' ').contains("language=zh"));
    }

    // A run started while the previous tutorial fetch still works leaves that fetch to finish on its own.
    void newRunDuringTheTutorialPhase()
    {
        FetcherManager &manager = *FetcherManager::instance();
        QSignalSpy discovery(&manager, &FetcherManager::discoveryReady);
        QSignalSpy tutorial(&manager, &FetcherManager::tutorialReady);
        // Queued, so start() is called after the emission of discoveryReady has returned; single
        // shot, so the second run's own signal does not start a third.
        connect(
            &manager, &FetcherManager::discoveryReady, this, [&manager] { manager.start("en"); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        manager.start("en");
        QTRY_COMPARE_WITH_TIMEOUT(tutorial.count(), 2, 20000);
        QCOMPARE(discovery.count(), 2);
        // Two tutorial fetches overlapped, yet the topic holds its two entries and not four.
        QCOMPARE(manager.getTutorialData()["A"]["a1"].size(), 2);
    }
};

ORVANE_TEST_MAIN(TestContentFetchers)
#include "tst_contentfetchers.moc"
