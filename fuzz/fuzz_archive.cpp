// An archive read through for the entries a question needs, writing nothing, then unpacked by the
// archive tool into a temporary folder; every entry must land inside it.
#include "archiveunpacker.h"
#include "fuzzenvironment.h"
#include "zipmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Each input is written as a zip into a fresh temporary folder and handled twice: first read into
// memory, then unpacked to disk. The folder tree is checked after each pass, and a stray entry or
// an oversized read aborts the process, which the fuzzer records as a crash. Archives that merely
// fail to unpack are accepted.
[[noreturn]] void escaped(const QString &what)
{
    std::fprintf(stderr, "archive entry outside its target: %s\n", qPrintable(what));
    std::abort();
}

// Only the archive and the target folder in the root; nothing in the target that leads out of it.
void checkContained(const QString &root, const QString &target)
{
    const QStringList names = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name != QLatin1String("in.zip") && name != QLatin1String("box"))
            escaped(root + "/" + name);
    }
    // System also lists dangling links, which would otherwise go unseen.
    for (const QString &name : QDir(root + "/box").entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("target"))
            escaped(root + "/box/" + name);
    }
    // After the read pass the target does not exist, so this is just "/", but the iterator then
    // finds nothing to compare.
    const QString inside = QFileInfo(target).canonicalFilePath() + "/";
    QDirIterator entries(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (!entry.isSymLink())
            continue;
        const QString pointsTo = entry.symLinkTarget();
        // The added slash lets a link to the target itself pass, while box/target2 does not match
        // box/target/.
        if (!(pointsTo + "/").startsWith(inside))
            escaped(entry.filePath() + " -> " + pointsTo);
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryDir root;
    const QString archive = root.path() + "/in.zip";
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    // Two levels deep, so that an entry ../x shows up in box and ../../x in the root.
    const QString target = root.path() + "/box/target";

    QHash<QString, QByteArray> taken;
    const std::atomic<bool> never{false};
    ArchiveUnpacker::readEntries(archive, "UTF-8", [](const QString &) { return true; }, 1 << 16, &taken, never);
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        // Exactly 65536 bytes is still within the limit given to readEntries; 65537 aborts.
        if (it.value().size() > (1 << 16))
            std::abort();
    }
    checkContained(root.path(), target);

    ZipManager unpacker(ZipManager::UnPackage);
    QEventLoop loop;
    QObject::connect(&unpacker, &ZipManager::unPackageFinish, &loop, &QEventLoop::quit);
    // An error must end the loop too, since most mutated archives are malformed.
    QObject::connect(&unpacker, &ZipManager::unPackageError, &loop, &QEventLoop::quit);
    unpacker.unPackage(archive, target, "UTF-8", QString(), false);
    loop.exec();
    // Reached after an error as well, so a partly unpacked archive is also checked.
    checkContained(root.path(), target);
    FuzzEnvironment::settle();
    return 0;
}
