#include "devicepicturefamily.h"
#include "mainroad.h"
#include "modelscontrols.h"
#include "modelspage.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <functional>

using namespace WindowDriver;
using ModelsPage::ControlKind;
using ModelsPage::Effect;

Q_DECLARE_METATYPE(ModelsPage::Family)

// docs/models.md followed as written, family by family, on the real program. First as a new user
// starts it, in a fresh home with nothing written before: each start line shows the family's view
// and the device is handed the first lines the page gives. Then as a user who put actions on every
// control: every key code of the page and every report line of its tables, written into the FIFO,
// does what the page says: the key, knob or small screen it names runs its action (the road plugin
// is told), the scene or page it names is shown, the title tells the status, and the records it
// shows are handed to the device. A firmware a section gives is walked with its own start line and
// rows. Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("SN1");

QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

QString tagName() { return QString(QTest::currentDataTag()).replace(' ', '-'); }

// The share, in thousandths, of the picture's pixels that stand out from its ground (its commonest
// colour): an empty canvas has none, the thin frames of a grid of empty keys some tens.
int drawnShare(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xffffff];
    }
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    int standing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            standing += qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                                + qAbs(qBlue(pixel) - qBlue(ground))
                            > 36
                        ? 1
                        : 0;
        }
    }
    return int(qint64(standing) * 1000 / qMax(1, picture.width() * picture.height()));
}

// The lines a record file holds for one device, read as it grows.
class RecordLines
{
public:
    RecordLines(const QString &path, const QString &serial) : m_path(path), m_serial(serial.toUtf8()) {}

    // The device's lines completed so far, oldest first.
    const QList<QByteArray> &read()
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly) && file.seek(m_offset)) {
            const QByteArray added = file.readAll();
            const qsizetype end = added.lastIndexOf('\n');
            if (end >= 0) {
                m_offset += end + 1;
                for (const QByteArray &line : added.left(end).split('\n')) {
                    if (line.split(' ').value(1) == m_serial)
                        m_lines.append(line);
                }
            }
        }
        return m_lines;
    }
    // Everything handed over so far is left behind.
    void skip()
    {
        read();
        m_lines.clear();
    }
    // Whether lines starting with the starts came, in this order, since the last skip.
    bool cameInOrder(const QList<QByteArray> &starts)
    {
        qsizetype next = 0;
        for (const QByteArray &line : read()) {
            if (next < starts.size() && line.startsWith(starts.at(next)))
                ++next;
        }
        return next == starts.size();
    }
    // The last lines, shortened, for a message.
    QString tail()
    {
        QStringList shown;
        for (const QByteArray &line : read().mid(qMax<qsizetype>(0, m_lines.size() - 12)))
            shown << QString::fromUtf8(line.left(72));
        return shown.join('\n');
    }

private:
    QString m_path;
    QByteArray m_serial;
    qint64 m_offset = 0;
    QList<QByteArray> m_lines;
};

// The events a control's action tells its plugin for the row's words.
QList<QPair<QString, int>> eventsFor(const ModelsPage::Claim &claim)
{
    const bool knob = claim.control == ControlKind::Knob;
    const QString down = knob ? QStringLiteral("dialDown") : QStringLiteral("keyDown");
    const QString up = knob ? QStringLiteral("dialUp") : QStringLiteral("keyUp");
    if (claim.event == QLatin1String("pressed"))
        return {{down, 0}};
    if (claim.event == QLatin1String("released"))
        return {{up, 0}};
    if (claim.event == QLatin1String("turned left"))
        return {{QStringLiteral("dialRotate"), -1}};
    if (claim.event == QLatin1String("turned right"))
        return {{QStringLiteral("dialRotate"), 1}};
    // Pressed and released, or touched: the knob's tap is a press and its release.
    return {{down, 0}, {up, 0}};
}

bool isControlEvent(const QString &event)
{
    static const QStringList events{"keyDown", "keyUp", "dialDown", "dialUp", "dialRotate"};
    return events.contains(event);
}

// What the device's scenes and pages hold: the first page of the current scene an action on every
// control, its second page and the other scene's two pages one on the first control.
struct Stage
{
    QHash<QString, QString> contexts; // by "kind number"
    QHash<QString, QString> pageOf;   // context to its scene and page, "A1", "A2", "B1", "B2"
    QHash<QString, QString> sceneOf;  // the scenes' folder names to "A" and "B"
};

// The scene the program keeps as the device's current one, "A" or "B"; empty while it keeps none.
QString storedScene(const Stage &stage, const QString &model)
{
    QString name;
    QString path;
    Utilities::getDeviceConfig(model, name, path, serialNumber);
    return stage.sceneOf.value(name);
}

QString controlName(ControlKind kind, int number)
{
    return ModelsPage::nameOf(kind) + ' ' + QString::number(number);
}

// The road plugin's messages from index from of its log on.
QList<QJsonObject> messagesSince(const QString &log, qsizetype from)
{
    QList<QJsonObject> messages;
    const QList<QJsonObject> lines = MainRoad::pluginLog(log);
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines.at(i).contains("recv"))
            messages.append(lines.at(i).value("recv").toObject());
    }
    return messages;
}

// Writes the scenes of Stage for the model, the current device of a program started next.
Stage stageFor(const QString &model, const QList<ModelsControls::Control> &controls)
{
    Stage stage;
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData sceneA = MainRoad::makeCurrentDevice(model, serialNumber);
    const ProfileData sceneB = store->createProfile(model, serialNumber);
    if (sceneA.isEmpty() || sceneB.isEmpty())
        return stage;
    const QString first = controls.isEmpty() ? QStringLiteral("0,0") : controls.first().coordinates;
    for (const auto &[scene, name] : {std::pair{sceneA, QStringLiteral("A")}, std::pair{sceneB, QStringLiteral("B")}}) {
        stage.sceneOf.insert(scene.profileName, name);
        const ProfileData second = store->createPageProfile(model, scene.profileName, {});
        OVProfileManager::saveProfilePages({{"Current", scene.profileName},
                                            {"Pages", QJsonArray{scene.profileName, second.profileName}}},
                                           scene.profileName, scene.profilePath);
        for (const auto &[page, number] : {std::pair{scene, 1}, std::pair{second, 2}}) {
            const QString picture = MainRoad::savePicture(page, Qt::green);
            const QString pageName = name + QString::number(number);
            if (pageName != QLatin1String("A1")) {
                stage.pageOf.insert(MainRoad::placeImage(page, first, MainRoad::actionUUID, picture), pageName);
                continue;
            }
            for (const ModelsControls::Control &control : controls) {
                if (control.kind == ControlKind::SceneKey)
                    continue;
                const QString context = MainRoad::placeImage(page, control.coordinates, MainRoad::actionUUID, picture);
                stage.contexts.insert(controlName(control.kind, control.number), context);
                stage.pageOf.insert(context, pageName);
            }
        }
    }
    Utilities::saveDeviceConfig(model, sceneA.profileName, sceneA.profilePath, serialNumber, QString());
    return store->flushManifests() ? stage : Stage();
}

// Plays a family's lines into the FIFO of a running program on the stage, and tells whether each
// did what its row's words say.
class LinePlayer
{
public:
    LinePlayer(const Stage &stage, const QString &model, ReportScript &script, RecordLines &records,
               const QString &pluginLog, qint64 pid, const QRect &window)
        : m_stage(stage), m_model(model), m_script(script), m_records(records), m_pluginLog(pluginLog), m_pid(pid),
          m_window(window)
    {
    }

    // Why the lines did not do what the claim says; empty when they did.
    QString play(const QList<QByteArray> &lines, ModelsPage::Claim claim)
    {
        // A scene key keeps its own action: it goes to the next scene.
        if (claim.effect == Effect::Control && claim.control == ControlKind::SceneKey)
            claim.effect = Effect::NextScene;
        m_mark = MainRoad::pluginLog(m_pluginLog).size();
        m_records.skip();
        for (const QByteArray &line : lines) {
            if (!m_script.line(line))
                return QStringLiteral("the FIFO takes no line");
        }
        QString failure;
        switch (claim.effect) {
        case Effect::Control:
            failure = controlRan(claim);
            break;
        case Effect::PreviousScene:
        case Effect::DefaultScene:
        case Effect::NextScene:
            failure = sceneShown(claim.effect == Effect::DefaultScene);
            break;
        case Effect::PreviousPage:
        case Effect::FirstPage:
        case Effect::NextPage:
            failure = pageShown(claim.effect == Effect::FirstPage);
            break;
        case Effect::Status:
            if (waitForNamedWindow(m_pid, QRegularExpression::escape(claim.title) + "$", 5000).isEmpty())
                failure = QStringLiteral("no window title ends in \"%1\"").arg(claim.title);
            break;
        case Effect::DisplayMode:
            failure = keysFollow(claim.value == 170);
            break;
        case Effect::Unknown:
            return QStringLiteral("the page's words are not understood");
        default:
            // Modes, the strip's mode, keyboard areas and the device's answers tell what they do in
            // their records.
            break;
        }
        if (failure.isEmpty() && !claim.records.isEmpty()
            && !QTest::qWaitFor([&] { return m_records.cameInOrder(claim.records); }, testTime(5000)))
            failure = QStringLiteral("the device was handed\n%1").arg(m_records.tail());
        return failure;
    }

private:
    // The control's action tells the plugin the claim's events, and no other control's does.
    QString controlRan(const ModelsPage::Claim &claim)
    {
        const QString context = m_stage.contexts.value(controlName(claim.control, claim.number));
        if (context.isEmpty())
            return QStringLiteral("the view has no %1").arg(controlName(claim.control, claim.number));
        const QList<QPair<QString, int>> expected = eventsFor(claim);
        bool stray = false;
        const bool told = QTest::qWaitFor(
            [&] {
                qsizetype next = 0;
                for (const QJsonObject &message : messagesSince(m_pluginLog, m_mark)) {
                    const QString event = message.value("event").toString();
                    if (!isControlEvent(event))
                        continue;
                    if (message.value("context").toString() != context)
                        return stray = true;
                    const int ticks = message.value("payload").toObject().value("ticks").toInt();
                    if (next < expected.size() && event == expected.at(next).first
                        && (expected.at(next).second == 0 || (ticks > 0) == (expected.at(next).second > 0)))
                        ++next;
                }
                return next == expected.size();
            },
            testTime(5000));
        return told && !stray ? QString() : QStringLiteral("the plugin was told %1").arg(heard());
    }

    // The scene is the one the program keeps for the device (the default one is the first), and its
    // page shows its actions.
    QString sceneShown(bool theDefault)
    {
        QString scene;
        (void)QTest::qWaitFor([&] { return !(scene = storedScene(m_stage, m_model)).isEmpty() && scene != m_shown.left(1); },
                              testTime(5000));
        if (scene == m_shown.left(1) || (theDefault && scene != QLatin1String("A")))
            return QStringLiteral("scene %1 was shown, then %2").arg(m_shown.left(1), scene);
        m_shown = scene + '1';
        if (m_stage.contexts.isEmpty())
            return {};
        const QString page = appearingPage([&](const QString &appeared) { return appeared.startsWith(scene); });
        if (page.isEmpty())
            return QStringLiteral("scene %1 is kept, but none of its actions appeared").arg(scene);
        m_shown = page;
        return {};
    }

    // Another page of the scene shows its action (the first page for firstPage).
    QString pageShown(bool firstPage)
    {
        const QString now = appearingPage([&](const QString &appeared) { return appeared != m_shown; });
        const bool right = !now.isEmpty() && now.at(0) == m_shown.at(0) && (!firstPage || now.at(1) == '1');
        const QString failure = right ? QString()
                                      : QStringLiteral("page %1 was shown, then %2").arg(m_shown, now.isEmpty() ? "nothing else" : now);
        if (!now.isEmpty())
            m_shown = now;
        return failure;
    }

    // The keys' green pictures come back to the window in key mode and leave it in a picture mode.
    QString keysFollow(bool keysShown)
    {
        const bool followed = QTest::qWaitFor(
            [&] { return colourArea(screen().copy(m_window), qRgb(0, 255, 0)).isEmpty() != keysShown; }, testTime(5000));
        if (followed)
            return {};
        return keysShown ? QStringLiteral("the keys did not come back") : QStringLiteral("the keys are still shown");
    }

    // The first page of the stage whose action appeared since the mark and that wanted takes; empty
    // when none came.
    QString appearingPage(const std::function<bool(const QString &)> &wanted)
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QJsonObject &message : messagesSince(m_pluginLog, m_mark)) {
                    const QString page = m_stage.pageOf.value(message.value("context").toString());
                    if (message.value("event").toString() == "willAppear" && !page.isEmpty() && wanted(page)) {
                        found = page;
                        return true;
                    }
                }
                return false;
            },
            testTime(5000));
        return found;
    }

    // The control events and appearances since the mark, named by control or page, for a message.
    QString heard() const
    {
        QStringList told;
        for (const QJsonObject &message : messagesSince(m_pluginLog, m_mark)) {
            const QString event = message.value("event").toString();
            if (!isControlEvent(event) && event != "willAppear")
                continue;
            const QString context = message.value("context").toString();
            const QString page = m_stage.pageOf.value(context);
            told << event + " of "
                        + (page == QLatin1String("A1") ? m_stage.contexts.key(context)
                           : page.isEmpty()            ? QStringLiteral("a key of no page")
                                                       : "page " + page);
        }
        return told.isEmpty() ? QStringLiteral("nothing") : told.join(", ");
    }

    const Stage &m_stage;
    QString m_model;
    ReportScript &m_script;
    RecordLines &m_records;
    QString m_pluginLog;
    qint64 m_pid;
    QRect m_window;
    qsizetype m_mark = 0;
    QString m_shown = QStringLiteral("A1");
};
}

class TestModelsWalk : public QObject
{
    Q_OBJECT

    QList<ModelsPage::Family> m_families;

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        QString error;
        m_families = ModelsPage::read(ModelsPage::path(), &error);
        QVERIFY2(!m_families.isEmpty(), qPrintable(error));
    }

    void familyAsThePageHasIt_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("startLine");
        QTest::addColumn<QList<QByteArray>>("firstLines");
        for (const ModelsPage::Family &family : std::as_const(m_families)) {
            if (!family.startLine.isEmpty())
                QTest::newRow(qPrintable(family.name)) << family.model << family.startLine << family.firstLines;
            for (const ModelsPage::OtherModel &other : family.others)
                QTest::newRow(qPrintable(other.model)) << other.model << other.startLine << family.firstLines;
            for (const ModelsPage::Firmware &firmware : family.firmwares)
                QTest::newRow(qPrintable(family.name + ' ' + firmware.text)) << family.model << firmware.startLine
                                                                          << family.firstLines;
        }
    }

    void familyAsThePageHasIt()
    {
        QFETCH(QString, model);
        QFETCH(QString, startLine);
        QFETCH(QList<QByteArray>, firstLines);
        const QString home = TestEnvironment::instance().home() + "/fresh-" + tagName();
        const QString folder = home + "/try";
        QVERIFY(QDir().mkpath(folder));
        ReportScript script;
        QVERIFY(script.create(folder + "/reports"));
        const QString backend = ModelsPage::backendOf(startLine, folder);
        RecordLines records(backend.section("out=", 1).section(',', 0, 0), serialNumber);

        OrvaneProcess orvane(home);
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", backend);
        QVERIFY(orvane.start());
        QVERIFY2(script.open(folder + "/reports"), qPrintable(orvane.logText().right(3000)));
        const QRect window = waitForMainWindow(orvane.processId(), 1000);
        QVERIFY2(!window.isEmpty(), qPrintable(orvane.logText().right(3000)));

        const int pictureFamily = DevicePictureFamily::of(model, model);
        QVERIFY2(orvane.waitForLog(QString("The view of %1 is drawn as picture family %2 ").arg(model).arg(pictureFamily)),
                 qPrintable(orvane.logText().right(3000)));
        // The device is the one shown: the title tells its state. A dial pod is not detected until it
        // tells its state.
        const QString states = model == QLatin1String("Qeltra-Orbelk-Dialpod")
                                   ? QStringLiteral("Device connected|No device detected!")
                                   : QStringLiteral("Device connected|Partner device not connected");
        QVERIFY2(!waitForNamedWindow(orvane.processId(), " - (" + states + ")$").isEmpty(),
                 qPrintable(orvane.logText().right(3000)));
        // The view fills the middle of the window with its keys and panels.
        const QPoint centre = viewCentre(window);
        const QRect middle(centre - QPoint(300, 150), QSize(600, 300));
        int share = 0;
        const bool drawn = QTest::qWaitFor([&] { return (share = drawnShare(screen().copy(middle))) >= 20; },
                                           testTime(15000));
        screen().save(shotPath("modelswalk-" + tagName() + ".png"));
        QVERIFY2(drawn, qPrintable(QString("%1 thousandths of the view's middle drawn").arg(share)));

        // The first lines of the record file are the ones the page gives, in its order.
        QVERIFY2(QTest::qWaitFor([&] { return records.read().size() >= firstLines.size(); }, testTime(20000)),
                 qPrintable(orvane.logText().right(3000)));
        for (qsizetype i = 0; i < firstLines.size(); ++i)
            QVERIFY2(records.read().at(i).startsWith(firstLines.at(i)),
                     qPrintable(QString("line %1 is not \"%2\":\n%3")
                                    .arg(i + 1)
                                    .arg(QString::fromUtf8(firstLines.at(i)), records.tail())));
        QCOMPARE(orvane.stop(), 0);
    }

    void linesDoWhatThePageSays_data()
    {
        QTest::addColumn<ModelsPage::Family>("family");
        for (const ModelsPage::Family &family : std::as_const(m_families)) {
            if (!family.startLine.isEmpty() && (!family.reports.isEmpty() || !family.keyCodes.isEmpty()))
                QTest::newRow(qPrintable(family.name)) << family;
            // A firmware's road: its start line and rows, the family's key codes.
            for (const ModelsPage::Firmware &firmware : family.firmwares) {
                ModelsPage::Family road = family;
                road.startLine = firmware.startLine;
                road.reports = firmware.reports;
                road.firmwares.clear();
                QTest::newRow(qPrintable(family.name + ' ' + firmware.text)) << road;
            }
        }
    }

    void linesDoWhatThePageSays()
    {
        QFETCH(ModelsPage::Family, family);
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        const QList<ModelsControls::Control> controls = ModelsControls::of(family.model);
        const Stage stage = stageFor(family.model, controls);
        QVERIFY(!stage.pageOf.isEmpty());

        const QString folder = home + "/play-" + tagName();
        QVERIFY(QDir().mkpath(folder));
        ReportScript script;
        QVERIFY(script.create(folder + "/reports"));
        const QString backend = ModelsPage::backendOf(family.startLine, folder);
        RecordLines records(backend.section("out=", 1).section(',', 0, 0), serialNumber);
        const QString pluginLog = folder + "/road.log";
        OrvaneProcess orvane(home);
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
        orvane.environment().insert("ORVANE_ROAD_LOG", pluginLog);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", backend);
        QVERIFY(orvane.start());
        const QRect window = waitForMainWindow(orvane.processId(), 1000);
        QVERIFY2(!window.isEmpty(), qPrintable(orvane.logText().right(3000)));
        QVERIFY2(script.open(folder + "/reports"), qPrintable(orvane.logText().right(3000)));
        // Every control's action appears before the first line is written.
        const auto appeared = [&] {
            QSet<QString> told;
            for (const QJsonObject &message : messagesSince(pluginLog, 0)) {
                if (message.value("event").toString() == "willAppear")
                    told.insert(message.value("context").toString());
            }
            for (auto it = stage.contexts.cbegin(); it != stage.contexts.cend(); ++it) {
                if (!told.contains(it.value()))
                    return false;
            }
            return true;
        };
        QVERIFY2(QTest::qWaitFor(appeared, testTime(30000)), qPrintable(orvane.logText().right(3000)));
        LinePlayer player(stage, family.model, script, records, pluginLog, orvane.processId(), window);

        QStringList failures;
        // Every key of the key codes block is pressed as the page presses key 1.
        const auto keyOne = std::find_if(family.reports.cbegin(), family.reports.cend(), [](const ModelsPage::ReportLine &row) {
            return row.claim.effect == Effect::Control && row.claim.control == ControlKind::Key && row.claim.number == 1;
        });
        if (!family.keyCodes.isEmpty() && keyOne == family.reports.cend()) {
            failures << QStringLiteral("the key codes block has no row for key 1 to press its keys as");
        } else if (!family.keyCodes.isEmpty()) {
            int number = 0;
            for (const QList<int> &row : family.keyCodes) {
                for (int code : row) {
                    ++number;
                    QList<QByteArray> lines;
                    for (const QByteArray &line : keyOne->lines)
                        lines << QByteArray::number(code) + ' ' + line.split(' ').value(1);
                    ModelsPage::Claim claim = keyOne->claim;
                    claim.number = number;
                    claim.records.clear();
                    const QString failure = player.play(lines, claim);
                    if (!failure.isEmpty())
                        failures << QString("code %1 of key %2: %3").arg(code).arg(number).arg(failure);
                }
            }
        }
        for (const ModelsPage::ReportLine &row : family.reports) {
            const QString failure = player.play(row.lines, row.claim);
            if (!failure.isEmpty()) {
                QStringList written;
                for (const QByteArray &line : row.lines)
                    written << QString::fromUtf8(line.left(40));
                failures << QString("`%1` (%2): %3").arg(written.join("`, `"), row.does.left(60), failure);
            }
        }
        screen().save(shotPath("modelslines-" + tagName() + ".png"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestModelsWalk)
#include "tst_modelswalk.moc"
