/*
 * Decides from a page's settings and the key's own which effect file a press plays. drawsRandom()
 * settles whether the page's or the key's random flag counts; effectPath() then picks from the
 * given library list or has pageFile() build the path of a named effect.
 */
#include "motioneffectchoice.h"

#include "datafolders.h"
#include "programfolders.h"

#include <QDir>
#include <QFileInfo>

bool MotionEffectChoice::drawsRandom(const Page &page, int keyRandom)
{
    if (page.mode == 1 || (page.mode == 0 && page.useAll))
        return page.random != 0;
    return page.mode == 0 && keyRandom != 0;
}

bool MotionEffectChoice::fullScreenLibrary(const Page &page) { return page.mode == 1; }

QString MotionEffectChoice::effectPath(const Page &page, int keyRandom, const QString &keyEffect,
                                       const QString &pageFolder, int draw, const QStringList &libraryFiles)
{
    if (page.mode != 0 && page.mode != 1)
        return QString();
    // The remainder keeps the index inside the list: draw 999 with 40 files gives 39. A negative
    // draw would break this.
    if (drawsRandom(page, keyRandom))
        return libraryFiles.isEmpty() ? QString() : libraryFiles.at(draw % libraryFiles.size());
    const bool pageEffect = page.mode == 1 || page.useAll;
    return pageFile(pageFolder, pageEffect ? page.effect : keyEffect);
}

QStringList MotionEffectChoice::library(const QStringList &folders)
{
    QStringList files;
    for (const QString &folder : folders) {
        // QDir::Time puts the newest first, so Reversed is what gives oldest first; a folder that
        // does not exist adds nothing.
        const QFileInfoList entries =
            QDir(folder).entryInfoList({"*.gif"}, QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
        for (const QFileInfo &entry : entries)
            files.append(entry.absoluteFilePath());
    }
    return files;
}

QStringList MotionEffectChoice::libraryFolders(bool fullScreen)
{
    const QString kind = fullScreen ? QStringLiteral("fullMotionLib") : QStringLiteral("motionGraphLib");
    return {DataFolders::motionGraph() + "/" + kind,
            ProgramFolders::data() + "/motionGraphLib/" + kind};
}

QString MotionEffectChoice::pageFile(const QString &pageFolder, const QString &name)
{
    // Separators and dot names are refused, so the path stays directly inside Images.
    if (pageFolder.isEmpty() || name.isEmpty() || name == "." || name == ".." || name.contains('/')
        || name.contains('\\'))
        return QString();
    return QDir::toNativeSeparators(pageFolder + "/Images/" + name);
}
