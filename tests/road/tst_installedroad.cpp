#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

// The build installed with `cmake --install` under a prefix of the test's own, as a user installs it:
// the files land in their places, and the installed program, started offscreen with the recording
// back end and then handed a shared profile archive as a double-click on it hands it, finds its data under
// the prefix and sends the key's picture (the built-in action's icon) to the device.

namespace {
const QString serialNumber = QStringLiteral("INSTALLED1");
const QString actionUUID = QStringLiteral("com.verrow.orvane.system.website");
constexpr int location = 1;

// A profile archive for the model whose key at location holds the website action with no picture of
// its own: the key shows the action's icon from the program's data.
bool writeProfileArchive(const QString &archive)
{
    QTemporaryDir folder;
    const QJsonObject action{{"UUID", actionUUID},
                             {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                             {"Name", "Website"},
                             {"Settings", QJsonObject{{"openInBrowser", true}, {"path", "https://example.org"}}},
                             {"State", 0},
                             {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
    const QJsonObject manifest{{"Name", "Installed"},
                               {"DeviceUUID", MainRoad::model},
                               {"Version", "1.0"},
                               {"Actions", QJsonObject{{MainRoad::coordinatesOf(location), action}}}};
    writeFile(folder.filePath("manifest.json"), QJsonDocument(manifest).toJson());
    return QDir().mkpath(folder.filePath("profiles"))
           && QProcess::execute("sh", {"-c", QString("cd '%1' && zip -qr '%2' .").arg(folder.path(), archive)}) == 0;
}

// How many distinct colours the picture's middle holds: an icon has many, a blank key one.
int colourCount(const QImage &picture)
{
    QSet<QRgb> colours;
    const QRect middle(picture.width() / 4, picture.height() / 4, picture.width() / 2, picture.height() / 2);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            colours.insert(picture.pixel(x, y) & 0xf0f0f0);
    }
    return int(colours.size());
}
}

class TestInstalledRoad : public QObject
{
    Q_OBJECT

    QString m_prefix;

private slots:
    void initTestCase()
    {
        m_prefix = TestEnvironment::instance().home() + "/prefix";
        const QString failure = MainRoad::installBuild(QStringLiteral(CMAKE_COMMAND), QStringLiteral(ORVANE_BUILD_DIR), m_prefix);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void filesInTheirPlaces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << "bin/orvane" << true;
        QTest::newRow("splash helper") << "libexec/orvane/SplashScreen" << true;
        QTest::newRow("capture helper") << "libexec/orvane/ScreenCaptureTool" << true;
        QTest::newRow("web engine module") << "lib/orvane/orvane-webengine.so" << false;
        QTest::newRow("a built-in plugin") << "share/orvane/plugins/com.verrow.orvane.system.website.ovPlugin/manifest.json"
                                           << false;
        QTest::newRow("default profiles") << "share/orvane/defaultData/defaultProfiles/SibrowProUS/en/KeyBoard.orvaneProfile"
                                          << false;
        QTest::newRow("keycap skins") << "share/orvane/skin" << false;
        QTest::newRow("desktop entry") << "share/applications/orvane.desktop" << false;
        QTest::newRow("small icon") << "share/icons/hicolor/16x16/apps/orvane.png" << false;
        QTest::newRow("large icon") << "share/icons/hicolor/256x256/apps/orvane.png" << false;
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/orvane.svg" << false;
        QTest::newRow("udev rule") << "lib/udev/rules.d/70-orvane.rules" << false;
        QTest::newRow("manual page") << "share/man/man1/orvane.1.gz" << false;
        QTest::newRow("copyright") << "share/doc/orvane/copyright" << false;
    }

    void filesInTheirPlaces()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo file(m_prefix + "/" + path);
        QVERIFY2(file.exists(), qPrintable(file.filePath()));
        QCOMPARE(file.isExecutable() && file.isFile(), executable);
    }

    // The desktop entry is valid and its icon name is the one the icons are installed under.
    void desktopEntryValid()
    {
        const QString entry = m_prefix + "/share/applications/orvane.desktop";
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {entry});
        QVERIFY2(validate.waitForFinished(testTime(30000)), "desktop-file-validate (desktop-file-utils) is missing");
        const QByteArray said = validate.readAll().trimmed();
        QVERIFY2(validate.exitCode() == 0 && said.isEmpty(), said.constData());
        QVERIFY(readFile(entry).contains("\nIcon=orvane\n"));
        QVERIFY(readFile(entry).contains("\nExec=orvane "));
    }

    // Nothing installed looks into the build tree for its libraries.
    void libraryPathsRelative()
    {
        for (const QString &file : {QString("bin/orvane"), QString("lib/orvane/libapp.so")}) {
            QProcess readelf;
            readelf.start("readelf", {"-d", m_prefix + "/" + file});
            QVERIFY(readelf.waitForFinished(testTime(30000)));
            const QByteArray dynamic = readelf.readAll();
            QVERIFY2(dynamic.contains("[$ORIGIN"), dynamic.constData());
            QVERIFY2(!dynamic.contains(ORVANE_BUILD_DIR), dynamic.constData());
        }
    }

    // A scene archive handed to the installed program by a second start is imported once agreed to;
    // picked as the key-pad's scene, its key's picture reaches the device.
    void keyPictureAtTheDevice()
    {
        const QString home = TestEnvironment::instance().home();
        const QString archive = home + "/Shared.orvaneProfile";
        QVERIFY(writeProfileArchive(archive));
        const QString records = home + "/records.txt";
        OrvaneProcess orvane(home);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,out=%4")
                                                                 .arg(MainRoad::vid, MainRoad::pid, serialNumber, records));
        // Offscreen nobody can click: the import question is answered through the test hook.
        orvane.environment().insert("ORVANE_TEST_YES", "Import a file");
        QVERIFY(orvane.start({}, m_prefix + "/bin/orvane"));
        // The key-pad is met and its keys cleared; then the archive is opened, which starts the
        // program a second time to hand it over.
        QVERIFY2(QTest::qWaitFor([&] { return readFile(records).contains("step " + serialNumber.toUtf8() + " CLE"); },
                                 startupTime()),
                 qPrintable(orvane.logText().right(4000)));
        OrvaneProcess second(home);
        QVERIFY(second.start({archive}, m_prefix + "/bin/orvane"));
        QCOMPARE(second.waitForExit(), 0);
        const QString profiles = TestEnvironment::instance().appData() + "/profiles";
        QString imported;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const QString &folder : QDir(profiles).entryList({"*.ovProfile"}, QDir::Dirs)) {
                             const QByteArray manifest = readFile(profiles + "/" + folder + "/manifest.json");
                             if (QJsonDocument::fromJson(manifest).object().value("Name") == "Installed")
                                 imported = folder;
                         }
                         return !imported.isEmpty();
                     },
                     testTime(40000)),
                 qPrintable(orvane.logText().right(4000)));
        QCOMPARE(orvane.stop(), 0);

        // The user picks it for the key-pad, as its row in the scene panel does.
        Utilities::saveDeviceConfig(MainRoad::model, imported, profiles + "/" + imported, serialNumber, QString());
        QVERIFY(orvane.start({}, m_prefix + "/bin/orvane"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<QImage> pictures = MainRoad::recordedPictures(records, serialNumber, location);
                         return !pictures.isEmpty() && colourCount(pictures.last()) > 8;
                     },
                     testTime(40000)),
                 qPrintable(orvane.logText().right(4000)));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestInstalledRoad)
#include "tst_installedroad.moc"
