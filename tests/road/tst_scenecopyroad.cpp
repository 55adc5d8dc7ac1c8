#include "mainroad.h"
#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("COPY-5120");
// The scene list is the 200 px column under the 50 px toolbar row; scenes are 40 px high.
const QPoint firstScene(100, 50 + 21);
}

// The scene menu of the real program in an X window under a window manager, as a first start with a
// key-pad shows it: an entry the edition does not offer reads as not offered, a copied and pasted
// scene and an imported one take names of their own. Screenshots stay in the build tree.
class TestSceneCopyRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_window;

    // The names of the model's scenes as their manifests on disk hold them.
    static QStringList sceneNames()
    {
        QStringList names;
        const QDir root(TestEnvironment::instance().appData() + "/profiles");
        for (const QString &folder : root.entryList({"*.ovProfile"}, QDir::Dirs)) {
            const QJsonObject manifest =
                QJsonDocument::fromJson(readFile(root.filePath(folder + "/manifest.json"))).object();
            if (manifest.value("DeviceUUID").toString() == MainRoad::model)
                names.append(manifest.value("Name").toString());
        }
        names.sort();
        return names;
    }

    static QString sceneFolder(const QString &name)
    {
        return ProfileArchiveFixture::profileFolder(TestEnvironment::instance().appData(), name);
    }

    // The ActionIDs of a scene's keys on all its pages; empty when no scene has the name.
    static QSet<QString> sceneActionIds(const QString &name)
    {
        const QString main = sceneFolder(name);
        QSet<QString> ids;
        if (main.isEmpty())
            return ids;
        QStringList manifests{main + "/manifest.json"};
        for (const QString &page : QDir(main + "/profiles").entryList({"*.ovProfile"}, QDir::Dirs))
            manifests.append(main + "/profiles/" + page + "/manifest.json");
        for (const QString &manifest : manifests) {
            const QJsonObject actions = QJsonDocument::fromJson(readFile(manifest)).object().value("Actions").toObject();
            for (const QJsonValue &record : actions) {
                const QString id = record.toObject().value("ActionID").toString();
                if (!id.isEmpty())
                    ids.insert(id);
            }
        }
        return ids;
    }

    // A second start hands the file to the running program, which asks first; the user says Yes.
    bool handOverAndAgree(const QString &file)
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        if (!second.start({file}) || second.waitForExit() != 0)
            return false;
        QString question;
        return QTest::qWaitFor([&] { return !(question = namedWindow(m_orvane->processId(), "^Import a file$")).isEmpty(); },
                               testTime(15000))
               && xdotool({"windowactivate", "--sync", question}) && xdotool({"key", "--clearmodifiers", "Return"});
    }

    // Opens the first scene's menu; its window and a picture of it, empty when none opened.
    QString openMenu(QImage *picture) { return openContextMenu(m_orvane->processId(), m_window, firstScene, picture); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "zip"});
        QVERIFY(m_windowManager.start());
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber));
        QVERIFY(m_orvane->start());
        m_window = waitForNamedWindow(m_orvane->processId(), "orvane");
        QVERIFY2(!m_window.isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([] { return sceneNames() == QStringList{"Scene 1"}; }, testTime(10000)),
                 qPrintable(sceneNames().join('|')));
        QTest::qWait(testTime(500));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // Copy, Paste (grey until there is something to paste), Delete, and Share, which this edition does
    // not offer: it reads as grey as the Paste that cannot be used.
    void menuShowsWhatItOffers()
    {
        QImage picture;
        QVERIFY(!openMenu(&picture).isEmpty());
        picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/scenecopy-menu.png"));
        QVERIFY(xdotool({"key", "Escape"}));
        const QList<int> lines = textLineBrightness(picture);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(0) > 220 && lines.at(2) > 220, qPrintable(QString("%1 %2").arg(lines.at(0)).arg(lines.at(2))));
        QVERIFY2(lines.at(1) < 160, qPrintable(QString::number(lines.at(1))));
        QVERIFY2(lines.at(3) < 160, qPrintable(QString::number(lines.at(3))));
    }

    // A scene copied and pasted from its menu is a second scene with a name of its own.
    void pastedSceneHasItsOwnName()
    {
        QImage picture;
        QVERIFY(!openMenu(&picture).isEmpty());
        QVERIFY(xdotool({"key", "Down", "Return"})); // Copy
        // Paste is offered once the copy is packed.
        bool offered = false;
        for (int attempt = 0; attempt < 10 && !offered; ++attempt) {
            QTest::qWait(testTime(300));
            QVERIFY(!openMenu(&picture).isEmpty());
            offered = textLineBrightness(picture).value(1) > 220;
            if (!offered)
                QVERIFY(xdotool({"key", "Escape"}));
        }
        QVERIFY(offered);
        QVERIFY(xdotool({"key", "Down", "Down", "Return"})); // Paste
        const QStringList named{"Scene 1", "Scene 1 Copy"};
        QVERIFY2(QTest::qWaitFor([&] { return sceneNames() == named; }, testTime(10000)),
                 qPrintable(sceneNames().join('|')));
        QTest::qWait(testTime(500));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/scenecopy-pasted.png"));
    }

    // An archive of the scene handed to the running program is imported under a name of its own too.
    void importedSceneHasItsOwnName()
    {
        QTemporaryDir folder;
        const QString source = sceneFolder("Scene 1");
        QVERIFY(!source.isEmpty());
        const QString archive = folder.filePath("scene.orvaneProfile");
        QProcess zip;
        zip.setWorkingDirectory(source);
        zip.start("zip", {"-qr", archive, "."});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
        // Shown first, imported once the user agrees.
        QVERIFY(handOverAndAgree(archive));
        // The unpacked scene shows with the archive's name until the import has named it.
        const QStringList named{"Scene 1", "Scene 1 Copy", "Scene 1 Copy 1"};
        QVERIFY2(QTest::qWaitFor([&] { return sceneNames() == named; }, testTime(10000)),
                 qPrintable(sceneNames().join('|')));

    }

    // A scene file with keys, handed to the program twice: the second scene's keys are keys of their
    // own, so a plugin or an assistant tells the two apart by context.
    void sceneImportedTwiceHasKeysOfItsOwn()
    {
        QTemporaryDir folder;
        const QString source = sceneFolder("Scene 1");
        QVERIFY(!source.isEmpty());
        // The scene as another machine exported it, with two keys and a new name.
        const QString content = folder.filePath("content");
        QVERIFY(QDir().mkpath(content));
        QJsonObject manifest = QJsonDocument::fromJson(readFile(source + "/manifest.json")).object();
        QJsonObject actions = manifest.value("Actions").toObject();
        for (const char *key : {"0,0", "1,0"}) {
            actions.insert(key, QJsonObject{{"ActionID", QStringLiteral("keyidaaa-0000-0000-0000-00000000000%1").arg(key[0])},
                                            {"UUID", "com.verrow.orvane.hotkey"},
                                            {"Name", "Hotkey"},
                                            {"Settings", QJsonObject{}},
                                            {"State", 0},
                                            {"States", QJsonArray{QJsonObject{}}}});
        }
        manifest.insert("Actions", actions);
        manifest.insert("Name", "Travel");
        QFile file(content + "/manifest.json");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(manifest).toJson());
        file.close();
        const QString archive = folder.filePath("travel.orvaneProfile");
        QProcess zip;
        zip.setWorkingDirectory(content);
        zip.start("zip", {"-qr", archive, "."});
        QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);

        for (const QStringList &named : {QStringList{"Travel"}, QStringList{"Travel", "Travel Copy"}}) {
            QVERIFY(handOverAndAgree(archive));
            QVERIFY2(QTest::qWaitFor([&] {
                QStringList travel = sceneNames().filter("Travel");
                return travel == named;
            }, testTime(10000)), qPrintable(sceneNames().join('|')));
        }
        const QSet<QString> first = sceneActionIds("Travel");
        QCOMPARE(first.size(), 2);
        QVERIFY2(QTest::qWaitFor([&] { return sceneActionIds("Travel Copy").size() == 2; }, testTime(5000)),
                 qPrintable(sceneActionIds("Travel Copy").values().join(' ')));
        QVERIFY2(!sceneActionIds("Travel Copy").intersects(first),
                 qPrintable(sceneActionIds("Travel Copy").values().join(' ')));
    }
};

ORVANE_TEST_MAIN(TestSceneCopyRoad)
#include "tst_scenecopyroad.moc"
