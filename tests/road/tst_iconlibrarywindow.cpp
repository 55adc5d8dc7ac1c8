/*
 * Drives the running program with xdotool input and judges it by screenshots, by what the test
 * device receives and by the files of the profile. The packs, the profile and its one placed key
 * are written to disk before the program starts; then the peer connects and the key is selected,
 * which the preview clicks rely on. The slots run in declared order and share the library window
 * that the first of them opens, so a failure there carries into the later ones. Packs are told
 * apart by counting pixels of their icon colours.
 */
#include "httptestserver.h"
#include "iconpackfixture.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>

using namespace IconPackFixture;
using namespace WindowDriver;

namespace {
const QString deviceId = MainRoad::model;
constexpr int iconKey = 1;
constexpr int panelHeight = 288;
const QColor plainColour(200, 40, 40);
const QString libraryTitle = QStringLiteral("Icon library|图标库");

// Each channel is compared on its own and the limit is inclusive: at 30, a red of 230 still
// matches 200 and 231 does not.
bool near(const QColor &a, const QColor &b, int tolerance = 30)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

int pixelsNear(const QImage &shot, const QRect &area, const QColor &colour)
{
    int count = 0;
    // Clipping keeps pixelColor inside the picture; an area wholly outside it, or a null picture,
    // gives an empty rectangle and a count of 0.
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += near(shot.pixelColor(x, y), colour, 12) ? 1 : 0;
    }
    return count;
}
}

// The icon library of the test-device program in an X window under openbox, on packs made in the
// icons folder: opened from the key-icon editor's menu, hostile entries left out, a double-clicked
// icon sent to the device's key and stored in the profile, closed and opened anew.
class TestIconLibraryWindow : public QObject
{
    Q_OBJECT

    HttpTestServer m_allowList;
    WindowManager m_windowManager;
    ProfileData m_main;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;
    // Screen coordinates taken once in initTestCase, so the main window must not move or change
    // size afterwards.
    QRect m_window;
    // The window id that geometry and xdotool are given; it is replaced when the library is opened
    // anew.
    QString m_library;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QString images() const { return m_main.profilePath + "/Images"; }
    bool click(const QPoint &at, const QString &button = QStringLiteral("1"))
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", button});
    }
    // The key-icon preview at the top left of the inspector's content column.
    QPoint preview() const
    {
        const QRect column = libraryColumn(m_window);
        // The middle between the left edge of the content and the library column: with the window
        // at x 0 and the column at 1020 it is 615, so the click lands at x 615 - 260 + 38 = 393.
        const int centre = (m_window.left() + 211 + column.left()) / 2;
        return QPoint(centre - 260 + 38, m_window.bottom() - panelHeight + 5 + 40);
    }
    // Right-clicks the preview and takes "Open icon library", the menu's third entry; the library window.
    QString openFromThePreview()
    {
        if (!click(preview(), "3"))
            return {};
        // The keys go to whatever holds the focus, so the menu must be up before they are sent.
        QTest::qWait(300);
        xdotool({"key", "Down", "Down", "Return"});
        QString window;
        // The lambda stores the id while it polls, so the last lookup is the result.
        if (!QTest::qWaitFor([&] { return !(window = namedWindow(m_orvane->processId(), libraryTitle)).isEmpty(); }, 10000))
            return {};
        return window;
    }
    // Shows the pack at row of the library's list: a click in the list, Home, Down for each next row.
    bool showPack(int row)
    {
        const QRect library = geometry(m_library);
        // The click gives the list the keyboard but may land on any row; Home makes the count
        // start at row 0 whatever was shown before.
        if (!click(library.topLeft() + QPoint(60, library.height() / 2)) || !xdotool({"key", "Home"}))
            return false;
        for (int step = 0; step < row; ++step) {
            if (!xdotool({"key", "Down"}))
                return false;
        }
        return true;
    }
    // The icon area in screen coordinates, right of the list with a 12 px margin elsewhere: a 900
    // by 600 library at (100, 50) gives 656 by 576 at (332, 62).
    QRect grid() const
    {
        const QRect library = geometry(m_library);
        return QRect(library.left() + 232, library.top() + 12, library.width() - 244, library.height() - 24);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "xprop"});
        QVERIFY(m_windowManager.start());
        const quint16 port = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(port != 0);

        const QString icons = Utilities::getOrvaneIconsPath();
        QDir().mkpath(icons);
        // The tests address packs by row: Ciphered 0, Gruvel 1, Hostile 2, Plain 3. A pack that
        // sorts between them shifts the numbers passed to showPack.
        makePack(icons, "Ciphered.ovIconPack", "Ciphered", {Qt::blue}, ListForm::Enciphered);
        makePack(icons, "Gruvel.gruvelicon", "Gruvel", {Qt::yellow});
        makeHostilePack(icons, "Hostile.ovIconPack", TestEnvironment::instance().appData() + "/outside");
        makePack(icons, "Plain.ovIconPack", "Plain", {plainColour, Qt::cyan});

        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, QString());
        QVERIFY(!m_main.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_main, iconKey, "com.verrow.orvane.system.hotkey").isEmpty());
        Utilities::saveCurrentDevice(MainRoad::model);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, QString(), QString());
        // The program is a separate process, so the profile has to be on disk before it starts.
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        // The program listens for test devices once it has started.
        QVERIFY(QTest::qWaitFor([&] {
            // Each poll replaces the peer, so a failed attempt is dropped and a new connection
            // tried until one holds.
            m_device = std::make_unique<TestDevicePeer>(port);
            return m_device->isConnected();
        }, testTime(15000)));
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        // Selecting the key brings up its editor, whose preview openFromThePreview right-clicks.
        QVERIFY(click(WindowDriver::keyCentre(m_window, MainRoad::model, iconKey)));
        QTest::qWait(500);
        screen().save(shotPath("iconlibrary-key.png"));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        // The pointer is still null when initTestCase ended before creating the process.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    void previewMenuOpensTheLibrary()
    {
        m_library = openFromThePreview();
        QVERIFY2(!m_library.isEmpty(), qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        screen().save(shotPath("iconlibrary-open.png"));
    }

    // The hostile pack shows its good icon alone, and the program goes on answering.
    void hostileEntriesAreAbsent()
    {
        QVERIFY(showPack(2));
        const bool shown = QTest::qWaitFor([this] { return pixelsNear(screen(), grid(), Qt::green) > 200; }, 5000);
        // Saved before the check, because a failing QVERIFY leaves the slot at once; on success
        // the later shot overwrites it.
        screen().save(shotPath("iconlibrary-hostile.png"));
        QVERIFY(shown);
        const QImage shot = screen();
        shot.save(shotPath("iconlibrary-hostile.png"));
        // Searched over the whole library window, not just the grid, and only after the pack's
        // green icon has been seen.
        QCOMPARE(pixelsNear(shot, geometry(m_library), Qt::magenta), 0);
        // Changing to another pack shows that the program still answers, and that the enciphered
        // pack's icon is drawn.
        QVERIFY(showPack(0));
        QVERIFY(QTest::qWaitFor([this] { return pixelsNear(screen(), grid(), Qt::blue) > 200; }, 5000));
    }

    // A double click on the plain pack's first icon: the device is sent the icon's colours for the
    // key, and the profile's Images folder holds it as a PNG.
    void doubleClickedIconReachesTheKey()
    {
        const QStringList before = QDir(images()).entryList(QDir::Files);
        QVERIFY(showPack(3));
        QVERIFY(QTest::qWaitFor([this] { return pixelsNear(screen(), grid(), plainColour) > 200; }, 5000));
        // Takes the lines already under way, so that an earlier picture of the key is not mistaken
        // for the picked icon.
        static_cast<void>(m_device->linesWithin(300));
        const QPoint first = grid().topLeft() + QPoint(44, 34);
        // Two clicks 80 ms apart in one xdotool call, close enough to count as a double click.
        QVERIFY(xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));
        QImage sent;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QByteArray &line : m_device->linesWithin(200)) {
                             const QImage picture = MainRoad::keyPicture(QJsonDocument::fromJson(line).object(), iconKey);
                             if (!picture.isNull())
                                 sent = picture;
                         }
                         return !sent.isNull();
                     },
                     10000),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(near(sent.pixelColor(sent.width() / 2, sent.height() / 2), plainColour),
                 qPrintable(sent.pixelColor(sent.width() / 2, sent.height() / 2).name()));
        // What remains after removing the earlier names is what the pick added; the size is
        // checked before first(), which must not be called on an empty list.
        QStringList added = QDir(images()).entryList(QDir::Files);
        for (const QString &old : before)
            added.removeAll(old);
        QCOMPARE(added.size(), 1);
        QVERIFY(added.first().endsWith(".png"));
        const QImage stored(images() + "/" + added.first());
        // PNG is lossless, so the stored icon is held to a tolerance of 2, where the device's
        // picture gets the default 30.
        QVERIFY(near(stored.pixelColor(stored.width() / 2, stored.height() / 2), plainColour, 2));
        screen().save(shotPath("iconlibrary-picked.png"));
    }

    void closedLibraryOpensAsANewWindow()
    {
        // Waits until the library is the active window, as alt+F4 closes whichever window is
        // active.
        QVERIFY(xdotool({"windowactivate", "--sync", m_library}));
        QVERIFY(xdotool({"key", "alt+F4"}));
        QVERIFY2(QTest::qWaitFor([this] { return namedWindow(m_orvane->processId(), libraryTitle).isEmpty(); }, 5000),
                 qPrintable(m_orvane->logText()));
        const QString closed = m_library;
        m_library = openFromThePreview();
        QVERIFY(!m_library.isEmpty());
        // A different id shows that a new window was made, not the closed one shown again.
        QVERIFY(m_library != closed);
        screen().save(shotPath("iconlibrary-reopened.png"));
    }
};

ORVANE_TEST_MAIN(TestIconLibraryWindow)
#include "tst_iconlibrarywindow.moc"
