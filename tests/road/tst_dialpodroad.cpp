#include "dialpodpanel.h"
#include "focusedlineedit.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QJsonArray>
#include <QProcess>

using namespace WindowDriver;

// The dial pod in the real program on an X server with a window manager and a compositor: the
// recording back end stands in for a "Qeltra-Orbelk-Dialpod" (reports from a FIFO, what it is handed
// written to a file), the road plugin owns the ring's slots and the second knob, and xdotool moves,
// clicks and minimises. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Qeltra-Orbelk-Dialpod");
const QString serialNumber = QStringLiteral("DIAL-1");
const QString vid = QStringLiteral("0x5548");
const QString pid = QStringLiteral("0x1039");
const QString ringUUID = QStringLiteral("com.verrow.orvane.actionRing");
constexpr int ringKey = 2;
constexpr int secondKnob = 5;
constexpr int clockwise = 97;
constexpr int counterClockwise = 96;
// Slot 1, the upper left one, types this text into the focused window.
constexpr int textSlot = 1;
const QString typedText = QStringLiteral("typed by the ring");
const QColor slotColours[8] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white, Qt::darkGreen};

QString coordinates(int location)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    return QString("%1,%2").arg(place.x()).arg(place.y());
}

bool isBlue(const QColor &pixel) { return pixel.blue() > 180 && pixel.red() < 90 && pixel.green() < 90; }

// The slots' keys in the open ring, 45 pixels square, counter-clockwise from the top.
const QPoint ringSlots[8] = {{113, 15}, {46, 37}, {24, 104}, {46, 173}, {113, 195}, {180, 173}, {202, 104}, {180, 37}};

// Where a slot's line lies in the ring: under its key (8 pixels down, 4 high, as wide as the key when
// selected), with slack for a key still growing and a bar a pixel or two away.
QRect lineArea(const QRect &ring, int slot)
{
    return QRect(ring.topLeft() + ringSlots[slot] + QPoint(-6, 45 + 1), QSize(45 + 12, 20));
}

// The slots whose line area holds a blue bar (at least 30 wide, 2 high: a dot is 4 wide), and what
// each area shows, for a message.
QList<int> slotsWithABar(const QImage &shot, const QRect &ring, QString *seen = nullptr)
{
    QList<int> found;
    for (int slot = 0; slot < 8; ++slot) {
        const QRect bar = ScreenRegion::area(shot, lineArea(ring, slot), isBlue, 2);
        if (bar.width() >= 30)
            found << slot;
        if (seen)
            *seen += QString("slot %1: %2; ").arg(slot).arg(ScreenRegion::describe(shot, lineArea(ring, slot)));
    }
    return found;
}
}

class TestDialpodRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QProcess m_compositor;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_records;
    QString m_pluginLog;
    QString m_knobContext;
    QStringList m_slotContexts;
    QString m_window;
    ProfileData m_main;
    FocusedLineEdit m_line;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QRect mainRect() const { return geometry(m_window); }
    QRect selectedPageButton() const { return DialpodPanel::selectedPageButton(screen(), mainRect()); }
    QPoint ringButton() const { return DialpodPanel::ringButton(screen(), selectedPageButton()); }
    // The ring key, the dial pod's second key, beside the button column.
    QPoint ringKeyOnScreen() const { return DialpodPanel::control(selectedPageButton(), ringKey); }
    bool moveTo(const QPoint &at) { return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}); }
    bool clickAt(const QPoint &at) { return moveTo(at) && xdotool({"click", "1"}); }
    // The dial pod reports a key press in one report.
    bool pressRingKey() { return m_script.report(ringKey, 1); }
    // The program's visible windows other than its main one, with their places.
    QList<QRect> otherWindows() const
    {
        QList<QRect> found;
        bool ok = false;
        const QString listed =
            run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_orvane->processId())}, &ok);
        for (const QString &window : listed.split('\n', Qt::SkipEmptyParts)) {
            if (window.trimmed() != m_window)
                found.append(geometry(window.trimmed()));
        }
        return found;
    }
    QRect overlay() const
    {
        for (const QRect &window : otherWindows()) {
            if (window.size() == QSize(270, 270))
                return window;
        }
        return {};
    }
    QList<QJsonObject> events(const QString &event, const QString &context) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
            const QJsonObject message = line.value("recv").toObject();
            if (message.value("event").toString() == event && message.value("context").toString() == context)
                found.append(line);
        }
        return found;
    }
    int knobEvents() const
    {
        int count = 0;
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
            const QJsonObject message = line.value("recv").toObject();
            const QString event = message.value("event").toString();
            if (message.value("context").toString() == m_knobContext && event != "willAppear" && event != "willDisappear")
                ++count;
        }
        return count;
    }
    QPoint pointer() const
    {
        const QStringList fields = run("xdotool", {"getmouselocation"}).split(' ');
        return QPoint(fields.value(0).section(':', 1).toInt(), fields.value(1).section(':', 1).toInt());
    }
    bool minimise() { return xdotool({"windowminimize", "--sync", m_window}); }
    bool restore() { return xdotool({"windowactivate", "--sync", m_window}) || xdotool({"windowmap", "--sync", m_window}); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "xprop", "xcompmgr", "node"});
        QVERIFY(m_windowManager.start());
        m_compositor.start("xcompmgr", {});
        QVERIFY(m_compositor.waitForStarted());

        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        const ProfileData page = store->getCurrentPageProfileData(m_main);
        const ProfileData child = store->createFolderActionProfile(model, m_main.profileName, ringUUID);
        QVERIFY(!child.isEmpty());
        for (int slot = 0; slot < 8; ++slot) {
            const bool text = slot == textSlot;
            m_slotContexts << MainRoad::placeImage(
                child, coordinates(slot + 8), text ? QStringLiteral("com.verrow.orvane.system.text") : MainRoad::actionUUID,
                MainRoad::savePicture(child, slotColours[slot]),
                text ? QJsonObject{{"pastedText", typedText}, {"isSendingEnter", false}, {"useCopyAndPaste", false}}
                     : QJsonObject());
            QVERIFY(!m_slotContexts.last().isEmpty());
        }
        QVERIFY(!MainRoad::placeImage(page, coordinates(ringKey), ringUUID, MainRoad::savePicture(page, Qt::gray),
                                      {{"ProfileUUID", child.profileName}})
                     .isEmpty());
        m_knobContext = MainRoad::placeImage(page, coordinates(secondKnob), MainRoad::actionUUID, QString());
        QVERIFY(!m_knobContext.isEmpty());
        // The dial pod's profile is stored for it; the program makes it the shown device itself.
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, QString("%1:%2:%3").arg(vid, pid, serialNumber), fifo, m_records,
                                      m_pluginLog);
        QVERIFY(m_orvane->start());
        QVERIFY2(!waitForMainWindow(m_orvane->processId()).isEmpty(),
                 qPrintable(m_orvane->logText()));
        m_window = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_orvane->processId())})
                       .split('\n')
                       .first()
                       .trimmed();
        for (const QString &window :
             run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_orvane->processId())}).split('\n')) {
            if (geometry(window.trimmed()) == mainWindow(m_orvane->processId()))
                m_window = window.trimmed();
        }
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([this] { return !events("willAppear", m_knobContext).isEmpty(); }, 20000),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_compositor.terminate();
        m_compositor.waitForFinished();
        m_windowManager.stop();
    }

    // The dial pod is asked for its status once it is connected: "CRT" 00 00 "KEY" 00 00 "ST" in 64 bytes.
    void statusRequestAtConnect()
    {
        const QByteArray request = QByteArray("CRT\0\0KEY\0\0ST", 12) + QByteArray(52, '\0');
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<MainRoad::DeviceRecord> records = MainRoad::deviceRecords(m_records, serialNumber);
                         return std::any_of(records.cbegin(), records.cend(), [&](const MainRoad::DeviceRecord &record) {
                             return record.type == 15 && record.payload == request;
                         });
                     },
                     10000),
                 qPrintable(m_orvane->logText()));
    }

    // The panel: the dial pod's six keys show while the pointer is over its page; the ring button
    // without a selected ring key warns.
    void panelAndItsWarning()
    {
        screen().save(shotPath("dialpod-panel.png"));
        QVERIFY(moveTo(selectedPageButton().center() + QPoint(300, 0)));
        QTest::qWait(400);
        screen().save(shotPath("dialpod-panel-hover.png"));
        const QRect dialpodButton = selectedPageButton();
        QVERIFY(dialpodButton.width() > 40 && dialpodButton.width() < 60);
        QVERIFY(clickAt(ringButton()));
        const bool warned = QTest::qWaitFor([this] { return !otherWindows().isEmpty(); }, 10000);
        QTest::qWait(300);
        screen().save(shotPath("dialpod-ring-warning.png"));
        QVERIFY2(warned, qPrintable(QString("no warning shown after a click at %1,%2").arg(ringButton().x()).arg(ringButton().y())));
        // Return reaches the box once it has the focus.
        bool answered = false;
        for (int attempt = 0; attempt < 4 && !answered; ++attempt) {
            QVERIFY(xdotool({"key", "Return"}));
            answered = QTest::qWaitFor([this] { return otherWindows().isEmpty(); }, 3000);
        }
        QVERIFY(answered);
    }

    // Minimised, the ring key opens the ring at the pointer; three clockwise turns select slot 7
    // with its blue line under it and under no other slot, and the second knob's own actions wait;
    // the key again runs slot 7's action (key down, key up 50 ms later) and closes the ring; the knob
    // acts again afterwards.
    void ringOverTheDesktop_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("middle of the screen") << QPoint(600, 500);
        QTest::newRow("near the top left") << QPoint(180, 170);
        QTest::newRow("near the bottom right") << QPoint(1080, 840);
    }

    void ringOverTheDesktop()
    {
        QFETCH(QPoint, at);
        QVERIFY(moveTo(at));
        if (!mainWindow(m_orvane->processId()).isEmpty())
            QVERIFY(minimise());
        QVERIFY(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).isEmpty(); }, 10000));
        const int slot7Before = int(events("keyDown", m_slotContexts.at(7)).size());
        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([this] { return !overlay().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        QCOMPARE(overlay().center() + QPoint(1, 1), pointer());
        const int knobBefore = knobEvents();
        for (int turn = 0; turn < 3; ++turn)
            QVERIFY(m_script.report(clockwise, 1));
        const QRect ring = overlay();
        QImage shot;
        const bool selected =
            QTest::qWaitFor([&] { return slotsWithABar(shot = screen(), ring) == QList<int>{7}; }, 10000);
        shot.save(shotPath(QString("dialpod-ring-slot7-%1-%2.png").arg(at.x()).arg(at.y())));
        QString seen;
        const QList<int> bars = slotsWithABar(shot, ring, &seen);
        QStringList under;
        for (const int slot : bars)
            under << QString::number(slot);
        QVERIFY2(selected, qPrintable(QString("bars under slots [%1]; %2").arg(under.join(','), seen)));
        QCOMPARE(knobEvents(), knobBefore);

        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([&] { return events("keyUp", m_slotContexts.at(7)).size() > slot7Before; }, 10000),
                 qPrintable(m_orvane->logText()));
        const QList<QJsonObject> down = events("keyDown", m_slotContexts.at(7));
        const QList<QJsonObject> up = events("keyUp", m_slotContexts.at(7));
        QCOMPARE(down.size(), slot7Before + 1);
        const qint64 gapMs =
            (up.last().value("t").toString().toLongLong() - down.last().value("t").toString().toLongLong()) / 1000000;
        QVERIFY2(gapMs >= 40 && gapMs < 2000, qPrintable(QString::number(gapMs)));
        QVERIFY(events("keyDown", m_slotContexts.at(0)).isEmpty());
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, 10000));
        QVERIFY(m_script.report(clockwise, 1));
        QVERIFY2(QTest::qWaitFor([&] { return knobEvents() > knobBefore; }, 10000), qPrintable(m_orvane->logText()));
    }

    // A second press while the ring still slides open is ignored: both reports come in one write, the
    // ring opens and stays open, and no slot runs. Once the slide has ended (slot 0's bar is drawn)
    // the key runs slot 0 and closes the ring.
    void pressDuringTheSlideIsIgnored()
    {
        if (!mainWindow(m_orvane->processId()).isEmpty())
            QVERIFY(minimise());
        QVERIFY(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).isEmpty(); }, 10000));
        const int slot0Before = int(events("keyDown", m_slotContexts.at(0)).size());
        const QByteArray press = QByteArray::number(ringKey) + " 1";
        QVERIFY(m_script.line(press + '\n' + press));
        QVERIFY2(QTest::qWaitFor([this] { return !overlay().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        const QRect ring = overlay();
        QImage shot;
        const bool slid = QTest::qWaitFor([&] { return slotsWithABar(shot = screen(), ring) == QList<int>{0}; }, 10000);
        shot.save(shotPath("dialpod-ring-after-two-presses.png"));
        QVERIFY2(slid, "slot 0 never showed its bar: the ring closed or never ended its slide");
        QVERIFY(!overlay().isEmpty());
        QCOMPARE(int(events("keyDown", m_slotContexts.at(0)).size()), slot0Before);

        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([&] { return events("keyUp", m_slotContexts.at(0)).size() > slot0Before; }, 10000),
                 qPrintable(m_orvane->logText()));
        QCOMPARE(int(events("keyDown", m_slotContexts.at(0)).size()), slot0Before + 1);
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, 10000));
    }

    // The ring opens over the window the user types in and leaves it the keyboard focus, also when the
    // user clicks the ring: its Text slot types into that window.
    void textSlotTypesIntoTheUsersWindow()
    {
        if (!mainWindow(m_orvane->processId()).isEmpty())
            QVERIFY(minimise());
        QVERIFY(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).isEmpty(); }, 10000));
        QVERIFY(m_line.show());
        QVERIFY(m_line.focus(QString()));
        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([this] { return !overlay().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        const QRect ring = overlay();
        QVERIFY(QTest::qWaitFor([&] { return slotsWithABar(screen(), ring) == QList<int>{0}; }, 10000));
        for (int turn = 0; turn < 3; ++turn)
            QVERIFY(m_script.report(counterClockwise, 1));
        QImage shot;
        const bool selected =
            QTest::qWaitFor([&] { return slotsWithABar(shot = screen(), ring) == QList<int>{textSlot}; }, 10000);
        shot.save(shotPath("dialpod-ring-text-slot.png"));
        QVERIFY(selected);
        // A click on the ring's free middle, between its slots and its close button.
        QVERIFY(clickAt(ring.topLeft() + QPoint(110, 95)));
        QTest::qWait(300);
        QVERIFY(!overlay().isEmpty());
        QVERIFY2(m_line.edit()->hasFocus() && m_line.edit()->window()->isActiveWindow(),
                 "the open ring took the keyboard focus");
        QVERIFY(pressRingKey());
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->text(), typedText, 10000);
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, 10000));
        QCOMPARE(m_line.edit()->text(), typedText);
        m_line.edit()->window()->hide();
    }

    // Showing the window docks an open ring and the panel shows the dial pod.
    void showingTheWindowDocksTheRing()
    {
        QVERIFY(pressRingKey());
        QVERIFY(QTest::qWaitFor([this] { return !overlay().isEmpty(); }, 10000));
        QVERIFY(restore());
        QVERIFY(QTest::qWaitFor([this] { return !mainWindow(m_orvane->processId()).isEmpty(); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, 10000));
        QTest::qWait(300);
        screen().save(shotPath("dialpod-docked.png"));
    }

    // With the window shown, a selected ring key opens the ring page with the child profile's eight
    // slots; the ring never opens over the desktop then.
    void ringPageInTheWindow()
    {
        QVERIFY(moveTo(selectedPageButton().center() + QPoint(300, 0)));
        QTest::qWait(300);
        const QPoint ring = ringButton();
        QVERIFY(clickAt(ringKeyOnScreen()));
        QVERIFY(clickAt(ring));
        QTest::qWait(600);
        screen().save(shotPath("dialpod-ring-page.png"));
        QVERIFY(otherWindows().isEmpty());
        QVERIFY(pressRingKey());
        QTest::qWait(500);
        QVERIFY(overlay().isEmpty());
    }
};

ORVANE_TEST_MAIN(TestDialpodRoad)
#include "tst_dialpodroad.moc"
