// Builds the action library with 50 user plugins of 4 actions each, then runs one filter pass per
// typed letter of a search; prints the median and worst time of each (targets: the tree under
// 100 ms, a filter pass under 16 ms).
//   bench_actionlibrary [rounds]
// HOME and the data folders are made under TMPDIR.

#include "benchfigures.h"
#include "offscreenplatform.h"
#include "languageutilities.h"
#include "ovactiontreewidget.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovsearchwidget.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {
// Fills a temporary home with generated plugins, then times the action tree against them. Each
// plugin's manifest goes both to disk and to the plugin manager before any tree is built, so every
// round works on the same library. A round makes a new search box and tree, takes one build time,
// then feeds the tree growing prefixes of a fixed search text and takes one filter time per
// prefix. The two lists of milliseconds are summarised separately at the end.
constexpr int pluginCount = 50;
constexpr int actionsPerPlugin = 4;

QJsonObject pluginManifest(int index)
{
    QJsonArray actions;
    for (int a = 0; a < actionsPerPlugin; ++a)
        actions.append(QJsonObject{{"UUID", QString("com.bench.p%1.a%2").arg(index).arg(a)},
                                   {"Name", QString("Hotkey %1 of plugin %2").arg(a).arg(index)},
                                   {"Icon", "icon"},
                                   {"States", QJsonArray{QJsonObject{}}}});
    QJsonObject manifest{{"Name", QString("Plugin %1").arg(index)}, {"Version", "1.0.0"}, {"Actions", actions}};
    // Odd plugins name a category and even ones leave the key out, so both forms of manifest are
    // in the library: plugin 1 gets "Category 1", plugin 2 gets none.
    if (index % 2)
        manifest.insert("Category", QString("Category %1").arg(index));
    return manifest;
}

// Writes each manifest under the user plugin folder and registers the same content under the same
// folder name. The paths come from Utilities, so the home variables must be set before this runs.
void fileUserPlugins()
{
    const QString plugins = Utilities::getOrvanePluginsPath();
    for (int i = 0; i < pluginCount; ++i) {
        const QString folder = QString("com.bench.p%1.ovPlugin").arg(i);
        QDir().mkpath(plugins + '/' + folder);
        QFile file(plugins + '/' + folder + "/manifest.json");
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(pluginManifest(i)).toJson());
        OVPluginManager::instance()->addUserPlugin(folder, pluginManifest(i));
    }
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    // The environment is redirected before the application object and the plugin manager exist, so
    // that paths derived from it land in the temporary folder, which is removed when home goes out
    // of scope.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    // Text that is not a number reads as 0 and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    OVCoreConfiguration::setBuildEdition("HEMBRAST");
    Utilities::saveCurrentDevice("TavrikV3");
    OVPluginManager *plugins = OVPluginManager::instance(LanguageUtilities::instance());
    plugins->getPrivatePluginsData();
    plugins->getThirdPartyPluginsData();
    plugins->getThemePluginsData();
    fileUserPlugins();

    QList<double> builds;
    QList<double> filters;
    // Eight characters give eight filter passes a round, so 20 rounds yield 160 samples. The full
    // text begins one action name in each plugin, the action numbered 3.
    const QString typed = "Hotkey 3";
    for (int round = 0; round < rounds; ++round) {
        // Made before the timer starts, so its cost stays out of the build time. It is also
        // declared before the tree that holds its address, and so outlives it.
        OVSearchWidget search(nullptr, true);
        QElapsedTimer timer;
        timer.start();
        OVActionTreeWidget tree(nullptr, &search);
        tree.setCurrentController("Keypad");
        builds.append(timer.nsecsElapsed() / 1e6);
        for (int letters = 1; letters <= typed.size(); ++letters) {
            timer.restart();
            tree.onSearchContentChanged(typed.left(letters));
            filters.append(timer.nsecsElapsed() / 1e6);
        }
    }
    QTextStream out(stdout);
    // Taken out of the list so that the first build is reported on its own: 20 rounds leave 19
    // builds for the median and worst.
    const double first = builds.takeFirst();
    const Figures build = figures(builds);
    const Figures filter = figures(filters);
    out << "action library with " << pluginCount << " plugins: first " << first << " ms, then median " << build.median
        << " ms, worst " << build.worst << " ms (target < 100 ms)\n";
    out << "filter pass per typed letter: median " << filter.median << " ms, worst " << filter.worst
        << " ms (target < 16 ms)\n";
    return 0;
}
