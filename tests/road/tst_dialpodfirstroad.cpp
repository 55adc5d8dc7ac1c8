#include "dialpodpanel.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <csignal>

using namespace WindowDriver;

// A dial pod met on a first start, as a user meets it: the recording back end announces a
// "Qeltra-Orbelk-Dialpod" of a model the edition does not carry (`everymodel`), nothing is written
// into the settings before, and the only thing installed is the road plugin, whose action takes keys
// and knobs. The dial pod's own panel is shown, its controls take an action dragged onto them, the
// "Action ring" double-clicked in the library lands on a control, "Set up" opens the ring's page, a
// knob's turn reaches the plugin, and the next start shows the same scene. Screenshots stay in the
// build tree.

namespace {
const QString model = QStringLiteral("Qeltra-Orbelk-Dialpod");
const QString serialNumber = QStringLiteral("DIALNEW1");
const QString ringUUID = QStringLiteral("com.verrow.orvane.actionRing");
// The face of the inspector's arrow button and the border of a selected control.
constexpr QRgb arrowFace = 0xff969696;
constexpr QRgb selectedBorder = 0xff0078ff;
// The dial pod's state letter C (connected) and the first knob's clockwise turn, as it reports them.
constexpr int statusCode = 0;
constexpr int connectedLetter = 'C';
constexpr int firstKnobClockwise = 0x51;
// The dial pod's keys, the controls that are not knobs.
constexpr int ringKeys[] = {1, 2, 3, 6};

// The smallest rectangle holding every pixel of the colour (within 8 per channel): a frame two
// pixels wide has no filled block.
QRect thinArea(const QImage &picture, QRgb colour)
{
    QRect found;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) <= 8 && qAbs(qGreen(pixel) - qGreen(colour)) <= 8
                && qAbs(qBlue(pixel) - qBlue(colour)) <= 8)
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found;
}

QString coordinates(int location)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    return QString("%1,%2").arg(place.x()).arg(place.y());
}
}

class TestDialpodFirstRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_fifo;
    QString m_records;
    QString m_pluginLog;
    QRect m_window;
    QRect m_dialpodButton;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    bool startProgram()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1039:" + serialNumber, m_fifo, m_records, m_pluginLog);
        return m_orvane->start()
               && !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty()
               && m_script.open(m_fifo);
    }
    QRect selectedPageButton()
    {
        m_window = mainWindow(m_orvane->processId());
        return DialpodPanel::selectedPageButton(screen(), m_window);
    }
    // The main profiles of the dial pod on disk.
    static QList<QJsonObject> dialpodScenes()
    {
        QList<QJsonObject> scenes;
        const QDir profiles(TestEnvironment::instance().appData() + "/profiles");
        for (const QString &folder : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QJsonObject manifest =
                QJsonDocument::fromJson(readFile(profiles.filePath(folder + "/manifest.json"))).object();
            if (manifest.value("DeviceUUID").toString() == model
                && manifest.value("DeviceSerialNumber").toString() == serialNumber)
                scenes.append(manifest);
        }
        return scenes;
    }
    static QJsonObject actionAt(int location)
    {
        const QList<QJsonObject> scenes = dialpodScenes();
        return scenes.size() == 1 ? scenes.first().value("Actions").toObject().value(coordinates(location)).toObject()
                                  : QJsonObject();
    }
    QPoint control(int location) const { return DialpodPanel::control(m_dialpodButton, location); }
    // The first action row the library lists for the text searched.
    QPoint libraryRow(const QString &search)
    {
        const QRect column = libraryColumn(m_window);
        QPoint row;
        return searchLibrary(column, search)
                       && QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000))
                   ? row
                   : QPoint();
    }
    bool dialRotated() const
    {
        const QList<QJsonObject> turns = MainRoad::pluginMessages(m_pluginLog, "dialRotate");
        return std::any_of(turns.cbegin(), turns.cend(), [](const QJsonObject &message) {
            return message.value("payload").toObject().value("coordinates").toObject()
                   == QJsonObject{{"column", Utilities::getCoordinatesByLocation(model, 4).x()},
                                  {"row", Utilities::getCoordinatesByLocation(model, 4).y()}};
        });
    }

    QString m_windowId;

    // The main window's id, the largest of the program's windows on the screen.
    QString mainWindowId() const
    {
        const QRect main = mainWindow(m_orvane->processId());
        for (const QString &window : shownWindows(m_orvane->processId())) {
            if (geometry(window) == main)
                return window;
        }
        return {};
    }
    bool restoreWindow()
    {
        if (m_windowId.isEmpty())
            return false;
        xdotool({"windowactivate", "--sync", m_windowId});
        return QTest::qWaitFor([this] { return !mainWindow(m_orvane->processId()).isEmpty(); }, testTime(10000));
    }
    // The ring over the desktop: the program's 270 x 270 window; empty while none is shown.
    QRect overlay() const
    {
        for (const QString &window : shownWindows(m_orvane->processId())) {
            const QRect place = geometry(window);
            if (place.size() == QSize(270, 270))
                return place;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node", "openbox"});
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(MainRoad::installPlugin(appData));
        // The road plugin's action takes knobs too.
        const QString manifestPath = appData + "/plugins/" + MainRoad::pluginFolder + "/manifest.json";
        QJsonObject manifest = QJsonDocument::fromJson(readFile(manifestPath)).object();
        QJsonArray actions = manifest.value("Actions").toArray();
        QJsonObject action = actions.first().toObject();
        action.insert("Controllers", QJsonArray{"Keypad", "Knob"});
        actions.replace(0, action);
        manifest.insert("Actions", actions);
        writeFile(manifestPath, QJsonDocument(manifest).toJson());
        // A report written while no program reads the FIFO fails instead of ending the test.
        std::signal(SIGPIPE, SIG_IGN);

        const QString home = TestEnvironment::instance().home();
        m_fifo = home + "/reports.fifo";
        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        QVERIFY(m_script.create(m_fifo));
        QVERIFY2(startProgram(), qPrintable(m_orvane ? m_orvane->logText() : QString()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The dial pod's panel is shown with its dial-pod page selected, and the title says connected
    // once the dial pod has told its state.
    void panelIsShown()
    {
        const bool shown = QTest::qWaitFor([this] { return !(m_dialpodButton = selectedPageButton()).isEmpty(); },
                                           testTime(20000));
        screen().save(shotPath("dialpodfirst-panel.png"));
        QVERIFY2(shown, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(m_dialpodButton.width() > 40 && m_dialpodButton.width() < 60,
                 qPrintable(QString::number(m_dialpodButton.width())));
        // Until the dial pod has told its state the title says that no device is detected, though its
        // receiver is open.
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), " - No device detected!$").isEmpty(),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(m_script.report(statusCode, connectedLetter));
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty(),
                 qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(dialpodScenes().size(), 1);
    }

    // The road action dragged onto the first control is stored there.
    void controlTakesADrop()
    {
        const QPoint row = libraryRow("Road");
        QVERIFY(!row.isNull());
        QVERIFY(drag(row, control(1)));
        QVERIFY2(QTest::qWaitFor([] { return actionAt(1).value("UUID").toString() == MainRoad::actionUUID; },
                                 testTime(10000)),
                 qPrintable(QString::fromUtf8(QJsonDocument(dialpodScenes().value(0)).toJson())));
    }

    // "Action ring" double-clicked in the library goes to the next free control of the page shown,
    // which shows itself selected; the ring's slots behind the page are not offered.
    void doubleClickedRingLandsOnAControl()
    {
        const QPoint row = libraryRow("Action ring");
        QVERIFY(!row.isNull());
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));
        QVERIFY2(QTest::qWaitFor([] { return actionAt(2).value("UUID").toString() == ringUUID; }, testTime(10000)),
                 qPrintable(QString::fromUtf8(QJsonDocument(dialpodScenes().value(0)).toJson())));
        for (int location = 8; location <= 15; ++location)
            QVERIFY(actionAt(location).isEmpty());
        QRect border;
        const QRect around(control(2) - QPoint(36, 36), QSize(72, 72));
        const bool selected = QTest::qWaitFor(
            [&] {
                border = thinArea(screen().copy(around), selectedBorder);
                return border.width() >= 50 && border.height() >= 50;
            },
            testTime(10000));
        screen().save(shotPath("dialpodfirst-ring-key.png"));
        QVERIFY2(selected, qPrintable(QString("%1 x %2").arg(border.width()).arg(border.height())));
    }

    // The inspector's "Set up" arrow of the ring key opens the ring's page: its button is selected.
    void setUpOpensTheRingPage()
    {
        const QRect inspector(QPoint(m_window.left() + 160, m_window.bottom() - 288), m_window.bottomRight()
                                                                                          - QPoint(260, 0));
        QRect arrow;
        QVERIFY(QTest::qWaitFor(
            [&] {
                arrow = colourArea(screen().copy(inspector), arrowFace);
                return arrow.width() >= 16 && arrow.width() <= 30 && arrow.height() >= 16 && arrow.height() <= 30;
            },
            testTime(10000)));
        const QPoint at = inspector.topLeft() + arrow.center();
        QVERIFY(xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        QRect ringButton;
        const bool opened = QTest::qWaitFor(
            [&] {
                ringButton = selectedPageButton();
                return !ringButton.isEmpty() && ringButton.center().y() < m_dialpodButton.center().y() - 50;
            },
            testTime(10000));
        screen().save(shotPath("dialpodfirst-ring-page.png"));
        QVERIFY2(opened, qPrintable(QString("selected button at %1, the dial pod's at %2")
                                        .arg(ringButton.center().y()).arg(m_dialpodButton.center().y())));
        QVERIFY(xdotool({"mousemove", QString::number(m_dialpodButton.center().x()),
                         QString::number(m_dialpodButton.center().y()), "click", "1"}));
        QVERIFY(QTest::qWaitFor([this] { return selectedPageButton().center() == m_dialpodButton.center(); },
                                testTime(10000)));
    }

    // The road action dropped on the first knob hears the knob's turn.
    void knobTurnReachesItsAction()
    {
        const QPoint row = libraryRow("Road");
        QVERIFY(!row.isNull());
        QVERIFY(drag(row, control(4)));
        QVERIFY2(QTest::qWaitFor([] { return actionAt(4).value("UUID").toString() == MainRoad::actionUUID; },
                                 testTime(10000)),
                 qPrintable(QString::fromUtf8(QJsonDocument(dialpodScenes().value(0)).toJson())));
        QCOMPARE(actionAt(4).value("Controller").toString(), QString("Knob"));
        QVERIFY(m_script.report(firstKnobClockwise, 1));
        QVERIFY2(QTest::qWaitFor([this] { return dialRotated(); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
    }

    // The next start shows the same scene with its actions: no new scene is made for the dial pod.
    void nextStartKeepsTheScene()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([this] { return !(m_dialpodButton = selectedPageButton()).isEmpty(); },
                                testTime(20000)));
        QVERIFY(QTest::qWaitFor([this] { return m_script.report(statusCode, connectedLetter); }, testTime(10000)));
        QVERIFY(!waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty());
        screen().save(shotPath("dialpodfirst-next-start.png"));
        QCOMPARE(dialpodScenes().size(), 1);
        QCOMPARE(actionAt(1).value("UUID").toString(), MainRoad::actionUUID);
        QCOMPARE(actionAt(2).value("UUID").toString(), ringUUID);
    }

    // "Action ring" dragged onto the other keys: every key of the dial pod holds one.
    void ringOnEveryKey()
    {
        for (int location : ringKeys) {
            if (actionAt(location).value("UUID").toString() == ringUUID)
                continue;
            const bool held = !actionAt(location).isEmpty();
            const QPoint row = libraryRow("Action ring");
            QVERIFY(!row.isNull());
            QVERIFY(drag(row, control(location)));
            // A key holding an action asks first; Return replaces it.
            if (held) {
                QVERIFY(QTest::qWaitFor([this] { return !smallWindow(m_orvane->processId()).isEmpty(); },
                                        testTime(5000)));
                QVERIFY(xdotool({"key", "Return"}));
            }
            QVERIFY2(QTest::qWaitFor([&] { return actionAt(location).value("UUID").toString() == ringUUID; },
                                     testTime(10000)),
                     qPrintable(QString::fromUtf8(QJsonDocument(dialpodScenes().value(0)).toJson())));
        }
    }

    // With the window minimised and the pointer on the desktop, a press of any key that holds
    // "Action ring", the first one too, opens the ring at the pointer, and a second press closes it.
    void ringOpensFromAnyKey_data()
    {
        QTest::addColumn<int>("location");
        for (int location : ringKeys)
            QTest::newRow(qPrintable(QString("key %1").arg(location))) << location;
    }

    void ringOpensFromAnyKey()
    {
        QFETCH(int, location);
        // Minimising takes a window manager; it takes the window over where it is.
        if (m_windowId.isEmpty()) {
            m_windowId = mainWindowId();
            QVERIFY(!m_windowId.isEmpty());
            QVERIFY(m_windowManager.start());
        }
        QVERIFY(xdotool({"windowminimize", "--sync", m_windowId}));
        QVERIFY(QTest::qWaitFor([this] { return mainWindow(m_orvane->processId()).isEmpty(); }, testTime(10000)));
        const QPoint desktop(300 + 100 * location, 300);
        QVERIFY(xdotool({"mousemove", QString::number(desktop.x()), QString::number(desktop.y())}));
        QVERIFY(m_script.report(location, 1));
        QRect ring;
        const bool opened = QTest::qWaitFor([&] { return !(ring = overlay()).isEmpty(); }, testTime(10000));
        screen().save(shotPath(QString("dialpodfirst-ring-%1.png").arg(location)));
        QVERIFY2(opened, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2((ring.center() - desktop).manhattanLength() <= 4,
                 qPrintable(QString("the ring is centred at %1,%2").arg(ring.center().x()).arg(ring.center().y())));
        QVERIFY(m_script.report(location, 1));
        QVERIFY(QTest::qWaitFor([this] { return overlay().isEmpty(); }, testTime(10000)));
        QVERIFY(restoreWindow());
    }
};

ORVANE_TEST_MAIN(TestDialpodFirstRoad)
#include "tst_dialpodfirstroad.moc"
