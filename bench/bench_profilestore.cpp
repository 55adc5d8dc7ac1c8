// Creates a main profile of 10 pages (or as many as asked), each page joining the page list as it is
// made, gives each 32 keys, loads it, makes the first new action identifier after each load and
// inserts one action into a page (the manifest save included); prints the median and worst time of
// each, how page creation grows (wall time, which the disk sways, and the thread's CPU time) and the
// time to fill the pages with their keys. Given a number of starts, it then starts the built program (or
// each program named, in alternating rounds) that many times on this data folder and prints the time
// from start to its window shown.
//   bench_profilestore [pages] [rounds] [starts [program ...]]
// The data folder is made under TMPDIR; the manifest write alone is timed too, since the file
// system's sync time dominates on a busy disk. Programs run on the platform QT_QPA_PLATFORM names
// (offscreen when unset).

#include "benchfigures.h"
#include "benchprograms.h"
#include "ovprofilemanager.h"
#include "programstart.h"
#include "windowshown.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {
// The calling thread's CPU time in ms.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

const QString model = QStringLiteral("Orvane[TavrikV2]");
constexpr int windowTimeoutMs = 30000;

ActionData key(int column, int row)
{
    ActionData action;
    action.coordinates = QStringLiteral("%1,%2").arg(column).arg(row);
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.UUID = QStringLiteral("com.verrow.orvane.hotkey");
    action.Name = QStringLiteral("Hotkey");
    action.Settings = QJsonObject{{"hotkey", "Ctrl+Shift+F5"}, {"mode", 1}};
    action.States = QJsonArray{QJsonObject{{"Image", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0.png"},
                                           {"Title", "Key"},
                                           {"ShowTitle", true},
                                           {"TitleColor", "#ffffff"},
                                           {"TitleAlignment", "bottom"},
                                           {"FontFamily", "Sans"},
                                           {"FontSize", "12"}}};
    action.Controller = QStringLiteral("Keypad");
    return action;
}

}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    ::setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
    ::setenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config").constData(), 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int pageCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const int starts = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    const QStringList programs = programsFromArguments(argc, argv, 4, QStringLiteral(ORVANE_BINARY));
    QDir().mkpath(Utilities::getOrvaneProfilePath());

    QElapsedTimer setUp;
    setUp.start();
    OVProfileManager *store = OVProfileManager::instance();
    Utilities::saveCurrentDevice(model);
    Utilities::saveCurrentSerialNumber("SN1");
    const ProfileData main = store->createProfile(model, "SN1");
    Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, "SN1", QString());
    QJsonArray pageNames{main.profileName};
    QList<ProfileData> pages{main};
    // Pages are added as the page bar adds them: each one joins the profile's page list at once.
    QList<double> creations;
    QList<double> creationCpu;
    for (int page = 1; page < pageCount; ++page) {
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        const ProfileData created = store->createPageProfile(model, main.profileName, QJsonObject());
        pages.append(created);
        pageNames.append(created.profileName);
        OVProfileManager::saveProfilePages(QJsonObject{{"Current", main.profileName}, {"Pages", pageNames}},
                                           main.profileName, main.profilePath);
        creations.append(timer.nsecsElapsed() / 1e6);
        creationCpu.append(threadCpuMs() - cpuBefore);
    }
    const double creationSeconds = setUp.elapsed() / 1e3;
    QElapsedTimer filling;
    filling.start();
    const double fillCpuBefore = threadCpuMs();
    for (const ProfileData &page : pages) {
        QJsonObject actions;
        for (int i = 0; i < 32; ++i) {
            const ActionData action = key(i % 8, i / 8);
            actions.insert(action.coordinates, Utilities::getActionDataObject(action));
        }
        store->onInsertActions(page.profileName, page.profilePath, actions);
    }
    const double fillSeconds = filling.elapsed() / 1e3;
    const double fillCpuSeconds = (threadCpuMs() - fillCpuBefore) / 1e3;
    OVProfileManager::saveProfilePages(QJsonObject{{"Current", main.profileName}, {"Pages", pageNames}},
                                       main.profileName, main.profilePath);
    const double setUpSeconds = setUp.elapsed() / 1e3;

    QList<double> loads;
    QList<double> firstIds;
    for (int round = 0; round < rounds; ++round) {
        OVProfileManager::release();
        QElapsedTimer timer;
        timer.start();
        const ProfileData loaded = OVProfileManager::instance()->loadProfile(main.profileName);
        loads.append(timer.nsecsElapsed() / 1e6);
        if (loaded.isEmpty())
            return 1;
        // A new identifier is checked against every loaded page's actions.
        timer.restart();
        OVProfileManager::instance()->getTheUniqueActionID();
        firstIds.append(timer.nsecsElapsed() / 1e6);
    }

    QList<double> inserts;
    const ProfileData &page = pages.at(pageCount / 2);
    for (int round = 0; round < rounds; ++round) {
        const ActionData action = key(round % 8, round % 4);
        QElapsedTimer timer;
        timer.start();
        OVProfileManager::instance()->onInsertAction(page.profileName, page.profilePath, action);
        inserts.append(timer.nsecsElapsed() / 1e6);
    }

    QList<double> writes;
    const QJsonDocument pageManifest =
        OVProfileManager::instance()->getProfileData(page.profileName, page.profilePath).manifest;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        OVProfileManager::instance()->saveProfile(page.manifestPath, pageManifest);
        writes.append(timer.nsecsElapsed() / 1e6);
    }

    const Figures load = figures(loads);
    const Figures firstId = figures(firstIds);
    const Figures write = figures(writes);
    const Figures insert = figures(inserts);
    QTextStream out(stdout);
    out << "set-up of " << pageCount << " pages: " << setUpSeconds << " s, of which creating them "
        << creationSeconds << " s and filling them with 32 keys each " << fillSeconds << " s (" << fillCpuSeconds
        << " s CPU; target at 5000 pages: within 1.2x of 5x the time at 1000)\n";
    if (creations.size() >= 10) {
        // The same cost for the last tenth as for the first is a creation linear in the pages.
        const qsizetype tenth = creations.size() / 10;
        const Figures first = figures(creations.mid(0, tenth));
        const Figures last = figures(creations.mid(creations.size() - tenth));
        const Figures firstCpu = figures(creationCpu.mid(0, tenth));
        const Figures lastCpu = figures(creationCpu.mid(creationCpu.size() - tenth));
        out << "create a page (page list saved): median of the first tenth " << first.median
            << " ms, of the last tenth " << last.median << " ms; CPU " << firstCpu.median << " ms and "
            << lastCpu.median << " ms (target: within 20 %)\n";
    }
    out << "load " << pageCount << " pages x 32 keys: median " << load.median << " ms, worst " << load.worst
        << " ms (targets < 40 ms at 100 pages, < 100 ms at 1000), " << rounds << " rounds\n";
    out << "first new action identifier after the load: median " << firstId.median << " ms, worst "
        << firstId.worst << " ms\n";
    out << "insert one action (save included): median " << insert.median << " ms, worst " << insert.worst
        << " ms (target < 2 ms), " << rounds << " rounds\n";
    out << "  of which the manifest write alone: median " << write.median << " ms, worst " << write.worst
        << " ms (data folder " << home.path() << ")\n";
    if (starts == 0)
        return 0;

    // The program's first start on the folder does its first-run work; it is not counted.
    OVProfileManager::release();
    if (windowShownAfter(programs.first(), home.path(), windowTimeoutMs) < 0) {
        out << "the program's window did not come up\n";
        return 1;
    }
    QList<QList<double>> shown(programs.size());
    for (int round = 0; round < starts; ++round) {
        for (qsizetype i = 0; i < programs.size(); ++i) {
            const double ms = double(windowShownAfter(programs.at(i), home.path(), windowTimeoutMs));
            if (ms < 0) {
                out << programs.at(i) << ": the window did not come up\n";
                return 1;
            }
            shown[i].append(ms);
        }
    }
    for (qsizetype i = 0; i < programs.size(); ++i) {
        const Figures window = figures(shown.at(i));
        out << "start on " << pageCount << " pages to the window shown: median " << window.median << " ms, worst "
            << window.worst << " ms (target < 1000 ms), " << starts << " starts of " << programs.at(i) << "\n";
    }
    return 0;
}
