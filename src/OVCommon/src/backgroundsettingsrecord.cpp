/*
 * Reads and writes one device's background entries in the settings file, together with the image
 * and video files they name. Each method opens its own settings object and works inside the
 * device's group, so no state but the group name lives between calls. Before a recorded file is
 * deleted or replaced, its value passes through BackgroundRecordFile::imagesFile, which gives an
 * empty path for anything outside the images folder. A key is set only after its file has been
 * written.
 */
#include "backgroundsettingsrecord.h"

#include "backgroundrecordfile.h"
#include "backgroundrecordkeys.h"
#include "commonlog.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QSettings openSettings()
{
    // QSettings can be neither copied nor moved; returning it by value works because C++17 builds
    // it directly in the caller's variable.
    return QSettings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
}
}

BackgroundSettingsRecord::BackgroundSettingsRecord(const QString &model, const QString &serialNumber)
    : m_group(model + serialNumber)
{
}

const QStringList &BackgroundSettingsRecord::upperFileKeys()
{
    static const QStringList keys{"TopPixMap_UI", "TopPixMap_DEV", "TopPixMap_VEDIO_DEV"};
    return keys;
}

const QStringList &BackgroundSettingsRecord::lowerFileKeys()
{
    static const QStringList keys{"BottomPixMap_UI", "BottomPixMap_DEV", "BottomPixMap_VEDIO_DEV"};
    return keys;
}

const QStringList &BackgroundSettingsRecord::wholeFileKeys()
{
    static const QStringList keys{"FullPixMap_UI", "FullPixMap_DEV", "FullPixMap_VEDIO_DEV"};
    return keys;
}

bool BackgroundSettingsRecord::isEmpty() const
{
    QSettings settings = openSettings();
    settings.beginGroup(m_group);
    return settings.allKeys().isEmpty();
}

QString BackgroundSettingsRecord::text(const QString &key) const
{
    return openSettings().value(m_group + QLatin1Char('/') + key).toString();
}

int BackgroundSettingsRecord::number(const QString &key) const
{
    // Read as a double and then cut, so a stored "12.7" gives 12; a missing or non-numeric value
    // gives 0.
    return int(openSettings().value(m_group + QLatin1Char('/') + key).toDouble());
}

QString BackgroundSettingsRecord::file(const QString &key) const
{
    return BackgroundRecordFile::imagesFile(text(key));
}

void BackgroundSettingsRecord::removeFiles(const QStringList &keys) const
{
    QSettings settings = openSettings();
    settings.beginGroup(m_group);
    for (const QString &key : keys) {
        // The file goes before its key, because the key holds the only path to it here.
        Utilities::deleteFile(BackgroundRecordFile::imagesFile(settings.value(key).toString()));
        settings.remove(key);
    }
    settings.endGroup();
}

QString BackgroundSettingsRecord::writeVideo(const QString &area, const VedioFloatPair &layout, const QString &source,
                                             const QString &sourceName) const
{
    QSettings settings = openSettings();
    settings.beginGroup(m_group);
    QString written;
    if (!source.isEmpty() && !sourceName.isEmpty()) {
        const QString key = area + QStringLiteral("PixMap_VEDIO_DEV");
        // A source "a.mp4" with sourceName "clip" and area "Top" becomes "clip_VEDIO_TOP_DEV.mp4"
        // in the images folder.
        const QString destination = Utilities::getOrvaneImagesPath() + QLatin1Char('/') + sourceName
                                    + QStringLiteral("_VEDIO_") + area.toUpper() + QStringLiteral("_DEV.")
                                    + QFileInfo(source).suffix();
        // Looked up before the key is overwritten, so that replaceWith can remove the old file
        // once the new copy is in place.
        const QString recorded = BackgroundRecordFile::imagesFile(settings.value(key).toString());
        if (BackgroundRecordFile::replaceWith(recorded, source, destination)) {
            settings.setValue(key, destination);
            written = destination;
        } else {
            settings.remove(key);
        }
    }
    for (const auto &[key, value] : BackgroundRecordKeys::videoValues(area, layout))
        settings.setValue(key, value);
    settings.endGroup();
    return written;
}

bool BackgroundSettingsRecord::writePicture(bool upper, const QImage &ui, const QImage &device,
                                            const VedioFloatPair_IMAGE &position, const QString &sourceName) const
{
    const QString area = upper ? QStringLiteral("Top") : QStringLiteral("Bottom");
    const QString ending = upper ? QStringLiteral("_TOP.jpg") : QStringLiteral("_BOTTOM.jpg");
    const QString base = Utilities::getOrvaneImagesPath() + QLatin1Char('/') + sourceName;
    QDir().mkpath(Utilities::getOrvaneImagesPath());
    QSettings settings = openSettings();
    settings.beginGroup(m_group);
    bool allWritten = true;
    // Stores one picture under its key. The old file is deleted first, as the new one may have the
    // same path and would otherwise be deleted right after it was saved. A null image counts as a
    // failed save and clears the key.
    const auto save = [&](const QString &key, const QImage &picture, const QString &path) {
        Utilities::deleteFile(BackgroundRecordFile::imagesFile(settings.value(key).toString()));
        if (!picture.isNull() && picture.save(path, "JPG")) {
            settings.setValue(key, path);
            return;
        }
        qCWarning(lcCommon) << "could not save the background picture" << path;
        settings.remove(key);
        allWritten = false;
    };
    // With upper true and sourceName "abc", the two files are "abc_UI_TOP.jpg" and
    // "abc_DEV_TOP.jpg". The second is tried even when the first failed, and the position is
    // written in either case.
    save(area + "PixMap_UI", ui, base + "_UI" + ending);
    save(area + "PixMap_DEV", device, base + "_DEV" + ending);
    settings.setValue("constructImageData_x_" + area, position.x);
    settings.setValue("constructImageData_y_" + area, position.y);
    settings.endGroup();
    return allWritten;
}
