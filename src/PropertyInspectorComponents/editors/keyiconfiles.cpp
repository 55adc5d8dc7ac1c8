/*
 * Decides by file name which pictures are accepted and which count as animated, and extracts a
 * dropped file's path. The checks look at the suffix and do not open the file, so its content is
 * not verified here.
 */
#include "keyiconfiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace {
// Keep these lists in step with the patterns in fileDialogFilter, which repeat them by hand. "mbg"
// is here, so it is accepted without motion graphs too, although isMotionGraphPath reports it as
// one.
const QStringList stillSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                   QStringLiteral("bmp"), QStringLiteral("xpm"),  QStringLiteral("ico"),
                                   QStringLiteral("icns"), QStringLiteral("tiff"), QStringLiteral("mbg")};
const QStringList motionSuffixes = {QStringLiteral("gif"), QStringLiteral("webp")};
} // namespace

bool KeyIconFiles::isMotionGraphPath(const QString &path)
{
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".mbg"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".webp"), Qt::CaseInsensitive);
}

bool KeyIconFiles::isAcceptedSuffix(const QString &suffix, bool motionGraphs)
{
    // The lists are in lower case and without dots: "PNG" matches, ".png" does not.
    const QString lower = suffix.toLower();
    return stillSuffixes.contains(lower) || (motionGraphs && motionSuffixes.contains(lower));
}

QString KeyIconFiles::fileDialogFilter(const QString &imageText, bool motionGraphs)
{
    const QString pattern = motionGraphs
                                ? QStringLiteral("%1 (*.jpg *.jpeg *.png *.bmp *.xpm *.ico *.icns *.tiff *.gif *.webp *.mbg)")
                                : QStringLiteral("%1 (*.jpg *.jpeg *.png *.bmp *.xpm *.ico *.icns *.tiff *.mbg)");
    return pattern.arg(imageText);
}

QString KeyIconFiles::droppedLocalFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return {};
    // Only the first address of a drag is looked at; if it is not local, the others are not tried.
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    // isFile is false for a folder or a path that does not exist, so both give an empty text.
    const QFileInfo file(url.toLocalFile());
    return file.isFile() ? file.absoluteFilePath() : QString();
}
