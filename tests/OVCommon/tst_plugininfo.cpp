#include "builtinfonttable.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

namespace {
const QString edition = QStringLiteral("HEMBRAST");
const QString fixturePlugin = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/OVCommon/fixtures/com.example.counter.ovPlugin");

QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QJsonObject size(int columns, int rows)
{
    return QJsonObject{{"columns", columns}, {"rows", rows}};
}
}

class TestPluginInfo : public QObject
{
    Q_OBJECT

private slots:
    void descriptionOfAModel()
    {
        const QJsonObject first = Utilities::getDeviceInfo("Teskar", "SN-1");
        QCOMPARE(first, (QJsonObject{{"id", md5("TeskarSN-1")}, {"name", "Teskar"}, {"size", size(8, 4)}, {"type", 0}}));
        QCOMPARE(Utilities::getDeviceInfo("Teskar", "SN-1"), first);
        const QJsonObject second = Utilities::getDeviceInfo("Teskar", "SN-2");
        QVERIFY(second.value("id") != first.value("id"));
        QCOMPARE(second.value("size"), first.value("size"));
    }

    void gridSizes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("list A") << "Orvane[Tavrik]" << 5 << 3;
        QTest::newRow("list B") << "Vindal32" << 8 << 4;
        QTest::newRow("list C") << "Zorbel-ONE" << 6 << 3;
        QTest::newRow("list D") << "Qeltra-Luntra" << 4 << 3;
        QTest::newRow("list D trailing blank") << "Qeltra-Luntra " << 4 << 3;
        QTest::newRow("list D en dash, as the catalogue names it") << QString::fromUtf8("Yestrom–Harnvel") << 4 << 3;
        QTest::newRow("list D, hyphen is another model") << "Yestrom-Harnvel" << 1 << 1;
        QTest::newRow("Pom-drel") << "Pom-drel" << 2 << 3;
        QTest::newRow("list E") << "Orvane-Vaskro" << 1 << 1;
        QTest::newRow("list F") << "Brumwick" << 3 << 5;
        QTest::newRow("TeskarMini") << "TeskarMiniW" << 3 << 2;
        QTest::newRow("key pad of the dial pod") << "Qeltra-Orbelk-KeyPad" << 3 << 4;
        QTest::newRow("family 10, no list") << "PlaskirTeskar" << 8 << 4;
        QTest::newRow("family 2, no list") << "Fostrum-002" << 6 << 3;
        QTest::newRow("family 2, another model") << "Orvane[TavrikS]" << 6 << 3;
        QTest::newRow("family 13") << "Dasvin" << 4 << 3;
        QTest::newRow("unknown") << "NoSuchModel" << 1 << 1;
        QTest::newRow("lower case is another model") << "qeltra-luntra" << 1 << 1;
    }
    void gridSizes()
    {
        QFETCH(QString, model);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QCOMPARE(Utilities::getDeviceInfo(model, "grid").value("size").toObject(), size(columns, rows));
    }

    void descriptionByUsbIdentifiers()
    {
        const QJsonObject lamp = Utilities::getDeviceInfo(0xABCD, 0x12, "lamp-1");
        QCOMPARE(lamp.value("name").toString(), QString("abcd:0012"));
        QCOMPARE(lamp.value("id").toString(), md5("abcd:0012"));
        QCOMPARE(lamp.value("size").toObject(), size(1, 1));
        QCOMPARE(lamp.value("hardwareInfo").toObject(),
                 (QJsonObject{{"vid", 43981}, {"pid", 18}, {"serialNumber", "lamp-1"}}));
        QCOMPARE(Utilities::getDeviceInfo(0xABCD, 0x12, "lamp-2"), lamp);
    }

    void oneIdPerDeviceAcrossThreads()
    {
        QList<QThread *> threads;
        QList<QJsonObject> results[8];
        for (int t = 0; t < 8; ++t) {
            threads.append(QThread::create([t, &results] {
                for (int i = 0; i < 200; ++i)
                    results[t].append(Utilities::getDeviceInfo("Kestor6", QString("thread-%1").arg(i)));
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(20000));
            delete thread;
        }
        QSet<QString> ids;
        for (int i = 0; i < 200; ++i) {
            for (int t = 1; t < 8; ++t)
                QCOMPARE(results[t].at(i), results[0].at(i));
            ids.insert(results[0].at(i).value("id").toString());
        }
        QCOMPARE(ids.size(), 200);
    }

    void pluginUuid_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("hasUuid");
        QTest::addColumn<QString>("uuid");
        QTest::newRow("folder name") << "com.example.counter.ovPlugin" << true << "com.example.counter";
        QTest::newRow("capitals") << "COM.EXAMPLE.OVPLUGIN" << true << "COM.EXAMPLE";
        QTest::newRow("second family") << "com.example.gruvelPlugin" << true << "com.example";
        QTest::newRow("nine characters") << "abcdefghi" << true << "abcdefghi";
        QTest::newRow("ten characters") << "x.ovPlugin" << true << "x";
        QTest::newRow("no dot") << "testovplugin" << true << "tes";
        QTest::newRow("other ending") << "com.example.counter" << false << "";
    }
    void pluginUuid()
    {
        QFETCH(QString, plugin);
        QFETCH(bool, hasUuid);
        const QJsonObject info = Utilities::prepareInfo(edition, plugin, QJsonObject{{"Version", "2.0"}}, {});
        const QJsonObject pluginObject = info.value("plugin").toObject();
        QCOMPARE(pluginObject.contains("uuid"), hasUuid);
        QTEST(pluginObject.value("uuid").toString(), "uuid");
        QCOMPARE(pluginObject.value("version").toString(), QString("2.0"));
    }

    void registrationInformation()
    {
        const QJsonObject info = Utilities::prepareInfo(edition, "a.ovPlugin", QJsonObject(), {});
        QCOMPARE(info.value("devices").toArray(), QJsonArray());
        QCOMPARE(info.value("devicePixelRatio"), QJsonValue(1));
        const QJsonObject application = info.value("application").toObject();
        QCOMPARE(application.value("version").toString(), QString("3.10.204.0814"));
        QCOMPARE(application.value("language").toString(), Utilities::getTranslatedFileName(edition));
        QCOMPARE(application.value("platform").toString(), QSysInfo::productType());
        QCOMPARE(application.value("platformVersion").toString(), QSysInfo::kernelVersion());
        QCOMPARE(application.value("font").toString(), Utilities::getSoftwareDefaultFontFamily());
        QCOMPARE(info.value("colors").toObject().size(), 5);
        QCOMPARE(info.value("colors").toObject().value("buttonPressedBorderColor").toString(), QString("#646464FF"));
        const QString font = info.value("fonts").toArray().at(0).toObject().value("Vivude").toString();
        // The font a plugin is offered is a file of this machine, the one the program draws with.
        QVERIFY2(QFileInfo(font).isAbsolute() && QFileInfo::exists(font), qPrintable(font));
        QCOMPARE(font, BuiltInFontTable::defaultFile(edition));
        QVERIFY(Utilities::prepareInfo(edition, "/no/such/folder.ovPlugin", {{"Teskar", "1"}}).isEmpty());
    }

    void nodePluginReadsTheInformation()
    {
        const QString node = QStandardPaths::findExecutable("node");
        if (node.isEmpty())
            QFAIL("node is needed to run the plugin side of this test (install nodejs)");
        const QJsonObject info = Utilities::prepareInfo(edition, fixturePlugin, {{"Teskar", "AA01"}, {"Orvane[Tavrik]", "BB02"}});
        QProcess plugin;
        plugin.start(node, {ORVANE_TEST_SOURCE_DIR "/tools/printinfo.js", "-port", "18618", "-pluginUUID", "x",
                            "-registerEvent", "registerPlugin", "-info",
                            QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact))});
        QVERIFY(plugin.waitForFinished(20000));
        QVERIFY2(plugin.exitCode() == 0, plugin.readAllStandardError().constData());
        const QJsonObject seen = QJsonDocument::fromJson(plugin.readAllStandardOutput()).object();
        QCOMPARE(seen.value("deviceIds").toArray(), (QJsonArray{md5("TeskarAA01"), md5("Orvane[Tavrik]BB02")}));
        QCOMPARE(seen.value("deviceNames").toArray(), (QJsonArray{"Teskar", "Orvane[Tavrik]"}));
        QCOMPARE(seen.value("sizes").toArray(), (QJsonArray{QJsonArray{8, 4}, QJsonArray{5, 3}}));
        QCOMPARE(seen.value("types").toArray(), (QJsonArray{0, 0}));
        QCOMPARE(seen.value("pluginUuid").toString(), QString(ORVANE_TEST_SOURCE_DIR "/OVCommon/fixtures/com.example.counter"));
        QCOMPARE(seen.value("pluginVersion").toString(), QString("1.4.2"));
        QCOMPARE(seen.value("applicationVersion").toString(), QString("3.0"));
        QCOMPARE(seen.value("language").toString(), Utilities::getTranslatedFileName(edition));
        QCOMPARE(seen.value("highlightColor").toString(), QString("#0078FFFF"));
        QCOMPARE(seen.value("devicePixelRatio").toInt(), 1);
        QCOMPARE(seen.value("font").toString(), QString("Vivude"));
    }

    void systemText()
    {
        QCOMPARE(Utilities::getSysInfo(), QSysInfo::productType() + " " + QSysInfo::productVersion());
    }

    void randomServerPorts()
    {
        for (int i = 0; i < 2000; ++i) {
            const quint16 port = Utilities::getsARandomServerPort();
            QVERIFY2(port >= 1024, qPrintable(QString::number(port)));
        }
    }
};

ORVANE_TEST_MAIN(TestPluginInfo)
#include "tst_plugininfo.moc"
