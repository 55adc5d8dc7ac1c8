// Packs and unpacks a profile of 10 pages (or as many as asked) with 32 key images a page on the
// archive tool, as an export and an import do, and prints the times (target at 10 pages: each under
// 250 ms).
//   bench_profilearchive [pages]
#include "zipmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

namespace {
int pages = 10;
constexpr int keysPerPage = 32;
constexpr int runs = 7;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// A profile folder: a main manifest, pages under profiles/, and one 144x144 PNG per key.
void makeProfile(const QString &folder)
{
    QByteArray manifest = "{\"Name\":\"Bench\",\"Actions\":{";
    for (int page = 0; page < pages; ++page) {
        const QString pageFolder = folder + QStringLiteral("/profiles/PAGE%1-0000-0000-0000-000000000000.ovProfile").arg(page);
        QByteArray pageManifest = "{\"Actions\":{";
        for (int key = 0; key < keysPerPage; ++key) {
            QImage image(144, 144, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((page * keysPerPage + key) % 360, 200, 200));
            QPainter painter(&image);
            painter.drawEllipse(20 + key, 20, 80, 80 + page);
            painter.end();
            const QString name = QStringLiteral("Images/key%1_%2.png").arg(page).arg(key);
            QDir().mkpath(folder + "/Images");
            image.save(folder + "/" + name);
            pageManifest += QStringLiteral("%1\"%2,%3\":{\"States\":[{\"Image\":\"%4\"}]}")
                                .arg(key ? "," : "").arg(key % 8).arg(key / 8).arg(name).toUtf8();
        }
        writeFile(pageFolder + "/manifest.json", pageManifest + "}}");
    }
    writeFile(folder + "/manifest.json", manifest + "}}");
}

// Runs one operation to its final report; the milliseconds it took.
qint64 timed(const std::function<void(ZipManager &)> &start, ZipManager::ZipLibraryType type)
{
    QElapsedTimer timer;
    QEventLoop loop;
    ZipManager tool(type);
    bool ok = false;
    QObject::connect(&tool, &ZipManager::packageFinish, &loop, [&] { ok = true; loop.quit(); });
    QObject::connect(&tool, &ZipManager::unPackageFinish, &loop, [&] { ok = true; loop.quit(); });
    QObject::connect(&tool, &ZipManager::packageError, &loop, [&] { loop.quit(); });
    QObject::connect(&tool, &ZipManager::unPackageError, &loop, [&] { loop.quit(); });
    timer.start();
    start(tool);
    loop.exec();
    const qint64 elapsed = timer.elapsed();
    return ok ? elapsed : -1;
}

void report(const char *what, std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-8s median %4lld ms, max %4lld ms over %d runs\n", what, static_cast<long long>(times[times.size() / 2]),
                static_cast<long long>(times.back()), int(times.size()));
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc > 1)
        pages = qMax(1, QByteArray(argv[1]).toInt());
    QTemporaryDir root;
    const QString profile = root.path() + "/BENCH000-0000-0000-0000-000000000000.ovProfile";
    makeProfile(profile);
    std::printf("profile: %d pages, %d key images\n", pages, pages * keysPerPage);

    std::vector<qint64> packing;
    std::vector<qint64> unpacking;
    const QString archive = root.path() + "/bench.orvaneProfile";
    for (int run = 0; run < runs; ++run) {
        packing.push_back(timed([&](ZipManager &tool) { tool.package(archive, profile, true, QString(), 137); },
                                ZipManager::Package));
        const QString target = root.path() + QStringLiteral("/unpacked%1").arg(run);
        unpacking.push_back(timed([&](ZipManager &tool) { tool.unPackage(archive, target, "utf-8", QString(), true); },
                                  ZipManager::UnPackage));
    }
    std::printf("archive: %lld bytes\n", static_cast<long long>(QFileInfo(archive).size()));
    report("pack", packing);
    report("unpack", unpacking);
    return 0;
}
