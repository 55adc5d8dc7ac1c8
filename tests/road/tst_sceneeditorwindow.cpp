#include "datafolders.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "recordtail.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

using namespace WindowDriver;

// The scene editor of the information screen in the real program's window on an X server: the
// recording back end stands in for a "Hulmet" (what it is handed written to a file), xdotool opens
// the editor's menus as a user does, and ImageMagick reads the whole-screen frames the device gets.
// Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Hulmet");
const QString serialNumber = QStringLiteral("SCENE-1");
constexpr int wholeScreen = 16;
const QSize frameSize(462, 1920); // the 1920 x 462 screen, turned by 90 degrees

// A frame as the screen shows it (1920 x 462): the device's picture turned back.
QImage upright(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg, "JPG").transformed(QTransform().rotate(-90));
}

bool isBlack(const QImage &screen)
{
    for (int y = 0; y < screen.height(); y += 7)
        for (int x = 0; x < screen.width(); x += 7)
            if (qGray(screen.pixel(x, y)) > 8)
                return false;
    return !screen.isNull();
}

bool isGrey(const QImage &screen)
{
    for (int y = 0; y < screen.height(); y += 3)
        for (int x = 0; x < screen.width(); x += 3) {
            const QColor c = screen.pixelColor(x, y);
            if (qMax(qAbs(c.red() - c.green()), qAbs(c.green() - c.blue())) > 6)
                return false;
        }
    return !screen.isNull();
}

// The first and last column on the screen's row that are not black, from the column given on.
std::pair<int, int> litRun(const QImage &screen, int row, int from)
{
    int first = -1, last = -1;
    for (int x = from; x < screen.width(); ++x) {
        if (qGray(screen.pixel(x, row)) > 40) {
            if (first < 0)
                first = x;
            last = x;
        } else if (first >= 0) {
            break;
        }
    }
    return {first, last};
}
}

class TestSceneEditorWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QString m_records;
    QString m_script; // no reports: the screen has no keys
    std::unique_ptr<RecordTail> m_tail;
    QRect m_surface; // the editor's black screen on the X screen

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QString manifestPath() const { return m_main.profilePath + "/manifest.json"; }
    QJsonObject actions() const
    {
        QFile file(manifestPath());
        return file.open(QIODevice::ReadOnly)
                   ? QJsonDocument::fromJson(file.readAll()).object().value("Actions").toObject()
                   : QJsonObject();
    }
    QJsonObject cardList() const { return actions().value("cardList").toObject(); }
    QJsonObject firstCardSettings() const
    {
        return cardList().value("Actions").toArray().at(0).toObject().value("Settings").toObject();
    }
    // The whole-screen frames handed over since the tail was last cleared.
    QList<QByteArray> frames()
    {
        m_tail->read();
        QList<QByteArray> found;
        for (const MainRoad::DeviceRecord &record : std::as_const(m_tail->records))
            if (record.type == wholeScreen)
                found.append(record.payload);
        return found;
    }
    // Waits for a frame that passes the check, among those not looked at yet; its screen picture.
    // What was handed over after it is kept for the next look.
    QImage waitForFrame(const std::function<bool(const QImage &)> &wanted, int timeoutMs = 8000)
    {
        QImage found;
        const bool came = QTest::qWaitFor(
            [&] {
                m_tail->read();
                QList<MainRoad::DeviceRecord> &records = m_tail->records;
                for (qsizetype i = 0; i < records.size(); ++i) {
                    if (records.at(i).type != wholeScreen)
                        continue;
                    const QImage screen = upright(records.at(i).payload);
                    if (wanted(screen)) {
                        found = screen;
                        records.remove(0, i + 1);
                        return true;
                    }
                }
                records.clear();
                return false;
            },
            testTime(timeoutMs));
        return came ? found : QImage();
    }
    bool startProgram()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, QString("0x5548:0x1111:%1").arg(serialNumber), m_script, m_records,
                                      TestEnvironment::instance().home() + "/road.log");
        m_tail = std::make_unique<RecordTail>(m_records, serialNumber);
        m_tail->skipToEnd();
        if (!m_orvane->start())
            return false;
        QRect window;
        if (!!(window = waitForMainWindow(m_orvane->processId())).isEmpty())
            return false;
        // The editor's surface: the window's black screen of 640 x 154.
        return QTest::qWaitFor(
            [&] {
                const QImage shot = screen();
                m_surface = colourArea(shot.copy(window), 0xff000000).translated(window.topLeft());
                return qAbs(m_surface.width() - 640) <= 8 && qAbs(m_surface.height() - 154) <= 8;
            },
            testTime(20000));
    }
    // Opens the menu at the point with a right click; a screenshot of it when a name is given.
    bool openMenu(const QPoint &at, const QString &shot = QString())
    {
        const QRect around(at, QSize(200, 150));
        const QImage before = screen().copy(around);
        if (!xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"}))
            return false;
        const bool opened = QTest::qWaitFor([&] { return screen().copy(around) != before; }, testTime(5000));
        QTest::qWait(200);
        if (!shot.isEmpty())
            screen().save(shotPath(shot));
        return opened;
    }
    // Keys pressed one after another in the open menu.
    bool keys(const QStringList &names)
    {
        for (const QString &name : names) {
            if (!xdotool({"key", name}))
                return false;
            QTest::qWait(150);
        }
        return true;
    }
    QPoint surfaceCentre() const { return m_surface.center(); }
    // The surface's top margin, clear of cards and strips.
    QPoint surfaceMargin() const { return QPoint(m_surface.center().x(), m_surface.top() + 3); }
    // The left margin of the first card, clear of its keys.
    QPoint firstCardEdge() const { return m_surface.topLeft() + QPoint(10 + 4, 7 + 70); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "convert"});
        m_main = MainRoad::makeCurrentDevice(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        m_records = TestEnvironment::instance().home() + "/records.txt";
        m_script = TestEnvironment::instance().home() + "/reports.txt";
        QFile script(m_script);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        QVERIFY2(startProgram(), qPrintable(m_orvane ? m_orvane->logText().right(3000) : QString()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // An empty scene shows the hint and sends nothing; the right click opens the layout menu, whose
    // first card entry adds a four-grid card. A card without keys is a grey scene: it is sent, 25
    // frames a second, each a 462 x 1920 JPEG.
    void menuAddsACardAndGreyScenesAreSent()
    {
        m_tail->skipToEnd();
        QTest::qWait(300);
        QVERIFY(frames().isEmpty());
        QVERIFY(openMenu(surfaceCentre()));
        QVERIFY(keys({"Down", "Right"}));
        QTest::qWait(200);
        screen().save(shotPath("sceneeditor-menu.png"));
        QVERIFY(keys({"Right", "Return"}));
        QVERIFY2(QTest::qWaitFor([this] { return cardList().value("Actions").toArray().size() == 1; }, testTime(5000)),
                 qPrintable(QJsonDocument(actions()).toJson()));
        QCOMPARE(firstCardSettings().value("cardType").toInt(), 0);

        m_tail->skipToEnd();
        const QImage grey = waitForFrame(isGrey);
        QVERIFY(!grey.isNull());
        // The card's ground (45, 45, 45) in its left margin.
        QVERIFY2(qAbs(qGray(grey.pixel(30 + 15, 21 + 210)) - 45) <= 6, qPrintable(QString::number(qGray(grey.pixel(45, 231)))));
        m_tail->skipToEnd();
        QTest::qWait(2000);
        const QList<QByteArray> sent = frames();
        QVERIFY2(sent.size() >= 20 && sent.size() <= 55, qPrintable(QString::number(sent.size())));
        QCOMPARE(magickSize(sent.last()), QString("%1 %2").arg(frameSize.width()).arg(frameSize.height()));
        QVERIFY(namedWindow(m_orvane->processId(), "Hulmet Device Image Preview").isEmpty());
    }

    // The strip pair beside one card: 472 pixels wide on screen, 1416 on the device, on their light
    // blue ground; the card list stores the scheme and both strips have their entries.
    void stripPairBesideOneCard()
    {
        QVERIFY(openMenu(surfaceMargin()));
        QVERIFY(keys({"Down", "Right", "Down", "Return"}));
        QVERIFY(QTest::qWaitFor([this] { return cardList().value("Settings").toObject().value("touchbarCount").toInt() == 2; },
                                testTime(5000)));
        const QJsonObject settings = cardList().value("Settings").toObject();
        QCOMPARE(settings.value("displayScheme").toInt(), 1);
        QVERIFY(actions().contains("touchbar"));
        QVERIFY(actions().contains("touchbar2"));
        QTest::qWait(300);
        screen().save(shotPath("sceneeditor-strips.png"));

        m_tail->skipToEnd();
        const QImage shown = waitForFrame([](const QImage &screen) { return !isGrey(screen); });
        QVERIFY(!shown.isNull());
        for (int strip = 0; strip < 2; ++strip) {
            const int row = 3 * (7 + 4 + strip * (60 + 16) + 30);
            const auto [first, last] = litRun(shown, row, 30 + 420 + 5);
            QVERIFY2(qAbs(first - 474) <= 3 && qAbs(last - first + 1 - 1416) <= 5,
                     qPrintable(QString("%1 %2").arg(first).arg(last)));
            const QRect ground = ScreenRegion::around(QPoint(first + 10, row), 2);
            QVERIFY2(ScreenRegion::shows(shown, ground, ScreenRegion::near(QColor(173, 216, 230), 20)),
                     qPrintable(ScreenRegion::describe(shown, ground)));
        }
    }

    // The card's menu: opacity 50 % stores 50 and gives its ground the alpha 128 over the black screen.
    void cardOpacityFromItsMenu()
    {
        QVERIFY(openMenu(firstCardEdge(), "sceneeditor-cardmenu.png"));
        QVERIFY(keys({"Down", "Right", "Down", "Return"}));
        QVERIFY2(QTest::qWaitFor([this] { return firstCardSettings().value("opacity").toInt() == 50; }, testTime(5000)),
                 qPrintable(QJsonDocument(cardList()).toJson()));
        m_tail->skipToEnd();
        const QImage shown = waitForFrame([](const QImage &screen) { return qAbs(qGray(screen.pixel(45, 231)) - 23) <= 5; });
        QVERIFY(!shown.isNull());
    }

    // The scene comes back after a restart; a stored look out of range (250, 7, -1) shows as
    // 100, no border, width A and is written back once.
    void restartKeepsTheSceneAndRepairsItsLook()
    {
        QCOMPARE(m_orvane->stop(), 0);
        {
            QFile file(manifestPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
            QJsonObject stored = manifest.value("Actions").toObject();
            QJsonObject list = stored.value("cardList").toObject();
            QJsonArray cards = list.value("Actions").toArray();
            QJsonObject card = cards.at(0).toObject();
            card.insert("Settings", QJsonObject{{"cardId", "kept"}, {"cardType", 0}, {"opacity", 250},
                                                {"borderStyle", 7}, {"borderWidth", -1}});
            cards.replace(0, card);
            list.insert("Actions", cards);
            stored.insert("cardList", list);
            manifest.insert("Actions", stored);
            QVERIFY(file.resize(0));
            QVERIFY(file.write(QJsonDocument(manifest).toJson()) > 0);
        }
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return firstCardSettings().value("opacity").toInt() == 100; }, testTime(10000)),
                 qPrintable(QJsonDocument(cardList()).toJson()));
        const QJsonObject settings = firstCardSettings();
        QCOMPARE(settings.value("cardId").toString(), QString("kept"));
        QCOMPARE(settings.value("borderStyle").toInt(), 3);
        QCOMPARE(settings.value("borderWidth").toInt(), 0);
        QCOMPARE(cardList().value("Settings").toObject().value("touchbarCount").toInt(), 2);
        const QDateTime written = QFileInfo(manifestPath()).lastModified();
        const QImage shown = waitForFrame([](const QImage &screen) {
            return qAbs(qGray(screen.pixel(45, 231)) - 45) <= 6 && qGray(screen.pixel(484, 123)) > 150;
        });
        QVERIFY(!shown.isNull());
        QTest::qWait(1000);
        QCOMPARE(QFileInfo(manifestPath()).lastModified(), written);
    }

    // Emptying the scene sends one black frame, then nothing.
    void emptiedSceneSendsOneBlackFrame()
    {
        m_tail->skipToEnd();
        QVERIFY(openMenu(surfaceMargin()));
        QVERIFY(keys({"Down", "Right", "Down", "Down", "Return"}));
        QVERIFY(QTest::qWaitFor([this] { return cardList().value("Actions").toArray().isEmpty(); }, testTime(5000)));
        QVERIFY(!waitForFrame(isBlack).isNull());
        QTest::qWait(600);
        // Nothing came after the black frame.
        const QList<QByteArray> sent = frames();
        QVERIFY2(sent.isEmpty(), qPrintable(QString::number(sent.size())));
        screen().save(shotPath("sceneeditor-empty.png"));
        QVERIFY(!actions().contains("touchbar"));
    }
};

ORVANE_TEST_MAIN(TestSceneEditorWindow)
#include "tst_sceneeditorwindow.moc"
