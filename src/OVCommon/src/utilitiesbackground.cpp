/*
 * Stores and clears the background of a device, identified by model and serial number. The work on
 * settings and files goes through a BackgroundSettingsRecord built for each call, so nothing is
 * kept here between calls. Videos are addressed by an area name, pictures by an upper or lower
 * flag.
 */
#include "utilities.h"

#include "backgroundsettingsrecord.h"

QString Utilities::SaveVedioJson_FullScreen(const QString &modelId, const QString &serial, VedioFloatPair layout,
                                            QString source, QString sourceName)
{
    return BackgroundSettingsRecord(modelId, serial).writeVideo(QStringLiteral("Full"), layout, source, sourceName);
}

QString Utilities::SaveVedioJson(const QString &modelId, const QString &serial, VedioFloatPair layout, QString source,
                                 QString sourceName, bool upper)
{
    const QString area = upper ? QStringLiteral("Top") : QStringLiteral("Bottom");
    return BackgroundSettingsRecord(modelId, serial).writeVideo(area, layout, source, sourceName);
}

bool Utilities::SaveVedioJson_Image(const QString &modelId, const QString &serial, VedioFloatPair_IMAGE position,
                                    QPixmap upperUi, QPixmap lowerUi, QImage devicePicture, QImage, QString sourceName,
                                    bool, bool)
{
    const BackgroundSettingsRecord record(modelId, serial);
    // A null pixmap means that half is left alone, so a call with two null pixmaps writes nothing
    // and returns true.
    bool written = true;
    if (!upperUi.isNull())
        written = record.writePicture(true, upperUi.toImage(), devicePicture, position, sourceName);
    // writePicture stands before && so that the lower picture is still attempted when the upper
    // one failed; the result is true only if no attempted write failed.
    if (!lowerUi.isNull())
        written = record.writePicture(false, lowerUi.toImage(), devicePicture, position, sourceName) && written;
    return written;
}

void Utilities::clearAllBackGround(const QString &modelId, const QString &serial)
{
    const BackgroundSettingsRecord record(modelId, serial);
    record.removeFiles(BackgroundSettingsRecord::upperFileKeys());
    record.removeFiles(BackgroundSettingsRecord::lowerFileKeys());
    record.removeFiles({QStringLiteral("FullPixMap_VEDIO_DEV")});
}

QString Utilities::modifySuffix(const QString &path, const QString &suffix)
{
    // With suffix "png", "clip.mp4" becomes "clip.png" and "clip" becomes "clip.png".
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == path.size() - 1)
        return path + QLatin1Char('.') + suffix;
    return path.left(dot) + QLatin1Char('.') + suffix;
}
