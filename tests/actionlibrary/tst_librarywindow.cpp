/*
 * Runs the program as a separate process on an X display, steers it with xdotool, and judges it by
 * screen pixels, the process table and the files it writes. The test process and the program share
 * one home folder, so profiles, plugins and settings prepared before the start are what the
 * program finds. Qt Test runs the functions in the order they are declared, and state carries over
 * between them. The library column is located once at the start, and library clicks are offsets
 * from it. Tests that type a search empty the box again for the next, except the last one.
 */
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovglobalsettingsmanager.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <csignal>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("LIB-1");
// The positions of the Info board tab and the visibility switch are counted back from the right
// edge with this width.
constexpr int libraryWidth = 260;
const QRgb noticeRed = qRgb(165, 45, 45);

// A file that cannot be opened or parsed gives an empty object, so a caller polling a file the
// program is still writing sees no value yet and tries again.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A Node.js plugin of the road in <AppData>/plugins, with one action.
void installPlugin(const QString &folder, const QString &name, const QString &category)
{
    const QString path = Utilities::getOrvanePluginsPath() + '/' + folder;
    QDir().mkpath(path);
    QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/roadplugin.js", path + "/plugin.js");
    // The names come from the folder: "com.t.alpha.ovPlugin" gives the plugin name "alpha", its
    // third dotted part, and the action UUID "com.t.alpha.action".
    QJsonObject manifest{{"Name", folder.section('.', 2, 2)},
                         {"Version", "1.0"},
                         {"CodePath", "plugin.js"},
                         {"SDKVersion", 2},
                         {"Actions", QJsonArray{QJsonObject{{"UUID", folder.section(".ovPlugin", 0, 0) + ".action"},
                                                            {"Name", name},
                                                            {"States", QJsonArray{QJsonObject{{"Image", ""}}}}}}}};
    // With no category given the key is left out of the manifest altogether, rather than written
    // empty.
    if (!category.isEmpty())
        manifest.insert("Category", category);
    QFile file(path + "/manifest.json");
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(manifest).toJson());
}
}

// The action library of the real program in a real X window: plugins and a theme listed, the search
// typed as a user types it, a plugin uninstalled from the row menu, a double-click refused.
class TestLibraryWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    // Created before the program starts; later tests use its path to read what the program wrote
    // into the profile.
    ProfileData m_main;
    QRect m_column; // the library column on the screen

    QString shotPath(const QString &name) const { return QStringLiteral(LIBRARY_SCREENSHOT_DIR "/") + name; }
    // Stores the column and tells whether there is one, so it can serve as the condition of a wait
    // while the window is still coming up.
    bool windowColumn()
    {
        m_column = WindowDriver::libraryColumn(mainWindow(m_orvane->processId()));
        return !m_column.isEmpty();
    }
    // Looks at every second pixel in both directions, which still hits any patch of 2 by 2 pixels
    // or more inside the column. The alpha byte is masked off, and the remaining colour must match
    // exactly.
    bool columnHas(QRgb colour) const
    {
        const QImage shot = screen();
        for (int y = m_column.top(); y <= m_column.bottom(); y += 2) {
            for (int x = m_column.left(); x <= m_column.right(); x += 2) {
                if ((shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                    return true;
            }
        }
        return false;
    }
    QPoint firstActionRow() const { return firstLibraryRow(m_column); }
    bool search(const QString &text) { return searchLibrary(m_column, text); }
    // In PluginsConfig.plist the section is the plugin's folder name and the key is the action's
    // UUID.
    static QString crudini(const QString &file, const QString &section, const QString &key, bool *found)
    {
        return run("crudini", {"--get", file, section, key}, found);
    }
    // The process the program runs for the plugin folder; 0 when there is none.
    qint64 pluginProcess(const QString &folder) const
    {
        for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool number = false;
            // /proc also holds folders such as "self" and "sys"; only numeric names are processes.
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile stat("/proc/" + entry + "/stat");
            QFile command("/proc/" + entry + "/cmdline");
            // A process may end between the listing and the opening of its files; it is then
            // passed over.
            if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
                continue;
            // The stat line reads "pid (name) state parent ...". The name is cut away at its
            // closing bracket, so "812 (node) S 640 812" becomes "S 640 812", and field 1 is the
            // parent, 640.
            const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
            // Only direct children of the program under test count, so a process left by something
            // else with the same folder in its command line is not taken.
            if (fields.value(1).toLongLong() == m_orvane->processId() && command.readAll().contains(folder.toUtf8()))
                return pid;
        }
        return 0;
    }
    QString marksFile() const { return Utilities::getOrvaneConfigPath() + "/PluginsConfig.plist"; }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "crudini"});
        // Global settings two plugins stored earlier.
        QVERIFY(OVGlobalSettingsManager::writeData("com.t.gamma.ovPlugin", QVariantMap{{"token", "gamma"}}));
        // Delta is not installed yet. Its settings wait here for
        // openedPackageInstallsOnlyAfterYes, which checks that installing keeps them, and for
        // uninstallFromTheRowMenu, which checks that removing gamma leaves them alone.
        QVERIFY(OVGlobalSettingsManager::writeData("com.t.delta.ovPlugin", QVariantMap{{"token", "delta"}}));
        // Alpha and beta both have action names starting with "Hot", so one search can match the
        // two; alpha alone gets a category, which killedPluginReturnsWithItsRows searches for.
        installPlugin("com.t.alpha.ovPlugin", "Hotkey alpha", "Hot Tools");
        installPlugin("com.t.beta.ovPlugin", "Hotline beta", QString());
        installPlugin("com.t.gamma.ovPlugin", "Gamma", QString());
        const QString theme = Utilities::getAppDataLocation() + "/Theme/night.zembralTheme";
        QDir().mkpath(theme);
        QFile themeManifest(theme + "/manifest.json");
        QVERIFY(themeManifest.open(QIODevice::WriteOnly));
        themeManifest.write(R"({"Name": "Night", "ThemeBackgroundIcon": "/bg.png"})");
        themeManifest.close();

        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        // The profile is made by this process's own manager, so it must be on disk before the
        // program starts and reads it.
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        // xdotool can only reach a window on the X server, so the program must use Qt's xcb
        // platform. The environment has to be filled before start().
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        // The device carries the same model and serial number as the profile saved above, which
        // ties the two together.
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber));
        QVERIFY(m_orvane->start());
        // The column may take up to 20 seconds to appear; the program's log is the message when it
        // does not.
        QVERIFY2(QTest::qWaitFor([this] { return windowColumn(); }, 20000), qPrintable(m_orvane->logText()));
        QTest::qWait(2000);
    }

    void cleanupTestCase()
    {
        // There is no process when the setup ended before creating it. Otherwise the exit code is
        // checked too, so a program that fails on its way out fails the run.
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // New plugin actions are marked new in PluginsConfig.plist as they are listed.
    void listedPluginsAreMarkedNew()
    {
        screen().save(shotPath("library.png"));
        bool found = false;
        QCOMPARE(crudini(marksFile(), "com.t.alpha.ovPlugin", "com.t.alpha.action", &found), QString("true"));
        QVERIFY(found);
        QCOMPARE(crudini(marksFile(), "com.t.beta.ovPlugin", "com.t.beta.action", &found), QString("true"));
    }

    // The model offers the Key and Info board tabs; each lists its own actions.
    void tabsSwitchTheListedActions()
    {
        // The tabs are clicked 75 pixels in from either side of the column, at x 75 and 185 from
        // its left edge, 57 pixels below its top.
        const QPoint keyTab(m_column.left() + 20 + 55, m_column.top() + 57);
        const QPoint infoTab(m_column.left() + libraryWidth - 20 - 55, m_column.top() + 57);
        QVERIFY(xdotool({"mousemove", QString::number(infoTab.x()), QString::number(infoTab.y()), "click", "1"}));
        QTest::qWait(700);
        screen().save(shotPath("library-infoboard.png"));
        const QImage info = screen().copy(m_column);
        // Going back to the Key tab gives the second picture for the comparison and also leaves
        // that tab chosen for the tests that follow.
        QVERIFY(xdotool({"mousemove", QString::number(keyTab.x()), QString::number(keyTab.y()), "click", "1"}));
        QTest::qWait(700);
        QVERIFY(screen().copy(m_column) != info);
    }

    void typedSearchKeepsMatchesAndWarnsOnNone()
    {
        QVERIFY(search("Hot"));
        QTest::qWait(500);
        screen().save(shotPath("library-search.png"));
        QVERIFY(!firstActionRow().isNull());
        // Shows that the red is absent while there are matches, so its appearance after "zzz" can
        // only come from the empty result.
        QVERIFY(!columnHas(noticeRed));
        QVERIFY(search("zzz"));
        QVERIFY(QTest::qWaitFor([this] { return columnHas(noticeRed); }, 5000));
        screen().save(shotPath("library-nomatch.png"));
        QVERIFY(search(QString()));
        QVERIFY(QTest::qWaitFor([this] { return !columnHas(noticeRed); }, 5000));
    }

    // Pointing at a new action marks it seen.
    void hoveringAnActionClearsItsNewMark()
    {
        QVERIFY(search("Hotkey alpha"));
        QPoint row;
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstActionRow()).isNull(); }, 5000));
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y())}));
        // The first move brings the pointer onto the row, the second moves it within the row, so
        // the program sees motion there and not just a jump.
        QVERIFY(xdotool({"mousemove", QString::number(row.x() + 5), QString::number(row.y())}));
        bool found = false;
        // The entry was "true" in listedPluginsAreMarkedNew; seeing the action turns it to "false"
        // rather than removing it.
        QVERIFY(QTest::qWaitFor(
            [&] { return crudini(marksFile(), "com.t.alpha.ovPlugin", "com.t.alpha.action", &found) == "false"; }, 8000));
        QVERIFY(search(QString()));
    }

    // Visibility mode: one action unticked, the mode left: the row hides and the choice is stored.
    void untickedActionHidesAndIsStored()
    {
        QVERIFY(search("Hotkey alpha"));
        QVERIFY(QTest::qWaitFor([this] { return !firstActionRow().isNull(); }, 5000));
        const QPoint visibilitySwitch(m_column.left() + libraryWidth - 30, m_column.top() + 25);
        QVERIFY(xdotool({"mousemove", QString::number(visibilitySwitch.x()), QString::number(visibilitySwitch.y()),
                         "click", "1"}));
        QTest::qWait(700);
        const QPoint row = firstActionRow();
        QVERIFY(!row.isNull());
        // The tick box sits 26 pixels from the column's left edge, at the height of the row found
        // above.
        QVERIFY(xdotool({"mousemove", QString::number(m_column.left() + 26), QString::number(row.y()), "click", "1"}));
        QTest::qWait(500);
        screen().save(shotPath("library-visibility.png"));
        // The second row's icon and name, drawn 25 px further right while the tick boxes show.
        constexpr int rowHeight = 40;
        const QImage shown = screen();
        // A row reaches from 19 pixels above the found point to 20 below it. With the point at y
        // 200 the first row covers 181 to 220, and this picture of the second covers 221 to 260.
        const QImage second = shown.copy(m_column.left() + 25 + 33, row.y() - 19 + rowHeight, 150, rowHeight);
        // The two rows must look different, or the comparison after leaving the mode would also
        // succeed with the first row still in place.
        QVERIFY(shown.copy(m_column.left() + 25 + 33, row.y() - 19, 150, rowHeight) != second);
        QVERIFY(xdotool({"mousemove", QString::number(visibilitySwitch.x()), QString::number(visibilitySwitch.y()),
                         "click", "1"}));
        QTest::qWait(700);
        const QPoint first = firstActionRow();
        QCOMPARE(first.y(), row.y());
        // The first place now shows what the second row showed, 25 pixels further left without the
        // tick boxes: the unticked row is gone and the next has moved up.
        QVERIFY(screen().copy(m_column.left() + 33, first.y() - 19, 150, rowHeight) == second);
        const QString config = Utilities::getOrvaneConfigPath() + "/OrvaneConfig.plist";
        // The lines format puts each entry on a line of its own together with its section, so one
        // pass over the lines finds the stored state without knowing its section. An unticked
        // action is stored as 1.
        const QStringList stored = run("crudini", {"--get", "--format=lines", config}).split('\n');
        const bool unticked = std::any_of(stored.begin(), stored.end(), [](const QString &line) {
            return line.contains("ActionState") && line.trimmed().endsWith("= 1");
        });
        QVERIFY2(unticked, qPrintable(stored.join('\n')));
        QVERIFY(search(QString()));
    }

    // A plugin's process killed: it is started and registers again, and the library keeps the rows
    // of both plugins and the category's name.
    void killedPluginReturnsWithItsRows()
    {
        qint64 first = 0;
        QVERIFY2(QTest::qWaitFor([&] { return (first = pluginProcess("com.t.beta.ovPlugin")) > 0; }, 15000),
                 "the beta plugin runs no process");
        QVERIFY(::kill(pid_t(first), SIGKILL) == 0);
        qint64 second = 0;
        // While the plugin is down the lookup gives 0, and the old process id does not count
        // either, so the wait ends only with a newly started process.
        QVERIFY(QTest::qWaitFor([&] { return (second = pluginProcess("com.t.beta.ovPlugin")) > 0 && second != first; },
                                30000));
        // A running process has not necessarily registered yet; this second gives it time before
        // the rows are searched.
        QTest::qWait(1000);
        // "Hotline" is in the action name of beta, the plugin that was killed; "Hot Tools" below
        // is the category alpha was installed with.
        QVERIFY(search("Hotline"));
        QVERIFY(QTest::qWaitFor([this] { return !firstActionRow().isNull(); }, 5000));
        screen().save(shotPath("library-restarted.png"));
        QVERIFY(search("Hot Tools"));
        QVERIFY(QTest::qWaitFor([this] { return !firstActionRow().isNull(); }, 5000));
        QVERIFY(search(QString()));
    }

    // "Next page" on a profile of one page: the refusal, and no key gets the action.
    void doubleClickRefusesNextPageOnOnePage()
    {
        QVERIFY(search("Next page"));
        QPoint row;
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstActionRow()).isNull(); }, 5000));
        // Two clicks 80 milliseconds apart on the same spot make the double click.
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));
        QString tips;
        // xdotool takes the name as a regular expression; the anchors keep out windows that merely
        // have "Tips" somewhere in their title.
        const QStringList visibleTips = {"search", "--onlyvisible", "--name", "^Tips$"};
        QVERIFY(QTest::qWaitFor([&] { return !(tips = run("xdotool", visibleTips)).isEmpty(); }, 5000));
        screen().save(shotPath("library-tips.png"));
        // The box does not take the keyboard: its OK button sits at the bottom right.
        const QRect box = geometry(tips.section('\n', 0, 0));
        QVERIFY(xdotool({"mousemove", QString::number(box.right() - 50), QString::number(box.bottom() - 22), "click",
                         "1"}));
        QVERIFY(QTest::qWaitFor([&] { return run("xdotool", visibleTips).isEmpty(); }, 5000));
        const ProfileData page = OVProfileManager::instance()->getCurrentPageProfileData(m_main);
        QFile manifest(page.profilePath + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        // The refusal alone is not enough: the action's UUID must not have reached the current
        // page's manifest.
        QVERIFY(!manifest.readAll().contains("com.verrow.orvane.page.next"));
        QVERIFY(search(QString()));
    }

    // Double clicks fill the page key by key, then its small screens; the next one lands on a new page
    // after the current one.
    void doubleClicksFillThePageThenANewOne()
    {
        QVERIFY(search("Website"));
        QPoint row;
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstActionRow()).isNull(); }, 5000));
        // Reads the profile's manifest afresh on each call, since the program changes it while the
        // loop runs.
        const auto pageIds = [this] {
            return readJson(m_main.profilePath + "/manifest.json").value("Pages").toObject().value("Pages").toArray();
        };
        QCOMPARE(pageIds().size(), 1);
        int clicks = 0;
        // The number of clicks is not fixed, as some may be lost; the limit of 40 ends the loop
        // when no new page ever comes.
        while (pageIds().size() < 2 && clicks < 40) {
            QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat", "2",
                             "--delay", "80", "1"}));
            ++clicks;
            // Gives the program time to place the action and write the manifest, and keeps one
            // double click apart from the next.
            QTest::qWait(300);
        }
        QVERIFY2(QTest::qWaitFor([&] { return pageIds().size() == 2; }, 5000), qPrintable(m_orvane->logText()));
        screen().save(shotPath("library-newpage.png"));
        const QString newPage = pageIds().at(1).toString();
        // The first page goes by the profile's own name and must stay in front; the new one
        // follows it.
        QCOMPARE(pageIds().at(0).toString(), m_main.profileName);
        const QJsonObject onMain = readJson(m_main.profilePath + "/manifest.json").value("Actions").toObject();
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The new page has its own manifest in the profile's "profiles" folder. It must
                // hold just the one action that found no room on the first page.
                return readJson(m_main.profilePath + "/profiles/" + newPage + "/manifest.json")
                           .value("Actions")
                           .toObject()
                           .size()
                    == 1;
            },
            5000));
        // Every key and small screen of the road model's first page is taken, 15 and 3; a double click
        // lost to a busy machine only means one more click.
        QCOMPARE(onMain.size(), 18);
        // Eighteen actions on the first page and one on the new page need at least 19 double
        // clicks: 18 <= 19 - 1. Each lost click only widens the gap.
        QVERIFY(onMain.size() <= clicks - 1);
        QVERIFY(search(QString()));
    }

    // A package handed to a second start asks first: declined it installs nothing, confirmed it is
    // unpacked, started and listed, and the user is told; packed as ".ovPlugin.zip" it is the same.
    void openedPackageInstallsOnlyAfterYes_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("packageName");
        // The order of the rows matters. The declined one expects no installed folder, so it comes
        // before the first install; the later ones upgrade what the row before them installed.
        QTest::newRow("declined") << false << "1.0" << "delta.ovPlugin";
        QTest::newRow("confirmed") << true << "1.0" << "delta.ovPlugin";
        QTest::newRow("a newer package") << true << "2.0" << "delta.ovPlugin";
        QTest::newRow("a newer one packed as .ovPlugin.zip") << true << "3.0" << "delta.ovPlugin.zip";
    }
    void openedPackageInstallsOnlyAfterYes()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, version);
        QFETCH(QString, packageName);
        // The folder is deleted with this object at the end of the function, so the package stays
        // in place while the program unpacks it.
        QTemporaryDir source;
        const QString folder = source.path() + "/com.t.delta.ovPlugin";
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/roadplugin.js", folder + "/plugin.js"));
        QFile manifest(folder + "/manifest.json");
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(QString(R"({"Name": "Delta", "Author": "Tests", "Version": "%1", "CodePath": "plugin.js",
                           "SDKVersion": 2, "Actions": [{"UUID": "com.t.delta.action", "Name": "Delta key",
                           "States": [{"Image": ""}]}]})").arg(version).toUtf8());
        manifest.close();
        const QString package = source.path() + "/" + packageName;
        bool zipped = false;
        QProcess zip;
        // Zipping from inside the source folder puts "com.t.delta.ovPlugin" at the root of the
        // archive, without the temporary path.
        zip.setWorkingDirectory(source.path());
        zip.start("zip", {"-q", "-r", package, "com.t.delta.ovPlugin"});
        zipped = zip.waitForFinished(10000) && zip.exitCode() == 0;
        QVERIFY(zipped);
        // The top of the library column as it is before the notice comes over it.
        const QRect top(m_column.topLeft(), QSize(m_column.width(), 60));
        // Must be taken before the second start, as it is the picture that covered() measures the
        // notice against.
        const QImage untold = screen().copy(top);
        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(second.start({package}));
        // The second start only hands over the package and must end by itself with code 0; the
        // question then comes up while the first process keeps running.
        QCOMPARE(second.waitForExit(), 0);
        QString box;
        QVERIFY2(QTest::qWaitFor(
                     [&] { return !(box = run("xdotool", {"search", "--onlyvisible", "--name", "Install Plugin"})).isEmpty(); },
                     15000),
                 qPrintable(m_orvane->logText()));
        screen().save(shotPath(confirm ? "library-import.png" : "library-import-declined.png"));
        QVERIFY(xdotool({"mousemove", "--window", box.section('\n', 0, 0), "10", "10"}));
        QVERIFY(xdotool({"key", confirm ? "Return" : "Escape"}));
        const QString installed = Utilities::getOrvanePluginsPath() + "/com.t.delta.ovPlugin";
        if (!confirm) {
            // That nothing happens cannot be waited for, so an install that wrongly went ahead
            // gets two seconds to show itself.
            QTest::qWait(2000);
            QVERIFY(!QFileInfo::exists(installed));
            return;
        }
        // The version is compared, not just the folder's existence, because in the upgrade rows
        // the folder is already there from the row before.
        QVERIFY(QTest::qWaitFor([&] {
            return Utilities::getManifestJsonData(installed).value("Version").toString() == version;
        }, 10000));
        // Told where the user looks: the notice stays in the notification panel's file.
        const auto told = [&] {
            for (const QJsonValue &notice : readJson(TestEnvironment::instance().appData() + "/data/application_cache.json")
                                                .value("notifications")
                                                .toArray())
                if (notice.toObject().value("title") == "Plugin installed"
                    && notice.toObject().value("content") == packageName + " is installed.")
                    return true;
            return false;
        };
        QVERIFY2(QTest::qWaitFor(told, 10000), qPrintable(m_orvane->logText().right(2000)));
        // The notice slides away by itself and leaves the search box to the next search.
        const auto covered = [&] {
            const QImage now = screen().copy(top);
            qsizetype changed = 0;
            // A pixel counts as changed when its grey value differs by more than 24, so faint
            // differences in shade are ignored.
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    changed += qAbs(qGray(now.pixel(x, y)) - qGray(untold.pixel(x, y))) > 24;
            // More than one pixel in fifty must have changed. A strip of 260 by 60 has 15600
            // pixels, so it counts as covered from 313 changed pixels on.
            return changed * 50 > qsizetype(now.width()) * now.height();
        };
        // The notice must be seen before its going is awaited; the second wait alone could succeed
        // before the notice had come.
        QVERIFY(QTest::qWaitFor(covered, 10000));
        QVERIFY(QTest::qWaitFor([&] { return !covered(); }, 20000));
        // A plugin installed or upgraded keeps the global settings stored under its name.
        QCOMPARE(OVGlobalSettingsManager::readData("com.t.delta.ovPlugin").toMap().value("token").toString(),
                 QString("delta"));
        QVERIFY(QTest::qWaitFor([&] { return pluginProcess("com.t.delta.ovPlugin") > 0; }, 10000));
        QVERIFY(search("Delta key"));
        QVERIFY(QTest::qWaitFor([this] { return !firstActionRow().isNull(); }, 5000));
        QVERIFY(search(QString()));
    }

    void uninstallFromTheRowMenu()
    {
        QVERIFY(search("Gamma"));
        QPoint row;
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstActionRow()).isNull(); }, 5000));
        // Button 3 is the right button, which opens the row's menu.
        QVERIFY(xdotool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "3"}));
        QTest::qWait(700);
        screen().save(shotPath("library-menu.png"));
        // Down moves to an entry of the menu and Return chooses it; the pause of 100 milliseconds
        // lets the menu follow the keys.
        QVERIFY(xdotool({"key", "--delay", "100", "Down", "Return"}));
        QString box;
        QVERIFY(QTest::qWaitFor(
            [&] { return !(box = run("xdotool", {"search", "--onlyvisible", "--name", "Uninstall Plugin"})).isEmpty(); },
            5000));
        screen().save(shotPath("library-uninstall.png"));
        // Without a window manager the keyboard follows the pointer.
        QVERIFY(xdotool({"mousemove", "--window", box.section('\n', 0, 0), "10", "10"}));
        QVERIFY(xdotool({"key", "Return"}));
        const QString folder = Utilities::getOrvanePluginsPath() + "/com.t.gamma.ovPlugin";
        QVERIFY2(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 5000), qPrintable(m_orvane->logText()));
        // Its global settings go with it; another plugin's stay.
        QVERIFY(QTest::qWaitFor([] { return !OVGlobalSettingsManager::readData("com.t.gamma.ovPlugin").isValid(); }, 5000));
        QVERIFY(OVGlobalSettingsManager::readData("com.t.delta.ovPlugin").isValid());
        // Starts as true, so the check below holds only if the lookup itself reports the entry as
        // missing.
        bool found = true;
        crudini(marksFile(), "com.t.gamma.ovPlugin", "com.t.gamma.action", &found);
        QVERIFY(!found);
        // Beta's folder must outlast the removal of gamma, which shows that only the chosen plugin
        // was taken.
        QVERIFY(QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.t.beta.ovPlugin"));
    }
};

ORVANE_TEST_MAIN(TestLibraryWindow)
#include "tst_librarywindow.moc"
