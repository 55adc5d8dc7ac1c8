#include "boundedreply.h"
#include "endlessanswers.h"
#include "httptestserver.h"
#include "ossrequestsigner.h"
#include "ovhttprequest.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

class TestOVHttpRequest : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_server;
    HttpTestServer::Response m_answer;

    void setServiceAddresses()
    {
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        settings.setValue("Services/PortalBaseUrl", m_server.url("/interface"));
        settings.setValue("Services/SoftwareServiceBaseUrl", m_server.url("/soft/interface"));
    }

    HttpTestServer::Request lastRequest() const
    {
        const auto requests = m_server.requests();
        return requests.isEmpty() ? HttpTestServer::Request() : requests.last();
    }

    // Waits for the return signal of a request and gives back its four texts.
    static QStringList waitForReturn(OVHttpRequest &request)
    {
        QSignalSpy returned(&request, &OVHttpRequest::onHttpRequestReturn);
        if (!returned.wait(5000))
            return {};
        QStringList texts;
        for (const QVariant &value : returned.first())
            texts << value.toString();
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        m_server.setHandler([this](const HttpTestServer::Request &) { return m_answer; });
        setServiceAddresses();
    }

    void init()
    {
        m_server.clearRequests();
        m_answer = HttpTestServer::Response{200, {}, "{\"code\":200}", -1, 0, false};
    }

    void langHeaderValue_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("simplified Chinese") << "HEMBRAST" << "zh_CN" << QByteArray("zh-CN");
        QTest::newRow("English") << "HEMBRAST" << "en" << QByteArray("en-US");
        QTest::newRow("Japanese falls to English") << "HEMBRAST" << "ja" << QByteArray("en-US");
        QTest::newRow("traditional Chinese falls to English") << "HEMBRAST" << "zh_HK" << QByteArray("en-US");
        QTest::newRow("TindrowCR is always English") << "TindrowCR" << "zh_CN" << QByteArray("en-US");
    }

    void langHeaderValue()
    {
        QFETCH(QString, edition);
        QFETCH(QString, language);
        QFETCH(QByteArray, value);
        QCOMPARE(OVHttpRequest::langHeaderValue(edition, language), value);
    }

    void tokenHeadersAndAddresses()
    {
        OVHttpRequest request;
        request.getHttpRequest(QStringLiteral("secret-token"), QStringLiteral("/user/info"));
        QStringList texts = waitForReturn(request);
        QCOMPARE(texts, (QStringList{"/user/info", "", "", "{\"code\":200}"}));
        HttpTestServer::Request seen = lastRequest();
        QCOMPARE(seen.method, QByteArray("GET"));
        QCOMPARE(seen.path, QByteArray("/interface/user/info"));
        QCOMPARE(seen.headers.value("authorization"), QByteArray("secret-token"));
        QCOMPARE(seen.headers.value("satoken"), QByteArray("secret-token"));
        QCOMPARE(seen.headers.value("content-type"), QByteArray("application/json"));

        OVHttpRequest post;
        post.postHttpRequest(QStringLiteral("t2"), QStringLiteral("/client/order/product"), "getAll", "42");
        texts = waitForReturn(post);
        QCOMPARE(texts, (QStringList{"/client/order/product", "getAll", "42", "{\"code\":200}"}));
        seen = lastRequest();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.body, QByteArray());
        QCOMPARE(seen.headers.value("content-length"), QByteArray("0"));
        QCOMPARE(seen.headers.value("satoken"), QByteArray("t2"));
    }

    // The token goes only to the host it was meant for: a redirect elsewhere is followed without it,
    // a redirect on the same host keeps it; a 307 repeats the post with its body.
    void tokenStaysWithItsHost_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("otherHost");
        QTest::addColumn<bool>("post");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("302 to another host") << 302 << true << false << QByteArray("GET");
        QTest::newRow("307 post to another host") << 307 << true << true << QByteArray("POST");
        QTest::newRow("302 post to another host") << 302 << true << true << QByteArray("GET");
        QTest::newRow("302 on the same host") << 302 << false << false << QByteArray("GET");
    }

    void tokenStaysWithItsHost()
    {
        QFETCH(int, status);
        QFETCH(bool, otherHost);
        QFETCH(bool, post);
        QFETCH(QByteArray, method);
        HttpTestServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.setHandler([](const HttpTestServer::Request &) {
            return HttpTestServer::Response{200, {}, "{\"code\":302}", -1, 0, false};
        });
        const QByteArray target = otherHost ? elsewhere.url("/landing").toUtf8() : m_server.url("/landing").toUtf8();
        m_server.setHandler([&](const HttpTestServer::Request &r) {
            if (r.path == "/landing")
                return HttpTestServer::Response{200, {}, "{\"code\":302}", -1, 0, false};
            HttpTestServer::Response moved{status, {}, {}, -1, 0, false};
            moved.headers.append(qMakePair(QByteArray("Location"), target));
            return moved;
        });

        OVHttpRequest request;
        if (post)
            request.postHttpRequest2("secret-token", "/user/moved", "a", "b", "{\"page\":1}");
        else
            request.getHttpRequest(QStringLiteral("secret-token"), QStringLiteral("/user/moved"));
        const QStringList texts = waitForReturn(request);
        m_server.setHandler([this](const HttpTestServer::Request &) { return m_answer; });
        QCOMPARE(texts.value(3), QString("{\"code\":302}"));

        const QList<HttpTestServer::Request> arrived = otherHost ? elsewhere.requests() : m_server.requests();
        QVERIFY(!arrived.isEmpty());
        const HttpTestServer::Request seen = arrived.last();
        QCOMPARE(seen.path, QByteArray("/landing"));
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.headers.contains("authorization"), !otherHost);
        QCOMPARE(seen.headers.contains("satoken"), !otherHost);
        if (method == "POST")
            QCOMPARE(seen.body, QByteArray("{\"page\":1}"));
    }

    void postWithBodyAndLangHeader_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("Chinese") << true << QByteArray("zh-CN");
        QTest::newRow("not Chinese still sends the header") << false << QByteArray();
    }

    void postWithBodyAndLangHeader()
    {
        QFETCH(bool, chinese);
        QFETCH(QByteArray, lang);
        OVHttpRequest request;
        request.postHttpRequest2("tok", "/market/list", "a", "b", "{\"page\":1}", chinese);
        QVERIFY(!waitForReturn(request).isEmpty());
        const HttpTestServer::Request seen = lastRequest();
        QCOMPARE(seen.path, QByteArray("/interface/market/list"));
        QCOMPARE(seen.body, QByteArray("{\"page\":1}"));
        QVERIFY(seen.headers.contains("lang"));
        QCOMPARE(seen.headers.value("lang"), lang);
    }

    void languageHeaderOnTaggedGet()
    {
        OVHttpRequest request;
        request.getHttpRequest(QStringLiteral("/user/productInfo/get/7"), QStringLiteral("info"), QStringLiteral("7"));
        QCOMPARE(waitForReturn(request), (QStringList{"/user/productInfo/get/7", "info", "7", "{\"code\":200}"}));
        const QByteArray lang = lastRequest().headers.value("lang");
        QVERIFY2(lang == "zh-CN" || lang == "en-US", lang.constData());
    }

    void completeAddressesAndOtherBases()
    {
        OVHttpRequest request;
        const QString address = m_server.url("/elsewhere?x=1");
        request.getHttpRequest_zdy(address);
        QCOMPARE(waitForReturn(request).value(0), address);
        QCOMPARE(lastRequest().path, QByteArray("/elsewhere?x=1"));

        OVHttpRequest statistics;
        statistics.postHttpRequest4(m_server.url("/stats/interface"), "/report/add", "{}");
        QCOMPARE(waitForReturn(statistics).value(0), QString("/report/add"));
        QCOMPARE(lastRequest().path, QByteArray("/stats/interface/report/add"));
        QCOMPARE(lastRequest().body, QByteArray("{}"));

        // No separator is inserted between the base and the path.
        OVHttpRequest bare;
        bare.getHttpRequest(QStringLiteral("user"));
        QCOMPARE(waitForReturn(bare), (QStringList{"user", "", "", "{\"code\":200}"}));
        QCOMPARE(lastRequest().path, QByteArray("/interfaceuser"));
    }

    void notFoundGivesErrorThenReturn()
    {
        m_answer = HttpTestServer::Response{404, {}, "page not here", -1, 0, false};
        OVHttpRequest request;
        QStringList order;
        QNetworkReply::NetworkError code = QNetworkReply::NoError;
        connect(&request, &OVHttpRequest::onHttpRequestReturnError, this,
                [&](const QString &address, QNetworkReply::NetworkError error, const QString &) {
                    order << "error:" + address;
                    code = error;
                });
        connect(&request, &OVHttpRequest::onHttpRequestReturn, this,
                [&](const QString &address, const QString &, const QString &, const QString &body) {
                    order << "return:" + address + ":" + body;
                });
        request.getHttpRequest(QStringLiteral("/missing"));
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 5000);
        QCOMPARE(order, (QStringList{"error:/missing", "return:/missing:page not here"}));
        QCOMPARE(code, QNetworkReply::ContentNotFoundError);
    }

    void silentServerEndsWithTimeout()
    {
        m_answer.silent = true;
        OVHttpRequest request;
        request.setTransferTimeout(300);
        QSignalSpy errors(&request, &OVHttpRequest::onHttpRequestReturnError);
        request.getHttpRequest(QStringLiteral("/slow"));
        QVERIFY(!waitForReturn(request).isEmpty());
        QCOMPARE(errors.count(), 1);
    }

    // A service answer that never ends stops at 1 MiB: the error says so, the return carries
    // nothing, and neither memory nor the bytes taken grow past the limit; the same for a POST and
    // a blocking GET.
    void endlessAnswersStopAtTheirLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("method");
        for (const QString method : {"GET", "POST", "blocking GET"}) {
            for (const QString &path : EndlessAnswers::paths(QString(method).remove(' ') + ".json"))
                QTest::newRow(qPrintable(method + " " + path)) << path << method;
        }
    }

    void endlessAnswersStopAtTheirLimit()
    {
        QFETCH(QString, path);
        QFETCH(QString, method);
        TlsTestPeer peer;
        QVERIFY2(peer.start("endlesspeer.py", false), qPrintable(peer.error()));
        const QString address = peer.baseUrl().toString() + path;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than the 1048576 bytes it may hold"));
        if (method == "blocking GET") {
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(OVHttpRequest::blockingGetWithTimeout(address, 30000), QByteArray());
            QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        } else {
            OVHttpRequest request;
            QSignalSpy errors(&request, &OVHttpRequest::onHttpRequestReturnError);
            if (method == "POST")
                request.postHttpRequest4(peer.baseUrl().toString(), path, "{\"ask\":1}");
            else
                request.getHttpRequest_zdy(address);
            const QStringList returned = waitForReturn(request);
            QCOMPARE(returned.value(3), QString());
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().at(1).value<QNetworkReply::NetworkError>(), QNetworkReply::UnknownContentError);
            QVERIFY2(errors.first().at(2).toString().contains("answer"), qPrintable(errors.first().at(2).toString()));
        }
        const QString overrun = EndlessAnswers::overrun(peer, path);
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
    }

    // The GUI thread busy for a while as a POST goes out (another receiver of the request's sending
    // ran first): its endless answer still stops at the limit, not at what the peer gives.
    void busyGuiThreadDoesNotLetAPostRunAhead()
    {
        TlsTestPeer peer;
        QVERIFY2(peer.start("endlesspeer.py", false), qPrintable(peer.error()));
        const QString path = "/chunked/busyPOST.json";
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(peer.baseUrl().toString() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = manager.post(request, QByteArray("{\"ask\":1}"));
        connect(reply, &QNetworkReply::requestSent, reply, [] { QThread::msleep(400); });
        BoundedReply::bound(reply, BoundedReply::Kind::Answer);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(testTime(20000)));
        QString refusal;
        QCOMPARE(BoundedReply::body(reply, &refusal), QByteArray());
        QVERIFY2(refusal.contains("larger than the 1048576 bytes"), qPrintable(refusal));
        delete reply;
        const QString overrun = EndlessAnswers::overrun(peer, path);
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
    }

    void errorLogRecord()
    {
        OVHttpRequest request;
        const int result = request.postAddErrorLogRequest("软件崩溃，异常结束", "Kestor6", "Orvane", "https://d/dmp",
                                                          "https://d/log", "3.10.204.0814", 3);
        QCOMPARE(result, int(QNetworkReply::NoError));
        const HttpTestServer::Request seen = lastRequest();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QByteArray("/soft/interface/errorLogV2/add"));
        QCOMPARE(seen.headers.value("content-type"), QByteArray("application/json"));
        const QByteArray body = seen.body;
        const QStringList keys{"describe", "deviceName", "errorDmp", "errorTxt", "errorTxtCount",
                               "platform", "softName", "version"};
        int position = -1;
        for (const QString &key : keys) {
            const int at = body.indexOf("\"" + key.toUtf8() + "\"");
            QVERIFY2(at > position, qPrintable(key));
            position = at;
        }
        const QJsonObject record = QJsonDocument::fromJson(body).object();
        QVERIFY(record.value("errorTxtCount").isDouble());
        QCOMPARE(record.value("errorTxtCount").toInt(), 3);
        QCOMPARE(record.value("describe").toString(), QString("软件崩溃，异常结束"));
        QCOMPARE(record.value("platform").toString(), QSysInfo::productType());
    }

    void errorLogFailures_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("code");
        QTest::newRow("server error answers at once") << false << int(QNetworkReply::InternalServerError);
        QTest::newRow("no answer is not success") << true << int(QNetworkReply::OperationCanceledError);
    }

    void errorLogFailures()
    {
        QFETCH(bool, silent);
        QFETCH(int, code);
        m_answer = HttpTestServer::Response{500, {}, "down", -1, 0, silent};
        OVHttpRequest request;
        request.setErrorLogTimeout(500);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(request.postAddErrorLogRequest("d", "dev", "soft", "", "", "1", 0), code);
        QVERIFY(timer.elapsed() < 3000);
    }

    void blockingGet_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("answers after 300 ms") << "/user" << 200 << 300 << false << QByteArray("{\"name\":\"a\"}");
        QTest::newRow("404 with a body") << "/user" << 404 << 0 << false << QByteArray();
        QTest::newRow("never answers") << "/user" << 200 << 0 << true << QByteArray();
        QTest::newRow("unusable address") << "" << 200 << 0 << false << QByteArray();
    }

    void blockingGet()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, delay);
        QFETCH(bool, silent);
        QFETCH(QByteArray, expected);
        // The caller's thread blocks, so the peer answers from a thread of its own.
        QThread serverThread;
        QObject context;
        context.moveToThread(&serverThread);
        serverThread.start();
        HttpTestServer *server = nullptr;
        const HttpTestServer::Response answer{status, {}, "{\"name\":\"a\"}", -1, delay, silent};
        QMetaObject::invokeMethod(&context, [&] {
            server = new HttpTestServer;
            server->listen();
            server->setHandler([answer](const HttpTestServer::Request &) { return answer; });
        }, Qt::BlockingQueuedConnection);

        const QString url = path.isEmpty() ? QStringLiteral("http://[::1") : server->url(path);
        QElapsedTimer timer;
        timer.start();
        const QByteArray body = OVHttpRequest::blockingGetWithTimeout(url, 1500);
        const qint64 elapsed = timer.elapsed();
        const int requestCount = server->requests().size();
        QMetaObject::invokeMethod(&context, [&] { delete server; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();

        QCOMPARE(body, expected);
        QCOMPARE(requestCount, path.isEmpty() ? 0 : 1);
        QVERIFY(elapsed < 2500);
        if (silent)
            QVERIFY(elapsed >= 1400);
        else
            QVERIFY(elapsed < 1400);
    }

    void fireAndForgetRequests_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("website action") << 2 << QByteArray("GET");
        QTest::newRow("unknown code") << 9 << QByteArray("GET");
        QTest::newRow("post") << 1 << QByteArray("POST");
        QTest::newRow("put") << 3 << QByteArray("PUT");
        QTest::newRow("delete") << 4 << QByteArray("DELETE");
    }

    void fireAndForgetRequests()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, sent);
        QString address = "  " + m_server.url("/hook?key=1") + "\n";
        Utilities::sendHttpReqult(address, method);
        QCOMPARE(address, m_server.url("/hook?key=1"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests().size(), 1, 5000);
        const HttpTestServer::Request seen = lastRequest();
        QCOMPARE(seen.method, sent);
        QCOMPARE(seen.path, QByteArray("/hook?key=1"));
        QCOMPARE(seen.headers.value("content-type"), QByteArray("application/json"));
        QVERIFY(seen.body.isEmpty());
    }

    void objectStorageUpload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scene one.orvaneProfile");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("profile archive bytes");
        file.close();

        OVHttpRequest request;
        const QString endpoint = m_server.url();
        QCOMPARE(request.uploadFileToALiYunOSS("AKID0123456789ABCDEFGHIJ", "secret-of-thirty-characters-00", endpoint,
                                               "cn-shenzhen", "orvane-bucket", "marketplace/scene one.orvaneProfile",
                                               path),
                 1);
        const HttpTestServer::Request seen = lastRequest();
        QCOMPARE(seen.method, QByteArray("PUT"));
        QCOMPARE(seen.path, QByteArray("/orvane-bucket/marketplace/scene%20one.orvaneProfile"));
        QCOMPARE(seen.body, QByteArray("profile archive bytes"));
        QCOMPARE(seen.headers.value("x-oss-content-sha256"), QByteArray("UNSIGNED-PAYLOAD"));

        // Recompute the signature with Qt's own HMAC from what went over the wire.
        const QByteArray date = seen.headers.value("x-oss-date");
        QCOMPARE(date.size(), 16);
        const QByteArray day = date.left(8);
        const QByteArray canonical = "PUT\n" + seen.path + "\n\ncontent-type:" + seen.headers.value("content-type")
            + "\nx-oss-content-sha256:UNSIGNED-PAYLOAD\nx-oss-date:" + date + "\n\n\nUNSIGNED-PAYLOAD";
        const QByteArray scope = day + "/cn-shenzhen/oss/aliyun_v4_request";
        const QByteArray toSign = "OSS4-HMAC-SHA256\n" + date + "\n" + scope + "\n"
            + QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
        auto hmac = [](const QByteArray &key, const QByteArray &data) {
            return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
        };
        QByteArray key = hmac("aliyun_v4secret-of-thirty-characters-00", day);
        key = hmac(key, "cn-shenzhen");
        key = hmac(key, "oss");
        key = hmac(key, "aliyun_v4_request");
        QCOMPARE(seen.headers.value("authorization"),
                 "OSS4-HMAC-SHA256 Credential=AKID0123456789ABCDEFGHIJ/" + scope
                     + ",Signature=" + hmac(key, toSign).toHex());
        QVERIFY(!seen.headers.value("authorization").contains("secret-of"));
    }

    void objectStorageFailures()
    {
        OVHttpRequest request;
        QCOMPARE(request.uploadFileToALiYunOSS("id", "secret", m_server.url(), "cn-shenzhen", "b", "k",
                                               "/no/such/file"),
                 0);
        QVERIFY(m_server.requests().isEmpty());

        QTemporaryDir dir;
        QFile file(dir.filePath("a.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        m_answer = HttpTestServer::Response{403, {}, "<Error>SignatureDoesNotMatch</Error>", -1, 0, false};
        QCOMPARE(request.uploadFileToALiYunOSS("id", "secret", m_server.url(), "cn-shenzhen", "b", "k", file.fileName()),
                 0);
    }
};

ORVANE_TEST_MAIN(TestOVHttpRequest)
#include "tst_ovhttprequest.moc"
