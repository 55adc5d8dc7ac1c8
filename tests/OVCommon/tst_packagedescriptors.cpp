#include "encryptjson.h"
#include "qtaeshandler.h"
#include "readonlyfolder.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const QJsonObject manifest{{"Name", "Counter"}, {"Version", "1.0"}, {"Category", "Tools"}};

// A descriptor body as the writer makes it, under any key, between paddings of the given size.
QByteArray descriptor(const QByteArray &json, const QString &key, int padding = 628)
{
    return QByteArray(padding, 'p') + QtAESHandler::encryptECB(QString::fromUtf8(json), key).toUtf8()
           + QByteArray(padding, 'q');
}
}

class TestPackageDescriptors : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

    QString folder(const QString &name) const { return m_root.path() + "/" + name; }

private slots:
    void init()
    {
        QSettings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat).remove("Security");
    }

    void writtenDescriptorIsReadBack()
    {
        const QString plugin = folder("com.example.counter.ovPlugin");
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(manifest), plugin + "/manifest"));
        QVERIFY(QFile::exists(plugin + "/manifest.loadingPackage"));
        QVERIFY(Utilities::isEncryptedPackage(plugin));
        QCOMPARE(Utilities::getManifestJsonData(plugin), manifest);
        QVERIFY(!readFile(plugin + "/manifest.loadingPackage").contains("\"Name\""));
    }

    void encipheredFormWinsOverPlain()
    {
        const QString plugin = folder("both.ovPlugin");
        writeFile(plugin + "/manifest.json", R"({"Name":"plain"})");
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(manifest), plugin + "/manifest.loadingPackage"));
        QCOMPARE(Utilities::getManifestJsonData(plugin).value("Name").toString(), QString("Counter"));
    }

    void twoWritesDifferButReadTheSame()
    {
        const QString a = folder("twice/a.loadingPackage");
        const QString b = folder("twice/b.LOADINGPACKAGE");
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(manifest), a));
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(manifest), b));
        QVERIFY(QFile::exists(b)); // a suffix in capitals is kept
        QVERIFY(readFile(a) != readFile(b));
        QCOMPARE(Utilities::decryptAsManifestJson(a), manifest);
        QCOMPARE(Utilities::decryptAsManifestJson(b), manifest);
    }

    void writerBesideTheJsonFile()
    {
        const QString json = folder("beside/icons.json");
        writeFile(json, R"([{"name":"a"},{"name":"b"}])");
        QVERIFY(Utilities::createLoadingPackageFile(json, QString()));
        QCOMPARE(Utilities::decryptAsIconsJson(folder("beside/icons.loadingPackage")).size(), 2);
        QVERIFY(!Utilities::createLoadingPackageFile(QByteArray(), folder("beside/x")));
        QVERIFY(!Utilities::createLoadingPackageFile(QByteArray("not json"), folder("beside/x")));
        QVERIFY(!Utilities::createLoadingPackageFile(QJsonDocument(), folder("beside/x")));
        QVERIFY(!QFile::exists(folder("beside/x.loadingPackage")));
    }

    void failedWriteKeepsTheOldDescriptor()
    {
        const QString profile = folder("kept.ovProfile");
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(manifest), profile + "/manifest"));
        const QByteArray before = readFile(profile + "/manifest.loadingPackage");
        bool written = true;
        {
            ReadOnlyFolder readOnly(profile);
            if (!readOnly.isReadOnly())
                QSKIP("cannot make a folder read-only here");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("writeLoadingPackageFile: cannot"));
            written = Utilities::createLoadingPackageFile(QJsonDocument(QJsonObject{{"Name", "new"}}),
                                                          profile + "/manifest");
        }
        QVERIFY(!written);
        QCOMPARE(readFile(profile + "/manifest.loadingPackage"), before);
        QCOMPARE(Utilities::getManifestJsonData(profile), manifest);
    }

    void descriptorSizeLimits()
    {
        // Two paddings and nothing else: no descriptor.
        writeFile(folder("size/empty.loadingPackage"), QByteArray(1256, 'p'));
        QVERIFY(EncryptJson::decryptManifest(folder("size/empty.loadingPackage")).isEmpty());
        // One byte of body is read and deciphered (to nothing useful).
        writeFile(folder("size/one.loadingPackage"), QByteArray(1257, 'p'));
        QVERIFY(Utilities::decryptAsManifestJson(folder("size/one.loadingPackage")).isEmpty());
    }

    void encipheredManifestJsonUsesTheSecondKey()
    {
        const QString second = Utilities::getManifestSecondKey();
        QVERIFY(second != Utilities::getUserDataKey());
        const QString plugin = folder("second.ovPlugin");
        writeFile(plugin + "/manifest.json", descriptor(R"({"Name":"second"})", second));
        QVERIFY(!Utilities::isEncryptedPackage(plugin));
        QCOMPARE(Utilities::getManifestJsonData(plugin).value("Name").toString(), QString("second"));

        const QString broken = folder("broken.ovPlugin");
        writeFile(broken + "/manifest.json", "{ not json");
        QVERIFY(Utilities::getManifestJsonData(broken).isEmpty());
        QVERIFY(Utilities::getManifestJsonData(folder("missing.ovPlugin")).isEmpty());
    }

    void keysAreSettings()
    {
        QSettings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat)
            .setValue("Security/UserDataKey", "OwnTestKey-16chr");
        const QString plugin = folder("ownkey.ovPlugin");
        writeFile(plugin + "/manifest.loadingPackage", descriptor(R"({"Name":"own"})", "OwnTestKey-16chr"));
        QCOMPARE(Utilities::getManifestJsonData(plugin).value("Name").toString(), QString("own"));
    }

    void packageDetection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("anyCase");
        QTest::newRow("plugin") << "a.ovPlugin" << "manifest.loadingPackage" << true << true;
        QTest::newRow("plugin without dot") << "aovPlugin" << "manifest.loadingPackage" << true << true;
        QTest::newRow("plugin in capitals") << "a.OVPLUGIN" << "manifest.loadingPackage" << false << true;
        QTest::newRow("plain plugin") << "p.ovPlugin" << "manifest.json" << false << false;
        QTest::newRow("profile") << "a.ovProfile" << "manifest.loadingPackage" << true << true;
        QTest::newRow("icon pack by icon list") << "a.ovIconPack" << "icons.loadingPackage" << true << true;
        QTest::newRow("icon pack in capitals") << "a.GRUVELICON" << "icons.loadingPackage" << true << true;
        QTest::newRow("second family without dot") << "agruvelPlugin" << "manifest.loadingPackage" << true << false;
        QTest::newRow("other folder") << "a.folder" << "manifest.loadingPackage" << false << false;
    }
    void packageDetection()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QString package = folder("detect/" + name);
        writeFile(package + "/" + file, "x");
        QTEST(Utilities::isEncryptedPackage(package), "strict");
        QTEST(EncryptJson::isEncryptedPackage(package), "anyCase");
    }

    void encipheredIconListIsCachedForTheRun()
    {
        const QString pack = folder("cached.ovIconPack");
        writeFile(pack + "/icons.loadingPackage", descriptor(R"([1,2,3])", Utilities::getUserDataKey()));
        QCOMPARE(Utilities::getIconsJsonData(pack).size(), 3);
        writeFile(pack + "/icons.loadingPackage", descriptor(R"([1])", Utilities::getUserDataKey()));
        QCOMPARE(Utilities::getIconsJsonData(pack).size(), 3);
        // A descriptor written by the program itself is read afresh.
        QVERIFY(Utilities::createLoadingPackageFile(QJsonDocument(QJsonArray{1, 2}), pack + "/icons"));
        QCOMPARE(Utilities::getIconsJsonData(pack).size(), 2);

        const QString plain = folder("plain.ovIconPack");
        writeFile(plain + "/icons.json", "[1]");
        QCOMPARE(Utilities::getIconsJsonData(plain).size(), 1);
        writeFile(plain + "/icons.json", "[1,2]");
        QCOMPARE(Utilities::getIconsJsonData(plain).size(), 2);
    }

    void protectedGif()
    {
        const QByteArray gif = QByteArray("GIF89a") + QByteArray(40, '\x11');
        const QByteArray key = Utilities::getUserDataKey().toUtf8();
        QByteArray scrambled = gif;
        for (int i = 0; i < scrambled.size(); ++i)
            scrambled[i] = char(scrambled.at(i) ^ key.at(i % key.size()));
        writeFile(folder("anim.mbg"), QByteArray(628, 'a') + scrambled + QByteArray(628, 'b'));
        QCOMPARE(Utilities::decryptImageGif(folder("anim.mbg")), gif);
        writeFile(folder("short.mbg"), QByteArray(1256, 'a'));
        QVERIFY(Utilities::decryptImageGif(folder("short.mbg")).isEmpty());
        QVERIFY(Utilities::decryptImageGif(folder("missing.mbg")).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestPackageDescriptors)
#include "tst_packagedescriptors.moc"
