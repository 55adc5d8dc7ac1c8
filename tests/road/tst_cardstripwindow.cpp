#include "datafolders.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>

using namespace WindowDriver;

// The card strip of the keyboard with three touch screens in the real program's window on an X
// server, driven as its device and its user drive it: the recording back end stands in for a
// "Tovrin75" (reports and touch samples from a FIFO, what the device is handed written to a file),
// a Node plugin owns the strip's cards and a key item, and xdotool clicks, drags and types.
// Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Tovrin75");
const QString serialNumber = QStringLiteral("CARDS-1");
const QString vid = QStringLiteral("0x6603");
const QString pid = QStringLiteral("0x1022");
const QColor red(220, 30, 30);
const QColor blue(40, 60, 230);
const QColor green(30, 200, 60);
const QColor yellow(230, 210, 40);
}

class TestCardStripWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_main;
    ProfileData m_second;
    QRect m_window;
    QString m_records;
    QString m_pluginLog;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = missingTool({"xdotool", "crudini", "convert", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        QJsonArray items;
        int cell = 0;
        for (const QColor &colour : {red, blue, green}) {
            QImage picture(560, 176, QImage::Format_RGB32);
            picture.fill(colour);
            const QString name = colour.name().mid(1) + ".png";
            QDir().mkpath(m_main.profilePath + "/Images");
            QVERIFY(picture.save(m_main.profilePath + "/Images/" + name));
            items.append(QJsonObject{{"UUID", cell == 1 ? QString("com.verrow.orvane.system.hotkey") : MainRoad::actionUUID},
                                     {"ActionID", store->getTheUniqueActionID()},
                                     {"Name", "Road"},
                                     {"Controller", "Card"},
                                     {"Settings", QJsonObject()},
                                     {"State", 0},
                                     {"States", QJsonArray{QJsonObject{{"Image", name}, {"Title", ""}}}},
                                     {"SoftwareSettings", QJsonObject{{"page", cell++}}}});
        }
        items.append(QJsonObject{{"UUID", MainRoad::actionUUID},
                                 {"ActionID", store->getTheUniqueActionID()},
                                 {"Name", "Road"},
                                 {"Controller", "Keypad"},
                                 {"Settings", QJsonObject()},
                                 {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", MainRoad::savePicture(m_main, yellow)}, {"Title", ""}}}}});
        QJsonObject actions{{"touchbar", QJsonObject{{"UUID", "touchbar"}, {"ActionID", ""}, {"Actions", items}}},
                            {"widgetCurrX", 0}};
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, actions));
        m_second = store->createProfile(model, serialNumber);
        QVERIFY(!m_second.isEmpty());
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
        QVERIFY(store->flushManifests());

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,everymodel,script=%4,out=%5")
                                           .arg(vid, pid, serialNumber, fifo, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(QTest::qWaitFor([this] { return (m_window = mainWindow(m_orvane->processId())).width() >= 600; }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        QTest::qWait(5000);
        screen().save(shotPath("cardstrip-start.png"));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void probe()
    {
        QFile f(m_records);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> lines = f.readAll().split('\n');
        qInfo() << "records" << lines.size();
        int saved = 0;
        for (int i = lines.size() - 2; i > 0 && saved < 3; --i) {
            const QList<QByteArray> fields = lines.at(i).split(' ');
            if (fields.size() == 5 && fields.at(4).startsWith("/9j/")) {
                QFile t(shotPath(QString("tile%1.jpg").arg(saved++)));
                t.open(QIODevice::WriteOnly);
                t.write(QByteArray::fromBase64(fields.at(4)));
            }
        }
        for (int i = 0; i < qMin<int>(10, lines.size()); ++i)
            qInfo() << lines.at(i).left(120);
        qInfo().noquote() << m_orvane->logText().right(6000);
        QFile log(m_pluginLog);
        log.open(QIODevice::ReadOnly);
        qInfo().noquote() << log.readAll().right(3000);
        QFile m(m_main.profilePath + "/manifest.json");
        m.open(QIODevice::ReadOnly);
        qInfo().noquote() << m_main.profilePath << m.readAll().left(3000);
    }
};

ORVANE_TEST_MAIN(TestCardStripWindow)
#include "tst_cardstripwindow.moc"
