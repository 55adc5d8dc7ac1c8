/*
 * Prepares two profiles and a recorded background in the test home, then starts the program as a
 * separate process and judges it by the files it writes. Packets for the device land in a record
 * file, key presses go in through a report file, and the plugin's log tells when the second
 * profile shows. The set-up has to finish before the first start, since the runs share its
 * profiles and picture.
 */
#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QtEndian>

// A YabbetPro with a recorded upper picture on the recording back end: the real program hands the
// device that picture when it connects, again after the program is started anew, and again when a
// key press switches the device's profile.

namespace {
const QString model = QStringLiteral("YabbetPro");
const QString serialNumber = QStringLiteral("RS1");
// The length is given because the word holds two NUL bytes: 3 + 2 + 5 = 10. Without it the array
// would end after "CRT".
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
const QColor pictureColour(30, 170, 90);
const QPoint recordedPlace(2, 2);
const QSize recordedSize(796, 320);
constexpr int pluginKey = 1;
constexpr int routineKey = 2;

QString coordinatesOf(int location)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    return QString("%1,%2").arg(place.x()).arg(place.y());
}

// Searches the datasheet's mapping backwards: the first code from 1 to 255 that maps to the
// location wins, and -1 means that none does.
int codeOf(int location)
{
    for (int code = 1; code < 256; ++code) {
        if (DeviceDatasheet::mapToSoftwareLocation(model, code) == location)
            return code;
    }
    return -1;
}

// The upper pictures the record file holds: each header of area 1 at the recorded place and size
// followed by a JPEG of the picture's colour.
int recordedPictures(const QString &records)
{
    int count = 0;
    bool header = false;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serialNumber)) {
        const QByteArray &p = record.payload;
        if (p.startsWith(pictureWord)) {
            const auto at = [&p](int offset) { return int(qFromBigEndian<quint16>(p.constData() + offset)); };
            // Big-endian 16-bit fields: x at 14, y at 16, width at 18, height at 20, then the area
            // byte at 22, 23 bytes in all. The recorded picture gives 2, 2, 796, 320 and 1. The
            // size is tested first so that a short packet is not read past its end.
            header = p.size() == 23 && QPoint(at(14), at(16)) == recordedPlace
                     && QSize(at(18), at(20)) == recordedSize && quint8(p.at(22)) == 1;
            continue;
        }
        if (header) {
            const QImage sent = QImage::fromData(p, "JPG");
            const QColor middle = sent.isNull() ? QColor() : sent.pixelColor(sent.width() / 2, sent.height() / 2);
            // JPEG is lossy, so green may be off by up to 29 from 170. Data that does not decode
            // has an empty size and is not counted.
            count += sent.size() == recordedSize && qAbs(middle.green() - pictureColour.green()) < 30 ? 1 : 0;
        }
        // A picture counts only directly after its header; one record of another kind in between
        // ends the wait.
        header = false;
    }
    return count;
}
}

class TestBackgroundResendRoad : public QObject
{
    Q_OBJECT

private:
    QString m_pluginLog;
    QString m_reports;
    // Context of the plugin action on the second profile; its willAppear in the plugin log shows
    // that the switch took place.
    QString m_secondContext;

    // Hands the caller a started program to own, or null when the start failed.
    std::unique_ptr<OrvaneProcess> start(const QString &records) const
    {
        auto orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        const QString backend = QString("recording:0x5548:0x1008:%1,everymodel,script=%2,out=%3");
        orvane->environment().insert("ORVANE_DEVICE_BACKEND", backend.arg(serialNumber, m_reports, records));
        return orvane->start() ? std::move(orvane) : nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_pluginLog = home + "/road.log";
        m_reports = home + "/reports.txt";
        // Opening for writing leaves the file empty, so no key is pressed until
        // profileSwitchSendsItAgain appends to it.
        QFile reports(m_reports);
        QVERIFY(reports.open(QIODevice::WriteOnly));
        reports.close();

        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData second = store->createProfile(model, serialNumber);
        const ProfileData first = store->createProfile(model, serialNumber);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        m_secondContext = MainRoad::placeImage(store->getCurrentPageProfileData(second), coordinatesOf(pluginKey),
                                               MainRoad::actionUUID, QString());
        QVERIFY(!m_secondContext.isEmpty());
        // The routine's single step names the second profile without its .ovProfile ending.
        // remove() works in place, hence the copy of the const name.
        const QJsonObject rotation{
            {"UUID", "com.verrow.orvane.profile.rotate"},
            {"Settings",
             QJsonObject{{"ProfileUUID", QString(second.profileName).remove(".ovProfile")}, {"PageIndex", 1}}},
            {"MultiActionDelays", QJsonObject{{"Delay1", 1}}}};
        QVERIFY(!MainRoad::placeImage(store->getCurrentPageProfileData(first), coordinatesOf(routineKey),
                                      "com.verrow.orvane.multiactions.routine", QString(), {}, {rotation})
                     .isEmpty());
        Utilities::saveDeviceConfig(model, first.profileName, first.profilePath, serialNumber, QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
        Utilities::setFirstConnection(model, serialNumber, false);
        // The program is another process, so the manifests have to be on disk before it starts.
        QVERIFY(store->flushManifests());

        // The upper picture, recorded by the writer the editor's Apply uses.
        QVERIFY(QDir().mkpath(Utilities::getOrvaneImagesPath()));
        QImage ui(415, 144, QImage::Format_RGB32);
        ui.fill(pictureColour);
        QImage device(recordedSize, QImage::Format_RGB32);
        device.fill(pictureColour);
        QVERIFY(Utilities::SaveVedioJson_Image(model, serialNumber, {recordedPlace.x(), recordedPlace.y()},
                                               QPixmap::fromImage(ui), QPixmap(), device, QImage(), "green.png", false,
                                               false));
    }

    // Connected, the device gets the recorded picture; the program started anew gives it again.
    void recordedPictureIsSentAgainAfterARestart()
    {
        const QString home = TestEnvironment::instance().home();
        // Both runs use the same home but separate record files, so a picture from the first
        // cannot pass for the second's.
        for (const QString &records : {home + "/records-1.txt", home + "/records-2.txt"}) {
            std::unique_ptr<OrvaneProcess> orvane = start(records);
            QVERIFY(orvane);
            QVERIFY2(QTest::qWaitFor([&] { return recordedPictures(records) > 0; }, testTime(30000)),
                     qPrintable(orvane->logText().right(3000)));
            QCOMPARE(orvane->stop(), 0);
        }
    }

    // A routine's profile rotation pressed on the device: the other profile shows and the device is
    // handed its background once more.
    void profileSwitchSendsItAgain()
    {
        const QString records = TestEnvironment::instance().home() + "/records-3.txt";
        std::unique_ptr<OrvaneProcess> orvane = start(records);
        QVERIFY(orvane);
        QVERIFY2(QTest::qWaitFor([&] { return recordedPictures(records) > 0; }, testTime(30000)),
                 qPrintable(orvane->logText().right(3000)));
        // Every hand-over of the connection is done when the record stays still for a while.
        QVERIFY(QTest::qWaitFor([&] {
            const QByteArray before = readFile(records);
            QTest::qWait(testTime(1000));
            return readFile(records).size() == before.size();
        }, testTime(20000)));
        // Counted only once the record is still: a late picture from the connection would
        // otherwise pass for the one the switch sends.
        const int before = recordedPictures(records);
        const int code = codeOf(routineKey);
        QVERIFY(code > 0);
        QFile reports(m_reports);
        QVERIFY(reports.open(QIODevice::Append));
        // One line per report, code then state: for code 5 this appends "5 1" for the press and "5
        // 0" for the release.
        reports.write(QByteArray::number(code) + " 1\n" + QByteArray::number(code) + " 0\n");
        reports.close();
        // Waiting for the second profile's action first tells a switch that did not happen from a
        // background that was not sent again.
        QVERIFY2(QTest::qWaitFor([&] { return MainRoad::pluginHeard(m_pluginLog, "willAppear", m_secondContext); },
                                 testTime(20000)),
                 qPrintable(orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return recordedPictures(records) > before; }, testTime(10000)),
                 qPrintable(orvane->logText().right(3000)));
        QCOMPARE(orvane->stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestBackgroundResendRoad)
#include "tst_backgroundresendroad.moc"
