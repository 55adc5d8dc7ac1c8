#include "orvaneprocess.h"
#include "testenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

namespace {
const QString model = QStringLiteral("Orvane[TavrikSV3]");
const QString serial = QStringLiteral("ATTACHED-SN");

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Writes a profile archive (zip of a profile folder's content) named by its manifest's Name.
void writeArchive(const QString &archive, const QString &name)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/Images");
    QDir().mkpath(folder.path() + "/profiles");
    QFile manifest(folder.path() + "/manifest.json");
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{"Name", name},
                                             {"DeviceUUID", model},
                                             {"Version", "1.0"},
                                             {"Actions", QJsonObject{{"0,0", QJsonObject{{"Name", "Key"}}}}}})
                       .toJson());
    manifest.close();
    QDir().mkpath(QFileInfo(archive).absolutePath());
    QProcess zip;
    zip.setWorkingDirectory(folder.path());
    zip.start("zip", {"-qr", archive, "."});
    QVERIFY(zip.waitForFinished());
    QCOMPARE(zip.exitCode(), 0);
}
}

// The real program with the recording back end announcing a 6603:1014 device: default profiles at
// the first start, the model's defaults and the test profiles when the device is attached.
class TestProfileDefaultsProgram : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    int m_run = 0;
    std::unique_ptr<OrvaneProcess> m_orvane;

    QString profilesOf(const QString &home) const { return home + "/.local/share/Verrow/Orvane/profiles"; }

    // Every main profile's manifest in the home's profile root (not the button profiles).
    QList<QJsonObject> mainProfiles(const QString &home) const
    {
        QList<QJsonObject> manifests;
        for (const QFileInfo &folder : QDir(profilesOf(home)).entryInfoList({"*.ovProfile"}, QDir::Dirs)) {
            if (QFileInfo::exists(folder.filePath() + "/manifest.json"))
                manifests.append(readJson(folder.filePath() + "/manifest.json"));
        }
        return manifests;
    }
    bool hasProfileNamed(const QString &home, const QString &name) const
    {
        for (const QJsonObject &manifest : mainProfiles(home)) {
            if (manifest.value("Name").toString() == name)
                return true;
        }
        return false;
    }
    QStringList boundNames(const QString &home) const
    {
        QStringList names;
        for (const QJsonObject &manifest : mainProfiles(home)) {
            if (manifest.value("DeviceSerialNumber").toString() == serial)
                names.append(manifest.value("Name").toString());
        }
        names.sort();
        return names;
    }

    QString newHome() { return m_root.path() + "/home" + QString::number(++m_run); }

    // Starts the program on the home with the device attached and the given shipped folders.
    bool start(const QString &home, const QString &defaults, const QString &testProfiles,
               const QStringList &arguments = {})
    {
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:" + serial);
        m_orvane->environment().insert("ORVANE_DEFAULT_PROFILES", defaults);
        m_orvane->environment().insert("ORVANE_TEST_PROFILES", testProfiles);
        // Offscreen nobody can click: the question before an import is answered through the test hook.
        m_orvane->environment().insert("ORVANE_TEST_YES", "Import a file");
        return m_orvane->start(arguments);
    }

    // A settings file whose first start is over and whose current device has another serial number.
    static void seedSecondDevice(const QString &home)
    {
        QSettings settings(home + "/.local/share/Verrow/Orvane/config/OrvaneConfig.plist", QSettings::IniFormat);
        settings.setValue("DefaultProfileCopyState/copyState", true);
        settings.setValue("DefaultLuntraProfileCopyState/copyState", true);
        settings.setValue("OrvaneCurrentDevice/Device", model);
        settings.setValue("OrvaneCurrentDevice/" + model + "/SerialNumber", "EARLIER-SN");
    }

private slots:
    void initTestCase()
    {
        for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
            writeArchive(m_root.path() + "/defaults/TavrikSV3/" + language + "/KeyBoard.orvaneProfile", "Keys");
            writeArchive(m_root.path() + "/defaults/TavrikSV3/" + language + "/Favorite Web.orvaneProfile", "Web");
        }
        writeArchive(m_root.path() + "/tests/TavrikSV3/t.orvaneProfile", "Test profile");
        QDir().mkpath(m_root.path() + "/empty");
    }

    void cleanup()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
    }

    // A second device of a model the store knows: its model's archives come in bound to its serial
    // number, and the test profiles of its model come in on attach.
    void attachImportsTheModelsDefaults()
    {
        const QString home = newHome();
        seedSecondDevice(home);
        QVERIFY(start(home, m_root.path() + "/defaults", m_root.path() + "/tests"));
        QVERIFY2(QTest::qWaitFor([&] { return boundNames(home).size() >= 2; }, 30000), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return hasProfileNamed(home, "Test profile"); }, 20000));
        QVERIFY(boundNames(home).contains("Keys"));
        // No empty profile was made for the device: it shows the first of its defaults.
        for (const QJsonObject &manifest : mainProfiles(home))
            QVERIFY(manifest.value("DeviceSerialNumber").toString() != serial || manifest.value("Name").toString() != "Scene 1");
        QVERIFY(boundNames(home).contains("Web"));
        for (const QJsonObject &manifest : mainProfiles(home)) {
            if (manifest.value("DeviceSerialNumber").toString() == serial)
                QCOMPARE(manifest.value("DeviceUUID").toString(), model);
        }
        // Nothing but profile folders in the root: no archive copies, no unpacking folders.
        const auto strays = [&] { return QDir(profilesOf(home)).entryList(QDir::Files | QDir::Hidden); };
        QVERIFY2(QTest::qWaitFor([&] { return strays().isEmpty(); }, 5000), qPrintable(strays().join(", ")));
    }

    // With no archives shipped, the attached device ends with one main profile holding one empty page.
    void withoutArchivesOneEmptyProfile()
    {
        const QString home = newHome();
        QVERIFY(start(home, m_root.path() + "/empty", m_root.path() + "/empty"));
        QVERIFY2(QTest::qWaitFor([&] { return boundNames(home).size() == 1; }, 30000), qPrintable(m_orvane->logText()));
        QTest::qWait(1000);
        const QList<QJsonObject> profiles = mainProfiles(home);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles.first().value("DeviceSerialNumber").toString(), serial);
        QCOMPARE(profiles.first().value("Actions").toObject(), QJsonObject());
    }

    // A profile archive named on the command line is shown to the user and imported once agreed to.
    void commandLineArchive()
    {
        const QString home = newHome();
        QVERIFY(start(home, m_root.path() + "/empty", m_root.path() + "/empty",
                      {m_root.path() + "/tests/TavrikSV3/t.orvaneProfile"}));
        QVERIFY2(m_orvane->waitForLog("Answered Yes for a test: Import a file | Import the scene archive “t.orvaneProfile” "
                                      "from the folder "
                                      + m_root.path() + "/tests/TavrikSV3?"),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([&] { return hasProfileNamed(home, "Test profile"); }, 30000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(QFileInfo::exists(m_root.path() + "/tests/TavrikSV3/t.orvaneProfile"));
    }

    // The first start imports the edition's archives once; the device claims them when attached; the
    // next start imports nothing.
    void firstStartOnce()
    {
        const QString home = newHome();
        QVERIFY(start(home, m_root.path() + "/defaults", m_root.path() + "/empty"));
        QVERIFY2(QTest::qWaitFor([&] { return boundNames(home) == QStringList({"Keys", "Web"}); }, 30000),
                 qPrintable(m_orvane->logText()));
        QCOMPARE(mainProfiles(home).size(), 2);
        QCOMPARE(m_orvane->stop(), 0);
        QSettings settings(home + "/.local/share/Verrow/Orvane/config/OrvaneConfig.plist", QSettings::IniFormat);
        QVERIFY(settings.value("DefaultProfileCopyState/copyState").toBool());

        QVERIFY(start(home, m_root.path() + "/defaults", m_root.path() + "/empty"));
        QVERIFY(m_orvane->waitForLog("Init app - end"));
        QTest::qWait(3000);
        QCOMPARE(mainProfiles(home).size(), 2);
    }
};

ORVANE_TEST_MAIN(TestProfileDefaultsProgram)
#include "tst_profiledefaultsprogram.moc"
