// Plugin start-up: the time from process start to the first plugin registered, with one Node.js
// plugin installed in <AppData>/plugins and found by discovery. Repeats in fresh processes.
//   bench_pluginstartup [runs]
#include "ovpluginmanager.h"
#include "ovpluginserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {
constexpr int defaultRuns = 10;

// Milliseconds since this process started, from the kernel's start time of the process.
double sinceProcessStartMs()
{
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

int measureOnce(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    OVPluginServer *server = OVPluginServer::instance();
    double registeredMs = -1;
    QObject::connect(server, &OVPluginServer::sigRegisterPlugin, &application, [&] {
        if (registeredMs < 0)
            registeredMs = sinceProcessStartMs();
    });
    OVPluginManager::instance()->getThirdPartyPluginsData();
    QDeadlineTimer deadline(10000);
    while (registeredMs < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::printf("%.1f\n", registeredMs);
    OVPluginManager::release();
    OVPluginServer::release();
    return registeredMs < 0 ? 1 : 0;
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("BENCH_PLUGINSTARTUP_CHILD"))
        return measureOnce(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns;

    QTemporaryDir home;
    const QString plugin = home.path() + "/.local/share/Verrow/Orvane/plugins/com.bench.startup.ovPlugin";
    QDir().mkpath(plugin);
    QFile::copy(PLUGIN_PEER_SCRIPT, plugin + "/plugin.js");
    QFile manifest(plugin + "/manifest.json");
    manifest.open(QIODevice::WriteOnly);
    manifest.write(QJsonDocument(QJsonObject{{"CodePath", "plugin.js"}, {"Version", "1.0"}}).toJson());
    manifest.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BENCH_PLUGINSTARTUP_CHILD", "1");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("ORVANE_PLUGIN_PORT", "0");
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    if (!environment.contains("DISPLAY"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");

    std::vector<double> figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {});
        child.waitForFinished(20000);
        bool ok = false;
        const double ms = child.readAllStandardOutput().trimmed().split('\n').last().toDouble(&ok);
        if (ok && ms >= 0)
            figures.push_back(ms);
    }
    if (figures.empty()) {
        std::fprintf(stderr, "no plugin registered\n");
        return 1;
    }
    std::sort(figures.begin(), figures.end());
    std::printf("process start to first plugin registered (one Node.js plugin), %zu runs: "
                "median %.0f ms, best %.0f ms, worst %.0f ms (target < 1500 ms)\n",
                figures.size(), figures[figures.size() / 2], figures.front(), figures.back());
    return 0;
}
