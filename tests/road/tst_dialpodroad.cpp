#include "dialpodpanel.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "reportscript.h"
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
const QColor slotColours[8] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white, Qt::darkGreen};

QString coordinates(int location)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    return QString("%1,%2").arg(place.x()).arg(place.y());
}

bool isBlue(QRgb pixel) { return qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90; }
// The blue pixels of the shot within the area.
QRect blueBar(const QImage &shot, const QRect &area)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isBlue(shot.pixel(x, y)))
                found = found.united(QRect(x, y, 1, 1));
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
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = missingTool({"xdotool", "openbox", "xprop", "xcompmgr", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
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
            m_slotContexts << MainRoad::placeImage(child, coordinates(slot + 8), MainRoad::actionUUID,
                                                   MainRoad::savePicture(child, slotColours[slot]));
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
        QVERIFY2(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).width() >= 600; }, 20000),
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
    // with its blue line, and the second knob's own actions wait; the key again runs slot 7's action
    // (key down, key up 50 ms later) and closes the ring; the knob acts again afterwards.
    void ringOverTheDesktop()
    {
        QVERIFY(moveTo(QPoint(600, 500)));
        QVERIFY(minimise());
        QVERIFY(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).isEmpty(); }, 10000));
        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([this] { return !overlay().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        QCOMPARE(overlay().center() + QPoint(1, 1), pointer());
        const int knobBefore = knobEvents();
        for (int turn = 0; turn < 3; ++turn)
            QVERIFY(m_script.report(clockwise, 1));
        QTest::qWait(600);
        const QImage shot = screen();
        shot.save(shotPath("dialpod-ring-slot7.png"));
        const QRect ring = overlay();
        // Slot 7's line: a bar 8 pixels under the key at (180, 37), 45 wide.
        const QRect bar = blueBar(shot, QRect(ring.topLeft() + QPoint(170, 75), QSize(70, 32)));
        QVERIFY2(bar.width() >= 35 && bar.height() <= 8, qPrintable(QString("%1 x %2").arg(bar.width()).arg(bar.height())));
        QCOMPARE(knobEvents(), knobBefore);

        QVERIFY(pressRingKey());
        QVERIFY2(QTest::qWaitFor([this] { return !events("keyUp", m_slotContexts.at(7)).isEmpty(); }, 10000),
                 qPrintable(m_orvane->logText()));
        const QList<QJsonObject> down = events("keyDown", m_slotContexts.at(7));
        const QList<QJsonObject> up = events("keyUp", m_slotContexts.at(7));
        QCOMPARE(down.size(), 1);
        const qint64 gapMs = (up.first().value("t").toString().toLongLong() - down.first().value("t").toString().toLongLong()) / 1000000;
        QVERIFY2(gapMs >= 40 && gapMs < 2000, qPrintable(QString::number(gapMs)));
        QVERIFY(events("keyDown", m_slotContexts.at(0)).isEmpty());
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, 10000));
        QVERIFY(m_script.report(clockwise, 1));
        QVERIFY2(QTest::qWaitFor([&] { return knobEvents() > knobBefore; }, 10000), qPrintable(m_orvane->logText()));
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
