/*
 * Fills one grid with the videos of two folders, the built-in ones first, and reports the chosen
 * path by signal. Separately, a static routine brings a video file into the user's folder by way
 * of a part file, so an existing video is replaced only once the new one is complete.
 */
#include "ovbackgroundlibrary.h"

#include "ffmpeginput.h"
#include "ffmpeglibrary.h"
#include "backgroundlog.h"
#include "filereplace.h"
#include "folderchild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString backgroundVideosFolder = QStringLiteral("videoBackground");

// Returns the empty string that means failure, so a caller can refuse in a single return
// statement; reason may be null.
QString refuseVideo(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return QString();
}
}

OVBackgroundLibrary::OVBackgroundLibrary(QWidget *parent, int mode)
    : BackgroundLibraryWindow(parent, 1)
    , m_grid(new QGridLayout(m_content))
{
    // Comes before the scans, which use the name filters and thumbnail size it sets.
    setMode(mode);
    QHBoxLayout *bar = buttonBar();
    bar->addWidget(m_apply);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_grid->setSpacing(20);
    // Both scans count cells in m_count, so the user's videos follow on from the built-in ones.
    initLocalIconsWidget();
    initCustomIconsWidget();
    finishLayout(bar);
    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(48, 48, 48); }"));
}

void OVBackgroundLibrary::initLocalIconsWidget()
{
    scanFolder(builtInFolder(backgroundVideosFolder),
               [this](const QString &name, const QString &folder) { loadBackgroundVideo(name, folder); });
}

void OVBackgroundLibrary::initCustomIconsWidget()
{
    scanFolder(userFolder(backgroundVideosFolder),
               [this](const QString &name, const QString &folder) { loadBackgroundVideo(name, folder); });
}

void OVBackgroundLibrary::loadBackgroundVideo(const QString &fileName, const QString &folderPath)
{
    addThumbnail(m_content, m_grid, m_count, folderPath + "/" + fileName, 1.0, false);
}

void OVBackgroundLibrary::onApply()
{
    // Needs a selected thumbnail. The path goes out before close(), which leads to the window's
    // deletion.
    emit sigSelectVideoPath(m_selected->property("videoPath").toString());
    close();
}

QString OVBackgroundLibrary::installUserVideo(const QString &file, QString *reason)
{
    const QString name = QFileInfo(file).fileName();
    // The suffix test is case-sensitive: "clip.MP4" is refused.
    if (!FolderChild::isPlainName(name) || !name.endsWith(QLatin1String(".mp4")))
        return refuseVideo(reason, QStringLiteral("not an .mp4 file"));
    AVFormatContext *video = nullptr;
    if (FfmpegInput::open(file, &video) < 0)
        return refuseVideo(reason, QStringLiteral("not a video"));
    // Opening only served to show that the file is a video, so it is closed again before the file
    // is moved.
    FFmpeg::avformat_close_input(&video);
    const QString folder = userFolder(backgroundVideosFolder);
    const QString target = QDir::toNativeSeparators(folder + "/" + name);
    if (!QDir().mkpath(folder))
        return refuseVideo(reason, QStringLiteral("the video folder cannot be made"));
    // The new file is made whole beside its place first.
    const QString part = target + QStringLiteral(".part");
    // Neither rename nor copy overwrites in Qt, so a part file left by an interrupted run would
    // make both fail.
    QFile::remove(part);
    const bool moved = QFile::rename(file, part);
    // A file that cannot be renamed away, for example out of a read-only folder, is copied
    // instead; moved remembers which it was, for the clean-up below.
    if (!moved && !QFile::copy(file, part))
        return refuseVideo(reason, QStringLiteral("the video cannot be moved into its folder"));
    // rename(2) puts the new file in place of an older one of the same name in one step; a refusal
    // leaves the older one and gives the new one back.
    if (!FileReplace::moveOver(part, target)) {
        // After a copy the original is still in place and only the part file goes; a moved file
        // has to get its old name back.
        if (!moved)
            QFile::remove(part);
        else if (!QFile::rename(part, file))
            qCWarning(lcBackground).noquote() << "the new video stays at" << part;
        return refuseVideo(reason, QStringLiteral("the video cannot be moved into its folder"));
    }
    // A copied source is removed only now that the target is in place, and a failure to remove it
    // does not change the result.
    if (!moved)
        QFile::remove(file);
    return target;
}
