#include "mainroad.h"
#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "screenregion.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("IMPORT-3");
constexpr int greenKey = 1;
constexpr int blueKey = 2;
// The scene list is the 200 px column under the 50 px toolbar row; scenes are 40 px high.
constexpr int sceneTop = 50;
constexpr int sceneHeight = 40;
// The settings window's Scene page and its import menu.
const QPoint sceneTab(260, 22);
const QPoint importMenu(232, 503);
constexpr int inspectorHeight = 288;

QPoint sceneRow(int row)
{
    return {100, sceneTop + 21 + row * sceneHeight};
}

// The folder of the main profile of that name; empty when there is none.
QString sceneFolder(const QString &name)
{
    return ProfileArchiveFixture::profileFolder(TestEnvironment::instance().appData(), name);
}

// The titles of the key's states as the scene's manifest on disk holds them.
QStringList keyTitles(const QString &scene, int location)
{
    const QString folder = sceneFolder(scene);
    if (folder.isEmpty())
        return {};
    const QJsonObject actions =
        QJsonDocument::fromJson(readFile(folder + "/manifest.json")).object().value("Actions").toObject();
    QStringList titles;
    for (const QJsonValue &state : actions.value(MainRoad::coordinatesOf(location)).toObject().value("States").toArray())
        titles.append(state.toObject().value("Title").toString());
    return titles;
}

// A scene archive as another machine exported it: one hotkey key at the location, showing a plain
// picture of the colour.
bool writeScene(const QString &archive, const QString &name, int location, const QColor &colour)
{
    QTemporaryDir folder;
    if (!QDir().mkpath(folder.filePath("Images")) || !QDir().mkpath(folder.filePath("profiles")))
        return false;
    QImage picture(72, 72, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(folder.filePath("Images/key.png")))
        return false;
    const QJsonObject key{{"ActionID", QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000%1").arg(location)},
                          {"UUID", "com.verrow.orvane.system.hotkey"},
                          {"Name", "Hotkey"},
                          {"Settings", QJsonObject{{"hotkeyRadioButtonIndex", 0}}},
                          {"State", 0},
                          {"States", QJsonArray{QJsonObject{{"Image", "key.png"}, {"Title", ""}}}}};
    writeFile(folder.filePath("manifest.json"),
              QJsonDocument(QJsonObject{{"Name", name},
                                        {"DeviceUUID", MainRoad::model},
                                        {"Version", "1.0"},
                                        {"Actions", QJsonObject{{MainRoad::coordinatesOf(location), key}}}})
                  .toJson());
    return ProfileArchiveFixture::zip(folder.path(), archive, {"."});
}

// The device's current scene as the program stored it in its settings file: its folder name.
QString currentScene()
{
    const QSettings stored(SettingsFixture::configFilePath(), QSettings::IniFormat);
    for (const QString &key : stored.allKeys()) {
        if (key.endsWith(serialNumber + QLatin1String("DeviceConfig/ovProfileName")))
            return stored.value(key).toString();
    }
    return QString();
}

// Whether most of the middle of a key's picture has the colour.
bool shows(const QImage &picture, const QRect &key, const QColor &colour)
{
    const QRect middle = key.adjusted(key.width() / 4, key.height() / 4, -key.width() / 4, -key.height() / 4);
    return ScreenRegion::shows(picture, middle, ScreenRegion::near(colour, 40));
}
}

// Scenes that come in while another is shown, in the real program in an X window under a window
// manager on the recording back end, started fresh: one imported from the settings window's Scene
// page becomes the shown scene, and a title typed then stays in it over a restart; one handed over
// by a second start is listed and the shown scene stays; a pasted one becomes the shown scene. The
// scene list's mark, the canvas, the device and the stored current scene name one scene throughout.
// Screenshots stay in the build tree.
class TestImportedSceneRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QTemporaryDir m_files;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_window;
    QString m_records;
    int m_run = 0;

    void screenshot(const QString &name) const
    {
        windowPicture(m_window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/importedscene-") + name + ".png");
    }

    // Starts the program as a user does; a new record file for each start.
    bool start()
    {
        m_records = TestEnvironment::instance().home() + QStringLiteral("/records-%1.txt").arg(++m_run);
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        // Nobody clicks in a test: the question before a handed-over file is answered Yes by the test hook.
        m_orvane->environment().insert("ORVANE_TEST_YES", "Import a file");
        if (MainRoad::startOnRecordingDevices(*m_orvane, QStringLiteral("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber),
                                              m_records)
                .isEmpty())
            return false;
        m_window = waitForNamedWindow(m_orvane->processId(), "orvane");
        return !m_window.isEmpty() && m_orvane->waitForLog("USB device opened");
    }

    // The key on the canvas, in the main window's own coordinates.
    QRect canvasKey(int location) const
    {
        const QImage picture = windowPicture(m_window);
        return keyRect(QRect(QPoint(0, 0), picture.size()), MainRoad::model, location);
    }

    // The row of the scene list that shows the mark (its radio button's filled dot), -1 when none does.
    int markedRow() const
    {
        const QImage picture = windowPicture(m_window);
        const auto bright = [](const QColor &colour) { return qGray(colour.rgb()) > 120; };
        int marked = -1;
        for (int row = 0; sceneTop + (row + 1) * sceneHeight <= picture.height() / 2; ++row) {
            const QPoint centre = sceneRow(row);
            if (ScreenRegion::count(picture, QRect(4, centre.y() - 7, 18, 14), bright) >= 10)
                marked = marked < 0 ? row : -2;
        }
        return marked;
    }

    // The last picture the device was handed for the key; null when none.
    QImage devicePicture(int location) const
    {
        const QList<QImage> pictures = MainRoad::recordedPictures(m_records, serialNumber, location);
        return pictures.isEmpty() ? QImage() : pictures.last();
    }

    // Whether the list's mark is on the row, the stored current scene is the named one, and the
    // canvas and the device show its green key (or, for a scene without it, do not) and not the
    // blue key of the scene that was only listed. Waits for it; says what differs when it does not come.
    bool allShow(int row, const QString &scene, bool green)
    {
        QString differs;
        const auto agree = [&] {
            const QImage picture = windowPicture(m_window);
            const QImage device = devicePicture(greenKey);
            const QImage deviceBlue = devicePicture(blueKey);
            const QString current = currentScene();
            differs.clear();
            if (markedRow() != row)
                differs += QStringLiteral("marked row %1; ").arg(markedRow());
            if (current != QFileInfo(sceneFolder(scene)).fileName())
                differs += QStringLiteral("current %1; ").arg(current);
            if (shows(picture, canvasKey(greenKey), Qt::green) != green)
                differs += QStringLiteral("canvas key %1; ").arg(ScreenRegion::describe(picture, canvasKey(greenKey)));
            if ((!device.isNull() && shows(device, device.rect(), Qt::green)) != green)
                differs += QStringLiteral("device key %1; ").arg(device.isNull() ? QStringLiteral("none") : ScreenRegion::describe(device, device.rect()));
            if (shows(picture, canvasKey(blueKey), Qt::blue) || (!deviceBlue.isNull() && shows(deviceBlue, deviceBlue.rect(), Qt::blue)))
                differs += QStringLiteral("the listed scene's key is shown; ");
            return differs.isEmpty();
        };
        if (QTest::qWaitFor(agree, testTime(10000)))
            return true;
        qWarning().noquote() << "Not all show" << scene << ":" << differs;
        return false;
    }

    // The inspector's 520-pixel content column, centred under the canvas, in the window's coordinates.
    QRect inspectorColumn() const
    {
        const QImage picture = windowPicture(m_window);
        const int centre = (211 + picture.width() - 260) / 2;
        return QRect(centre - 260, picture.height() - inspectorHeight, 520, inspectorHeight);
    }

    // Whether the inspector shows the form of a key with the green picture: its preview at the left.
    bool inspectorShowsGreenKey() const
    {
        const QRect column = inspectorColumn();
        return shows(windowPicture(m_window), QRect(column.left() + 2, column.top() + 50, 60, 60), Qt::green);
    }

    // Clicks the key on the canvas and types the title into the inspector's title field.
    bool typeTitle(int location, const QString &title)
    {
        if (!clickIn(m_window, canvasKey(location).center())
            || !QTest::qWaitFor([this] { return inspectorShowsGreenKey(); }, testTime(5000)))
            return false;
        const QRect column = inspectorColumn();
        return clickIn(m_window, QPoint(column.center().x() + 40, column.top() + 55))
               && xdotool({"key", "ctrl+a", "BackSpace"}) && xdotool({"type", "--delay", "60", title});
    }

    // Picks the entry of the scene's menu in the list (0 Copy, 1 Paste) once the menu offers it;
    // false when it does not within a while.
    bool sceneMenu(int row, int entry)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            QImage picture;
            if (openContextMenu(m_orvane->processId(), m_window, sceneRow(row), &picture).isEmpty())
                return false;
            if (textLineBrightness(picture).value(entry) > 220) {
                QStringList keys{"key", "--delay", "100"};
                for (int step = 0; step <= entry; ++step)
                    keys << "Down";
                return xdotool(keys << "Return");
            }
            if (!xdotool({"key", "Escape"}))
                return false;
            QTest::qWait(testTime(300));
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "zip"});
        QVERIFY(writeScene(m_files.filePath("travel.orvaneProfile"), "Travel", greenKey, Qt::green));
        QVERIFY(writeScene(m_files.filePath("elsewhere.orvaneProfile"), "Elsewhere", blueKey, Qt::blue));
        QVERIFY(m_windowManager.start());
        QVERIFY2(start(), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([] { return ProfileArchiveFixture::profileNames(TestEnvironment::instance().appData())
                                             == QStringList{"Scene 1"}; },
                                 testTime(10000)),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1000));
        screenshot("start");
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // A scene imported from the settings window's Scene page while another is shown becomes the
    // shown one: marked in the list, on the canvas and on the device.
    void importedFromTheSettingsWindowIsShown()
    {
        QVERIFY(allShow(0, "Scene 1", false));
        const QString settings = openSettings(m_orvane->processId(), m_window);
        QVERIFY(!settings.isEmpty());
        QVERIFY(clickIn(settings, sceneTab));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(settings, importMenu));
        QTest::qWait(testTime(500));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/importedscene-menu.png"));
        QVERIFY(xdotool({"key", "Down", "Down", "Return"})); // Import files
        const QString dialog = waitForNamedWindow(m_orvane->processId(), "^Import Scene$", 10000);
        QVERIFY2(!dialog.isEmpty(), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(500));
        QVERIFY(xdotool({"type", "--delay", "20", m_files.filePath("travel.orvaneProfile")}));
        QVERIFY(xdotool({"key", "Return"}));
        QVERIFY2(QTest::qWaitFor([] { return !sceneFolder("Travel").isEmpty(); }, testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(closeWindow(m_orvane->processId(), settings));
        QVERIFY(allShow(1, "Travel", true));
        screenshot("imported");
    }

    // A title typed then lands in the scene shown, and it is there after a restart, which shows
    // that scene again.
    void typedTitleStaysInTheShownSceneOverARestart()
    {
        QVERIFY(typeTitle(greenKey, "Here"));
        QVERIFY2(QTest::qWaitFor([] { return keyTitles("Travel", greenKey) == QStringList{"Here"}; }, testTime(5000)),
                 qPrintable(keyTitles("Travel", greenKey).join('|')));
        screenshot("titled");
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(start(), qPrintable(m_orvane->logText()));
        QVERIFY(allShow(1, "Travel", true));
        QCOMPARE(keyTitles("Travel", greenKey), QStringList{"Here"});
        QCOMPARE(QJsonDocument::fromJson(readFile(sceneFolder("Scene 1") + "/manifest.json")).object().value("Actions").toObject(),
                 QJsonObject());
        screenshot("restarted");
    }

    // A scene handed over by a second start, once agreed to, is listed; the mark, the canvas and
    // the device stay on the scene shown, where a title typed lands.
    void handedOverSceneIsListedOnly()
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        QVERIFY(second.start({m_files.filePath("elsewhere.orvaneProfile")}));
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(m_orvane->waitForLog("Answered Yes for a test: Import a file"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([] { return !sceneFolder("Elsewhere").isEmpty(); }, testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QTest::qWait(testTime(1000));
        screenshot("handed-over");
        QVERIFY(allShow(1, "Travel", true));
        QVERIFY(typeTitle(greenKey, "Still"));
        QVERIFY2(QTest::qWaitFor([] { return keyTitles("Travel", greenKey) == QStringList{"Still"}; }, testTime(5000)),
                 qPrintable(keyTitles("Travel", greenKey).join('|')));
        QCOMPARE(keyTitles("Elsewhere", greenKey), QStringList());
    }

    // A scene copied and pasted from the list's menu becomes the shown one; a title typed then lands
    // in the pasted scene, not in the one it was copied from.
    void pastedSceneIsShown()
    {
        // The key titled last is still in the inspector.
        QVERIFY(inspectorShowsGreenKey());
        QVERIFY(sceneMenu(1, 0)); // Copy
        QVERIFY(sceneMenu(1, 1)); // Paste, offered once the copy is packed
        QVERIFY2(QTest::qWaitFor([] { return !sceneFolder("Travel Copy").isEmpty(); }, testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(allShow(3, "Travel Copy", true));
        // The inspector no longer holds a key of the scene that left.
        QVERIFY(!inspectorShowsGreenKey());
        screenshot("pasted");
        QVERIFY(typeTitle(greenKey, "Pasted"));
        QVERIFY2(QTest::qWaitFor([] { return keyTitles("Travel Copy", greenKey) == QStringList{"Pasted"}; }, testTime(5000)),
                 qPrintable(keyTitles("Travel Copy", greenKey).join('|')));
        QCOMPARE(keyTitles("Travel", greenKey), QStringList{"Still"});
    }
};

ORVANE_TEST_MAIN(TestImportedSceneRoad)
#include "tst_importedsceneroad.moc"
