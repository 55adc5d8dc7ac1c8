// Start-up with many scenes: the built program is started once in a fresh HOME, then that many scenes
// (5000 unless asked; each one page with no keys, for the current device, as a bundle's scenes land)
// are written into its profile folder, and the program (or each program named, in alternating
// rounds) is started that many times (3 unless asked) and stopped once its window is shown. Prints
// the time from start to the window for each start and the median per program, beside the time
// with no scene added. Runs offscreen unless QT_QPA_PLATFORM names another platform.
//   bench_manyscenes [scenes] [starts] [program ...]
#include "benchfigures.h"
#include "benchprograms.h"
#include "windowshown.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int windowTimeoutMs = 1800000;

QString appData(const QString &home)
{
    return home + "/.local/share/Verrow/Orvane";
}

// Scenes as a bundle's land in the profile folder: a folder of a new name, one page, no keys.
bool writeScenes(const QString &home, int count)
{
    const QSettings config(appData(home) + "/config/OrvaneConfig.plist", QSettings::IniFormat);
    const QString model = config.value("OrvaneCurrentDevice/Device").toString();
    if (model.isEmpty())
        return false;
    for (int n = 0; n < count; ++n) {
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".ovProfile";
        const QString folder = appData(home) + "/profiles/" + name;
        if (!QDir().mkpath(folder + "/profiles") || !QDir().mkpath(folder + "/Images"))
            return false;
        QFile manifest(folder + "/manifest.json");
        if (!manifest.open(QIODevice::WriteOnly))
            return false;
        manifest.write(QJsonDocument(QJsonObject{{"Actions", QJsonObject()},
                                                 {"DeviceSerialNumber", QString()},
                                                 {"DeviceUUID", model},
                                                 {"Name", QStringLiteral("Bundled scene %1").arg(n)},
                                                 {"Pages", QJsonObject{{"Current", name}, {"Pages", QJsonArray{name}}}},
                                                 {"Version", "1.0"}})
                           .toJson());
    }
    return true;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int scenes = argc > 1 ? std::max(0, std::atoi(argv[1])) : 5000;
    const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QStringList programs = programsFromArguments(argc, argv, 3, QStringLiteral(ORVANE_BINARY));
    QTemporaryDir home;
    const qint64 empty = windowShownAfter(programs.first(), home.path(), windowTimeoutMs);
    if (empty < 0 || !writeScenes(home.path(), scenes)) {
        std::fprintf(stderr, "the first start did not come up, or the scenes could not be written\n");
        return 1;
    }
    std::printf("%s: window %lld ms after the start with no scene added\n", qPrintable(programs.first()),
                static_cast<long long>(empty));
    std::fflush(stdout);
    QList<QList<qint64>> times(programs.size());
    for (int round = 0; round < starts; ++round) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const qint64 shown = windowShownAfter(programs.at(p), home.path(), windowTimeoutMs);
            if (shown < 0) {
                std::fprintf(stderr, "%s: the window did not come up within %d s\n", qPrintable(programs.at(p)),
                             windowTimeoutMs / 1000);
                return 1;
            }
            times[p].append(shown);
            std::printf("%s, start %d with %d scenes: window %lld ms\n", qPrintable(programs.at(p)), round + 1, scenes,
                        static_cast<long long>(shown));
            std::fflush(stdout);
        }
    }
    for (qsizetype p = 0; p < programs.size(); ++p)
        std::printf("\n%s with %d scenes, %d starts: start to window median %lld ms\n", qPrintable(programs.at(p)),
                    scenes, starts, static_cast<long long>(median(times.at(p))));
    return 0;
}
