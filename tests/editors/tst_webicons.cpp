/*
 * Drives the icon search of the editor label end to end: a test writes pages into a temporary
 * folder served by python3, hands over an address and polls the key's saved JSON until its image
 * name changes. The pictures, both servers and the plugin are set up once for the class; each test
 * then gets a fresh page with two keys that show the same stored picture, so a changed name tells
 * that a search has ended. A second listener that accepts and stays silent brings about the
 * timeouts. The link parser is also tested alone, with no server involved.
 */
#include "boundedreply.h"
#include "configfile.h"
#include "endlessanswers.h"
#include "freeport.h"
#include "keypage.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"
#include "webiconfetch.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {
const QString pluginFolder = QStringLiteral("com.example.web.ovPlugin");
const QString pluginAction = QStringLiteral("com.example.web.action");
// A picture the program stored earlier; a reset replaces it with the action's default.
const QString customName = QStringLiteral("CUSTOMPICTURE0123456789ABCD.png");

// True only if every byte was taken, so a short write fails the caller's check. Opening for
// writing truncates, so a shorter index.html keeps no tail of the page an earlier row wrote. The
// file is closed on return, before any request can ask for it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// head goes in as it stands, without escaping, so a test decides the exact quotes and attribute
// order that the parser meets.
QByteArray page(const QString &head)
{
    return "<!DOCTYPE html>\n<html><head><title>t</title>" + head.toUtf8() + "</head><body>hi</body></html>\n";
}
} // namespace

// The web icon search against a real HTTP server on 127.0.0.1 (python3 -m http.server).
class TestWebIcons : public QObject
{
    Q_OBJECT
    QTemporaryDir m_site;
    QProcess m_server;
    // Set in initTestCase before the server starts; site() gives a usable address only after that.
    quint16 m_port = 0;
    QTcpServer m_silent; // accepts and never answers
    // Connections taken from m_silent and left unanswered. The listener stays their parent, so
    // they need no deleting here.
    QList<QTcpSocket *> m_held;
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<OVActionPropertyInspectorLabel> m_editor;

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Reads what was saved, not what the widget shows: stateImage(1) looks up the key "1,0" and
    // takes Image from the first of its States.
    QString stateImage(int column) const
    {
        return m_page->actionOnDisk(QStringLiteral("%1,0").arg(column))
            .value("States").toArray().at(0).toObject().value("Image").toString();
    }
    // The saved name is relative to the profile's Images folder. A file that cannot be read gives
    // a null image of size 0 x 0, which fails the size comparison in search().
    QImage storedPicture(int column) const
    {
        return QImage(m_page->profile().profilePath + "/Images/" + stateImage(column));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isValid());
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(m_site.filePath("i.png")));
        QStringList sizes;
        // Size and colour together tell which picture was stored: 20 x 20 red is i.png, and of the
        // three sizes packed into f.ico only the 48 is green.
        for (int side : {16, 32, 48}) {
            QImage square(side, side, QImage::Format_RGB32);
            square.fill(side == 48 ? Qt::green : Qt::blue);
            QVERIFY(square.save(m_site.filePath(QStringLiteral("s%1.png").arg(side))));
            sizes << m_site.filePath(QStringLiteral("s%1.png").arg(side));
        }
        // execute() waits for the tool and returns its exit code, or a negative number if it
        // cannot be started, so a missing icotool fails here and not later in a search row.
        QCOMPARE(QProcess::execute("icotool", QStringList{"-c", "-o", m_site.filePath("f.ico")} + sizes), 0);
        // Random noise hardly compresses: 1450 x 1450 pixels at three bytes each are about 6.3
        // million bytes, and the PNG stays near that. The check that follows makes sure the file
        // is above the limit for web icons, without which the row that expects a refusal would
        // prove nothing.
        QCOMPARE(QProcess::execute("convert", {"-size", "1450x1450", "xc:", "+noise", "Random",
                                               m_site.filePath("big.png")}),
                 0);
        QVERIFY(QFileInfo(m_site.filePath("big.png")).size() > BoundedReply::limit(BoundedReply::Kind::WebIcon));

        m_port = freeLoopbackPort();
        m_server.setWorkingDirectory(m_site.path());
        m_server.start("python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(m_port)});
        QVERIFY2(m_server.waitForStarted(10000), "python3 is needed for the web icon tests");
        // A started process has not necessarily bound its port yet, so the port is probed until it
        // accepts: up to 100 rounds of at most 100 ms for the connection and a 100 ms pause, about
        // 20 s at worst.
        bool listening = false;
        for (int i = 0; i < 100 && !listening; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            listening = probe.waitForConnected(100);
            if (!listening)
                QTest::qWait(100);
        }
        QVERIFY(listening);
        // The two pages that point at each other by absolute links.
        QVERIFY(writeFile(m_site.filePath("a.html"), page(QString(R"(<link rel="icon" href="%1/b.html">)").arg(site()))));
        QVERIFY(writeFile(m_site.filePath("b.html"), page(QString(R"(<link rel="icon" href="%1/a.html">)").arg(site()))));

        // No port is given, so the system picks a free one, which the tests read back with
        // serverPort().
        QVERIFY(m_silent.listen(QHostAddress::LocalHost));
        connect(&m_silent, &QTcpServer::newConnection, this, [this] {
            // The sockets are neither read nor closed. The client therefore sees silence rather
            // than a disconnect, and its own timeout has to end the transfer.
            while (QTcpSocket *socket = m_silent.nextPendingConnection())
                m_held.append(socket);
        });
        // One second for each transfer keeps the silent server tests short: page and favicon
        // together take about 2 s, well within the 15 s that search() waits.
        QVERIFY(ConfigFile::setValue(QStringLiteral("WebIcon/TransferTimeoutMs"), 1000));

        KeyPage::selectModel();
        // The Image given here is the action's default, the one a failed search goes back to.
        OVPluginManager::instance()->addUserPlugin(
            pluginFolder, QJsonObject{{"Actions", QJsonArray{QJsonObject{
                                                      {"UUID", pluginAction},
                                                      {"States", QJsonArray{QJsonObject{{"Image", "Images/icon"}}}}}}}});
    }

    void cleanupTestCase()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // Runs before each test function and each data row. create() comes first because the custom
    // picture is saved below that page's profile folder, and the picture is in place before
    // load(). The editor is bound last, to key 0,0; key 1,0 starts out with the same picture.
    void init()
    {
        m_page = std::make_unique<KeyPage>();
        const QJsonObject action{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", customName}}}}};
        QVERIFY(m_page->create(QJsonObject{{"0,0", action}, {"1,0", action}}));
        QImage custom(30, 30, QImage::Format_RGB32);
        custom.fill(Qt::yellow);
        QVERIFY(custom.save(m_page->profile().profilePath + "/Images/" + customName));
        m_page->load();
        const QString plugin = Utilities::getOrvanePluginsPath() + "/" + pluginFolder;
        QVERIFY(QDir().mkpath(plugin + "/Images"));
        m_page->key(0, 0)->setPluginFilePath(plugin);
        m_page->key(1, 0)->setPluginFilePath(plugin);
        m_editor = std::make_unique<OVActionPropertyInspectorLabel>();
        m_editor->setActionCanvasLabel(m_page->key(0, 0));
    }

    void cleanup()
    {
        // The editor is bound to a key of m_page, so it goes before the page. The declaration
        // order of the two members gives the same sequence on destruction.
        m_editor.reset();
        m_page.reset();
    }

    void search_data()
    {
        // The address after the site ("silent:" the server that never answers); the site's front page;
        // whether a favicon is there; the picture stored, or an invalid size for a reset to the default.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("front");
        QTest::addColumn<bool>("favicon");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("icon link stores the linked picture")
            << "" << R"(<link rel="icon" href="/i.png">)" << false << QSize(20, 20) << QColor(Qt::red);
        QTest::newRow("an .ico of 16, 32 and 48 stores the 48")
            << "" << R"(<link rel="shortcut icon" href="/f.ico">)" << false << QSize(48, 48) << QColor(Qt::green);
        QTest::newRow("a picture address stores it") << "/i.png" << "" << false << QSize(20, 20) << QColor(Qt::red);
        // The single-quoted link is passed over and the search goes on to favicon.ico, a copy of
        // f.ico, hence 48 x 48 green and not the 20 x 20 red of i.png.
        QTest::newRow("single-quoted href falls to the favicon")
            << "" << R"(<link rel="icon" href='/i.png'>)" << true << QSize(48, 48) << QColor(Qt::green);
        QTest::newRow("single-quoted href without a favicon resets")
            << "" << R"(<link rel="icon" href='/i.png'>)" << false << QSize() << QColor();
        QTest::newRow("a 6 MB picture is refused") << "" << R"(<link rel="icon" href="/big.png">)" << false << QSize()
                                                   << QColor();
        // a.html names b.html as its icon and b.html names a.html. Neither is a picture, so a
        // search that kept following links would not end.
        QTest::newRow("pages linking each other stop") << "/a.html" << "" << false << QSize() << QColor();
        QTest::newRow("a server that never answers times out") << "silent:" << "" << false << QSize() << QColor();
        // search() turns this marker into the local address of i.png. That file is a readable
        // picture, so the reset shows that the kind of address was refused, not the content.
        QTest::newRow("a file: address is refused") << "file:" << "" << false << QSize() << QColor();
    }

    void search()
    {
        QFETCH(QString, address);
        QFETCH(QString, front);
        QFETCH(bool, favicon);
        QFETCH(QSize, stored);
        QFETCH(QColor, colour);
        // The server sends index.html for the bare address, so front matters only in rows whose
        // address is empty.
        QVERIFY(writeFile(m_site.filePath("index.html"), page(front)));
        // The folder outlives the rows and QFile::copy does not overwrite, so an earlier row's
        // favicon has to go first. Left in place, it would also be found by rows that expect none.
        QFile::remove(m_site.filePath("favicon.ico"));
        if (favicon)
            QVERIFY(QFile::copy(m_site.filePath("f.ico"), m_site.filePath("favicon.ico")));
        QString url = site() + address;
        if (address == QLatin1String("silent:"))
            url = QStringLiteral("http://127.0.0.1:%1").arg(m_silent.serverPort());
        if (address == QLatin1String("file:"))
            url = QUrl::fromLocalFile(m_site.filePath("i.png")).toString();
        m_editor->tryToGetWebUrlIconUseLink(url);
        // The search finishes in the event loop, which this macro keeps running for up to 15 s. A
        // stored picture and a reset both replace customName, so one condition covers the two
        // outcomes.
        QTRY_VERIFY_WITH_TIMEOUT(stateImage(0) != customName, 15000);
        if (!stored.isValid()) {
            // Only a name that ends in .png and also counts as a custom image fails; a name such
            // as Images/icon passes by its missing suffix.
            QVERIFY2(!stateImage(0).endsWith(".png") || !OVProfileManager::isCustomImagesName(stateImage(0)),
                     qPrintable(stateImage(0)));
            return;
        }
        const QImage picture = storedPicture(0);
        QCOMPARE(picture.size(), stored);
        // The centre, (24, 24) for a 48 x 48 picture, tells green from blue: the 32 x 32 image
        // enlarged to 48 would pass the size check but fail here.
        QCOMPARE(picture.pixelColor(stored.width() / 2, stored.height() / 2), colour);
    }

    // A site whose answers never end (no length, chunked, a terabyte announced), page and favicon
    // alike: the search gives up, the key goes back to its default picture, and every transfer
    // stopped at the limit.
    void endlessAnswersAreCutOff()
    {
        TlsTestPeer endless;
        QVERIFY2(endless.start("endlesspeer.py", false), qPrintable(endless.error()));
        for (const QString &path : EndlessAnswers::paths("site")) {
            // The framework calls init() once for the whole function, while each path needs a key
            // that still shows customName, so the loop calls init() and cleanup() itself. The
            // framework's own cleanup() then finds both pointers null and does nothing.
            init();
            m_editor->tryToGetWebUrlIconUseLink(endless.baseUrl().toString() + path);
            QTRY_VERIFY_WITH_TIMEOUT(stateImage(0) != customName, 15000);
            const QString overrun = EndlessAnswers::overrun(endless, path);
            QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
            cleanup();
        }
    }

    void rebindingMidChainLeavesTheFirstKeyAlone()
    {
        m_editor->tryToGetWebUrlIconUseLink(QStringLiteral("http://127.0.0.1:%1").arg(m_silent.serverPort()));
        // The pause lets the first request get under way before the editor moves to key 1,0. The
        // chain still has its timeouts ahead, so a reset applied to either key would show as a
        // changed name.
        QTest::qWait(100);
        m_editor->setActionCanvasLabel(m_page->key(1, 0));
        // Both transfers of the chain time out within 2 s; neither key may change.
        QTest::qWait(3000);
        QCOMPARE(stateImage(0), customName);
        QCOMPARE(stateImage(1), customName);
    }

    // A picture asked for while item 0 of an action wheel was selected lands on item 0, though the
    // user has selected item 1 meanwhile.
    void pictureGoesToTheItemItWasAskedFor()
    {
        // Both items start with an empty Image, so a name that is not empty marks the item that
        // received the picture.
        const QJsonObject item{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                               {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        const QJsonObject wheel{{"UUID", "com.verrow.orvane.multiactions.ActionWheel"}, {"Settings", QJsonObject{}},
                                {"State", 0}, {"States", QJsonArray{QJsonObject{}}},
                                {"Actions", QJsonArray{item, item}}};
        // Assigning the new page destroys the old one, so the editor is first unbound from the old
        // page's key.
        m_editor->setActionCanvasLabel(nullptr);
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create(QJsonObject{{"0,0", wheel}}));
        m_page->load();
        OVActionCanvasLabel *key = m_page->key(0, 0);
        m_editor->setActionCanvasLabel(key);
        key->multiActionItemIndex = 0;
        m_editor->tryToGetWebUrlIconUseLink(site() + "/i.png");
        // The selection changes before the event loop runs again, so the answer cannot have
        // arrived yet. An index read on arrival would be 1 and put the picture on the wrong item.
        key->multiActionItemIndex = 1;
        const auto itemImage = [this](int index) {
            return m_page->actionOnDisk("0,0").value("Actions").toArray().at(index).toObject()
                .value("States").toArray().at(0).toObject().value("Image").toString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!itemImage(0).isEmpty(), 10000);
        QCOMPARE(QImage(m_page->profile().profilePath + "/Images/" + itemImage(0)).size(), QSize(20, 20));
        QCOMPARE(itemImage(1), QString());
        // Storing into item 0 must not move the user's selection back to it.
        QCOMPARE(key->multiActionItemIndex, 1);
    }

    void iconLinks_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("link");
        QTest::newRow("shortcut icon") << R"(<link rel="shortcut icon" href="/a.ico">)" << "http://h/a.ico";
        QTest::newRow("absolute link replaces the address") << R"(<link rel="icon" href="https://x/y.png">)"
                                                            << "https://x/y.png";
        QTest::newRow("relative link without slash is glued on") << R"(<link rel="icon" href="y.png">)"
                                                                 << "http://hy.png";
        // An empty link means that none was found: here rel comes after href, and the parser
        // counts only the other order.
        QTest::newRow("href before rel does not count") << R"(<link href="/a.png" rel="icon">)" << "";
        QTest::newRow("single quotes yield nothing, the next piece counts")
            << R"(<link rel="icon" href='/a.png'><link rel="apple-touch-icon" href="/t.png">)" << "http://h/t.png";
        QTest::newRow("data-rh touch icon") << R"(<link data-rh="true" rel="apple-touch-icon" href="/d.png">)"
                                            << "http://h/d.png";
    }

    void iconLinks()
    {
        QFETCH(QString, head);
        QFETCH(QString, link);
        QCOMPARE(WebIconFetch::iconLink(QString::fromUtf8(page(head)), QStringLiteral("http://h")), link);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// is included after it.
ORVANE_TEST_MAIN(TestWebIcons)
#include "tst_webicons.moc"
