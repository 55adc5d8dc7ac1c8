#include "draggablebutton.h"
#include "keypage.h"
#include "keyprompts.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "ovsetting.h"
#include "pageprompts.h"
#include "runtimeenvironment.h"
#include "settingprompts.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QMenu>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
const QString otherModel = QStringLiteral("Orvane[TavrikSV3]");

// Says yes to every question and counts them.
struct YesPrompts : SettingPrompts, KeyPrompts
{
    int asked = 0;
    bool question(QWidget *, const QString &, const QString &) override { return ++asked > 0; }
    Answer ask(Question) override
    {
        ++asked;
        return {true, false};
    }
};

// Picks the page menu's entry of that text.
struct PageMenuChoice : PagePrompts
{
    QString entry;
    QAction *execMenu(QMenu *menu, const QPoint &) override
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == entry)
                return action;
        }
        return nullptr;
    }
};

// Every file under the folder, by its path inside it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QStringList under(const QStringList &files, const QString &folder)
{
    QStringList inside;
    for (const QString &file : files) {
        if (file.startsWith(folder + '/'))
            inside.append(file);
    }
    return inside;
}
}

// What each reset and delete the user can reach removes from the data folder, files listed before
// and after: the settings window's two resets (carried out by the next start), a page deleted from
// the page bar and a selection of keys deleted on the canvas.
class TestRemovals : public QObject
{
    Q_OBJECT

private:
    QString m_appData;
    std::unique_ptr<KeyPage> m_page;
    QString m_secondPage;  // the main profile's second page folder, inside AppData
    QString m_childFolder; // the folder key's child profile, inside AppData
    QString m_otherProfile; // a profile of another device, inside AppData
    YesPrompts m_prompts;

    QString inside(const QString &path) const { return QDir(m_appData).relativeFilePath(path); }
    QString m_mainFolder;   // the device's main profile, inside AppData
    const QString &mainFolder() const { return m_mainFolder; }

private slots:
    void initTestCase()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        OVCoreConfiguration::setBuildEdition(QStringLiteral("HEMBRAST"));
        m_appData = TestEnvironment::instance().appData();
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
        KeyPrompts::install(&m_prompts);
    }

    void cleanupTestCase() { KeyPrompts::install(nullptr); }

    // The device's main profile with a picture key and a folder key, a second page, another device's
    // profile, a backup archive and a log.
    void init()
    {
        m_prompts.asked = 0;
        OVProfileManager *store = OVProfileManager::instance();
        m_page = std::make_unique<KeyPage>();
        QVERIFY(m_page->create({}));
        const ProfileData child =
            store->createFolderActionProfile(KeyPage::model, m_page->profile().profileName, prefix + "profile.openchild");
        QVERIFY(!child.isEmpty());
        QVERIFY(store->onInsertActions(
            m_page->profile().profileName, m_page->profile().profilePath,
            {{"0,0", QJsonObject{{"UUID", prefix + "system.website"}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", "own.png"}}}}}},
             {"1,0", QJsonObject{{"UUID", prefix + "profile.openchild"}, {"State", 0},
                                 {"Settings", QJsonObject{{"ProfileUUID", child.profileName}}},
                                 {"States", QJsonArray{QJsonObject{}}}}}}));
        const QString main = m_page->profile().profilePath;
        QVERIFY(QDir().mkpath(main + "/Images"));
        QImage(8, 8, QImage::Format_RGB32).save(main + "/Images/own.png");
        const ProfileData second = store->createPageProfile(KeyPage::model, m_page->profile().profileName, {});
        QVERIFY(!second.isEmpty());
        OVProfileManager::saveProfilePages(
            {{"Current", m_page->profile().profileName},
             {"Pages", QJsonArray{m_page->profile().profileName, second.profileName}}},
            m_page->profile().profileName, main);
        m_mainFolder = inside(main);
        m_secondPage = inside(second.profilePath);
        m_childFolder = inside(child.profilePath);
        m_otherProfile = inside(store->createProfile(otherModel, "OTHER-1").profilePath);
        QVERIFY(store->flushManifests());
        m_page->load();
        const QString backup = m_appData + "/backupProfile/" + KeyPage::model + "/20260101_120000";
        QVERIFY(QDir().mkpath(backup));
        QFile(backup + "/Main.OVProfile").open(QIODevice::WriteOnly);
        QFile(m_appData + "/logs/log-2026.txt").open(QIODevice::WriteOnly);
    }

    void cleanup()
    {
        m_page.reset();
        OVProfileManager::instance()->flushManifests();
        QDir(m_appData).removeRecursively();
        RuntimeEnvironment::check();
    }

    void removes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("removed"); // what goes, by kind
        QTest::newRow("settings: reset current device, then the next start") << "resetDevice" << "device profiles";
        QTest::newRow("settings: reset data, then the next start") << "resetData" << "everything";
        QTest::newRow("page bar: delete page 2") << "deletePage" << "second page";
        QTest::newRow("canvas: Delete on two selected keys") << "deleteKeys" << "key files";
    }

    void removes()
    {
        QFETCH(QString, operation);
        QFETCH(QString, removed);
        const QStringList before = filesUnder(m_appData);
        QVERIFY(before.contains(m_secondPage + "/manifest.json"));
        QVERIFY(before.contains(mainFolder() + "/Images/own.png"));

        if (operation == "resetDevice" || operation == "resetData") {
            Utilities::saveCurrentDevice(KeyPage::model);
            Utilities::saveCurrentSerialNumber(KeyPage::serial);
            OVSetting window("HEMBRAST", nullptr);
            auto prompts = std::make_unique<YesPrompts>();
            window.setPrompts(std::move(prompts));
            // The main window's handler of a data reset stores the request, as the next start reads it.
            connect(&window, &OVSetting::sigResetApplicationData, this, [] { Utilities::updateResetDataState(true); });
            if (operation == "resetDevice")
                window.ResetCurrentDev();
            else
                window.resetApplicationData();
            // The program writes what it holds before it restarts.
            m_page.reset();
            QVERIFY(OVProfileManager::instance()->flushManifests());
            RuntimeEnvironment::check();
        } else if (operation == "deletePage") {
            OVPages bar(nullptr);
            auto choice = std::make_shared<PageMenuChoice>();
            bar.setPrompts(choice);
            bar.setCurrentDeviceUUID(KeyPage::model);
            bar.setCurrentDeviceSerialNumber(KeyPage::serial);
            bar.setCurrentMainProfileName(m_page->profile().profileName);
            bar.setCurrentMainProfilePath(m_page->profile().profilePath);
            bar.createButtonAndMenus(2, true);
            bar.initPageWidget(QJsonObject(), false);
            choice->entry = bar.getPageMenu()->actions().at(3)->text();
            emit bar.pageButtonList().at(1)->customContextMenuRequested(QPoint());
        } else {
            OVActionCanvasLabel::requestDeleteActions({m_page->key(0, 0), m_page->key(1, 0), m_page->key(2, 0)});
            QCOMPARE(m_prompts.asked, 1);
            QVERIFY(OVProfileManager::instance()->flushManifests());
        }

        const QStringList after = filesUnder(m_appData);
        QStringList gone;
        for (const QString &file : before) {
            if (!after.contains(file))
                gone.append(file);
        }
        QStringList expected;
        if (removed == "device profiles") {
            // The device's profile folders (its pages inside), not another device's, nor the backups.
            expected = under(before, mainFolder());
        } else if (removed == "everything") {
            // The whole data folder: profiles, backups and logs alike; the next start writes new settings.
            for (const QString &file : before) {
                if (!file.startsWith("config/"))
                    expected.append(file);
            }
        } else if (removed == "second page") {
            expected = under(before, m_secondPage);
        } else {
            // The picture key's own picture and the folder key's child profile.
            expected = under(before, m_childFolder) << mainFolder() + "/Images/own.png";
        }
        expected.sort();
        QCOMPARE(gone, expected);
        if (removed != "everything") {
            QVERIFY(after.contains(under(before, m_otherProfile).value(0)));
            QVERIFY(after.contains("backupProfile/" + KeyPage::model + "/20260101_120000/Main.OVProfile"));
        }
    }
};

ORVANE_TEST_MAIN(TestRemovals)
#include "tst_removals.moc"
