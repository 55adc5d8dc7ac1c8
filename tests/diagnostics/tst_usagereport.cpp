/*
 * Runs the usage reporter against an HTTP server inside the test and checks what it posts and what
 * it stores from the answers. initTestCase points the service address in the settings at that
 * server; init resets the answers, the agreement and the stored ipId before each test and data
 * row. The device and quit tests begin with startedReporter, because their reports carry the
 * record id that the start report's answer brings. Requests arrive asynchronously, so a report is
 * polled for, while its absence is checked after a fixed wait.
 */
#include "configfile.h"
#include "httptestserver.h"
#include "ovdevice.h"
#include "ovuserinfoanddeviceinfoupload.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

// The usage reporter against a local statistics service: nothing without the agreement, the start
// report's answer kept, device reports at most once in 2 s, and no raw machine id sent.
class TestUsageReport : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_server;
    // Returned for /software/add as it stands when the request comes in, so a test may change it
    // after init but before it sends the start report.
    HttpTestServer::Response m_addAnswer;
    // Does not reach /software/add: the handler returns m_addAnswer there, without this flag.
    bool m_silent = false;

    // Matches the path exactly, with /interface put in front, and keeps the order of
    // m_server.requests(), on which first() and last() in the tests rely.
    QList<HttpTestServer::Request> posts(const QByteArray &path) const
    {
        QList<HttpTestServer::Request> found;
        for (const HttpTestServer::Request &request : m_server.requests())
            if (request.method == "POST" && request.path == "/interface" + path)
                found.append(request);
        return found;
    }

    static QJsonObject body(const HttpTestServer::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    static void agree(const QString &state)
    {
        ConfigFile::setValue("Privacy/PrivacySecurityAgreeState", state);
    }

    // A reporter whose start report was answered: its record id is known.
    std::unique_ptr<OVUserInfoAndDeviceInfoUpload> startedReporter()
    {
        auto reporter = std::make_unique<OVUserInfoAndDeviceInfoUpload>();
        reporter->uploadSoftwareAdd();
        // An id above 0 shows that the answer was processed, not merely that the request was sent.
        // A timeout gives a null pointer, so callers check the result before using it.
        if (!QTest::qWaitFor([&] { return reporter->softwareRecordId() > 0; }, testTime(10000)))
            return nullptr;
        return reporter;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            response.silent = m_silent;
            if (request.path == "/interface/software/add")
                return m_addAnswer;
            response.body = R"({"code":200})";
            return response;
        });
        ConfigFile::setValue("Services/SoftwareServiceBaseUrl", m_server.url("/interface"));
    }

    void init()
    {
        m_server.clearRequests();
        m_silent = false;
        m_addAnswer = HttpTestServer::Response();
        // The ids are JSON strings, yet the tests compare softwareRecordId() and getIpid() with
        // the numbers 12 and 77, so the reporter has to convert them.
        m_addAnswer.body = R"({"code":200,"data":{"ipId":"77","id":"12"}})";
        agree("Agree");
        Utilities::saveIpid(-1);
    }

    void agreement_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("Agree") << "Agree" << true;
        QTest::newRow("Disagree") << "Disagree" << false;
        QTest::newRow("other case") << "agree" << false;
        QTest::newRow("missing") << "" << false;
    }

    void agreement()
    {
        QFETCH(QString, state);
        QFETCH(bool, agreed);
        agree(state);
        OVUserInfoAndDeviceInfoUpload reporter;
        QCOMPARE(reporter.isAgreeUploadInformation(), agreed);
        if (agreed)
            return;
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        QVERIFY(device.open(0x1F2E, 0x3, "SN1", true));
        reporter.uploadSoftwareAdd();
        reporter.upLoadDeviceInfo(&device);
        reporter.uploadSoftwareQuit();
        // A request sent by mistake needs time to reach the server; without the wait the count
        // could be 0 only because nothing had arrived yet.
        QTest::qWait(testTime(300));
        QCOMPARE(m_server.requests().size(), 0);
    }

    void startReportKeepsTheAnswer()
    {
        // 5 differs from the 77 in the answer, which separates two steps: the request must carry
        // the old value, and the answer must then replace it.
        Utilities::saveIpid(5);
        auto reporter = startedReporter();
        QVERIFY(reporter);
        QCOMPARE(reporter->softwareRecordId(), qint64(12));
        QCOMPARE(Utilities::getIpid(), qint64(77));
        const QList<HttpTestServer::Request> added = posts("/software/add");
        QCOMPARE(added.size(), 1);
        const QJsonObject sent = body(added.first());
        QCOMPARE(sent.value("ipId").toInteger(), qint64(5));
        QCOMPARE(sent.value("version").toString(), Utilities::getSoftwareVersion());
        QCOMPARE(sent.value("systemId").toString(), OVUserInfoAndDeviceInfoUpload::systemId());
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(sent.value("systemId").toString()).hasMatch());
        // The machine's own id leaves the program nowhere in the report.
        const QString machine = Utilities::getOSUniqueID();
        // An empty id would be found in any body and make the next check fail for the wrong
        // reason.
        QVERIFY(!machine.isEmpty());
        QVERIFY(!added.first().body.contains(machine.toLatin1()));
        QVERIFY(sent.contains("platform"));
    }

    void ipIdLeftOutWhenNotPositive_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::newRow("none stored") << qint64(-1);
        QTest::newRow("zero") << qint64(0);
    }

    void ipIdLeftOutWhenNotPositive()
    {
        QFETCH(qint64, stored);
        Utilities::saveIpid(stored);
        OVUserInfoAndDeviceInfoUpload reporter;
        reporter.uploadSoftwareAdd();
        QVERIFY(QTest::qWaitFor([&] { return posts("/software/add").size() == 1; }, testTime(10000)));
        QVERIFY(!body(posts("/software/add").first()).contains("ipId"));
    }

    void refusedAnswerAndNetworkFailure_data()
    {
        QTest::addColumn<bool>("networkFails");
        QTest::addColumn<qint64>("ipId");
        QTest::newRow("service answers another code: ipId 0") << false << qint64(0);
        QTest::newRow("no answer at all: ipId kept") << true << qint64(9);
    }

    // Tells a refusal from a lost connection by the ipId stored beforehand: with 9 stored, code
    // 500 must turn it into 0, while a network failure must leave the 9. The record id is -1 in
    // both cases.
    void refusedAnswerAndNetworkFailure()
    {
        QFETCH(bool, networkFails);
        QFETCH(qint64, ipId);
        Utilities::saveIpid(9);
        if (networkFails) {
            m_addAnswer.closeAfterBytes = 0;
            m_addAnswer.body = QByteArray(100, 'x');
        } else {
            m_addAnswer.body = R"({"code":500})";
        }
        OVUserInfoAndDeviceInfoUpload reporter;
        reporter.uploadSoftwareAdd();
        QVERIFY(QTest::qWaitFor([&] { return posts("/software/add").size() == 1; }, testTime(10000)));
        // A recorded request does not mean that the reporter has handled the outcome. In the
        // failure row an early look would find the 9 untouched and prove nothing.
        QTest::qWait(testTime(500));
        QCOMPARE(Utilities::getIpid(), ipId);
        QCOMPARE(reporter.softwareRecordId(), qint64(-1));
    }

    void deviceReportedOnceIn2Seconds()
    {
        auto reporter = startedReporter();
        QVERIFY(reporter);
        OVDevice device{std::make_unique<RecordingDeviceBackend>()};
        QVERIFY(device.open(0x1F2E, 0x3, "SN1", true));
        reporter->upLoadDeviceInfo(&device);
        reporter->upLoadDeviceInfo(&device);
        QVERIFY(QTest::qWaitFor([&] { return posts("/device/add").size() == 1; }, testTime(10000)));
        QTest::qWait(testTime(300));
        QCOMPARE(posts("/device/add").size(), 1);
        const QJsonObject sent = body(posts("/device/add").first());
        // The second number given to open comes first, and each is written as 0X with four
        // uppercase hex digits: 0x3 becomes 0X0003.
        QCOMPARE(sent.value("pidvid").toString(), "0X0003-0X1F2E");
        QCOMPARE(sent.value("softwareId").toString(), "12");
        QCOMPARE(sent.value("unique").toString(), "1");
        QCOMPARE(sent.value("serialNumber").toString(), "SN1");

        OVDevice unnamed{std::make_unique<RecordingDeviceBackend>()};
        QVERIFY(unnamed.open(0x1F2E, 0x3, QString(), true));
        // The 2 s since the first report may still be running here. This other device must be
        // reported all the same, and the long poll accepts a report sent at once as well as a
        // delayed one.
        reporter->upLoadDeviceInfo(&unnamed);
        QVERIFY(QTest::qWaitFor([&] { return posts("/device/add").size() == 2; }, testTime(10000)));
        const QJsonObject second = body(posts("/device/add").last());
        QCOMPARE(second.value("unique").toString(), "0");
        // Without a serial number, unique is "0" and a substitute is built from systemId and the
        // pidvid text.
        QCOMPARE(second.value("serialNumber").toString(), OVUserInfoAndDeviceInfoUpload::systemId() + "-0X0003-0X1F2E");
    }

    void quitWaitsAtMost3Seconds()
    {
        auto reporter = startedReporter();
        QVERIFY(reporter);
        m_silent = true;
        QElapsedTimer waited;
        waited.start();
        reporter->uploadSoftwareQuit();
        // The lower bound shows that the call really blocks while the server stays silent, with
        // half a second of tolerance below 3 s. It is not scaled by testTime, whereas the upper
        // bound is.
        QVERIFY2(waited.elapsed() >= 2500, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(waited.elapsed() < testTime(8000));
        QCOMPARE(posts("/software/software/stop").size(), 1);
        QCOMPARE(body(posts("/software/software/stop").first()).value("id").toString(), "12");
    }
};

ORVANE_TEST_MAIN(TestUsageReport)
#include "tst_usagereport.moc"
