/*
 * Reads and edits the background entries in a device profile's JSON manifest, along with the image
 * and video files they name. The constructor loads the profile and copies its root object into
 * m_root; reads and edits go through that copy, and save puts it back and stores the profile.
 * writeVideo and writePicture replace files, update the keys and save by themselves, while
 * removeFiles leaves the saving to the caller. A record with an empty profile reads as empty and
 * refuses to save.
 */
#include "backgroundmanifestrecord.h"

#include "backgroundrecordfile.h"
#include "backgroundrecordkeys.h"
#include "deviceviewlog.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

BackgroundManifestRecord::BackgroundManifestRecord(const QString &profileName, const QString &profileFolder)
    : m_profile(OVProfileManager::instance()->getProfileData(profileName, profileFolder))
    , m_root(m_profile.manifest.object())
{
}

BackgroundManifestRecord BackgroundManifestRecord::forDevice(const QString &model, const QString &serialNumber)
{
    QString name;
    QString folder;
    Utilities::getDeviceConfig(model, name, folder, serialNumber);
    return BackgroundManifestRecord(name, folder);
}

bool BackgroundManifestRecord::isEmpty() const { return m_profile.isEmpty(); }

bool BackgroundManifestRecord::contains(const QString &key) const { return m_root.contains(key); }

// A missing key, or a value that is not a string, gives an empty string.
QString BackgroundManifestRecord::text(const QString &key) const { return m_root.value(key).toString(); }

// Goes through double, so a fraction is cut off: 12.9 gives 12. A missing or non-numeric value
// gives 0.
int BackgroundManifestRecord::number(const QString &key) const { return int(m_root.value(key).toDouble()); }

QString BackgroundManifestRecord::file(const QString &key) const
{
    if (m_profile.isEmpty() || !m_root.contains(key))
        return {};
    return BackgroundRecordFile::profileImagesFile(m_profile.profilePath, text(key));
}

void BackgroundManifestRecord::removeFiles(const QStringList &keys)
{
    for (const QString &key : keys) {
        // The file goes before the key, because file() finds its name through that key.
        Utilities::deleteFile(file(key));
        m_root.remove(key);
    }
}

bool BackgroundManifestRecord::save()
{
    if (m_profile.isEmpty())
        return false;
    // m_root is a separate copy, so edits reach the manifest only through this line.
    m_profile.manifest.setObject(m_root);
    return OVProfileManager::instance()->saveProfileData(m_profile);
}

QString BackgroundManifestRecord::writeVideo(const QString &area, const VedioFloatPair &layout, const QString &source,
                                             const QString &sourceName)
{
    if (m_profile.isEmpty()) {
        qCWarning(lcDeviceView) << "no main profile for the background video" << source;
        return {};
    }
    QString written;
    // Without a source or a name the recorded video stays as it is and only the layout values are
    // updated.
    if (!source.isEmpty() && !sourceName.isEmpty()) {
        const QString key = area + QStringLiteral("PixMap_VEDIO_DEV");
        // For area "Top", name "clip" and source "a.mp4" this gives "clip_VEDIO_TOP_DEV.mp4" under
        // the key "TopPixMap_VEDIO_DEV".
        const QString name = sourceName + QStringLiteral("_VEDIO_") + area.toUpper() + QStringLiteral("_DEV.")
                             + QFileInfo(source).suffix();
        const QString destination = BackgroundRecordFile::profileImagesFile(m_profile.profilePath, name);
        // file(key) still names the old video here; the key gets the new name only after the
        // replacement succeeded.
        if (!destination.isEmpty() && BackgroundRecordFile::replaceWith(file(key), source, destination)) {
            m_root.insert(key, name);
            written = destination;
        } else {
            // After a failed replacement the record names no video rather than one that may be
            // gone.
            m_root.remove(key);
        }
    }
    for (const auto &[key, value] : BackgroundRecordKeys::videoValues(area, layout))
        m_root.insert(key, value);
    if (!save())
        qCWarning(lcDeviceView) << "could not save the background record of" << m_profile.profileName;
    return written;
}

bool BackgroundManifestRecord::writePicture(bool upper, const QImage &ui, const QImage &device,
                                            const VedioFloatPair_IMAGE &position, const QString &sourceName,
                                            bool isVideo)
{
    if (m_profile.isEmpty())
        return false;
    const QString area = upper ? QStringLiteral("Top") : QStringLiteral("Bottom");
    const QString ending = upper ? QStringLiteral("_TOP.jpg") : QStringLiteral("_BOTTOM.jpg");
    // QImage::save creates no folders, so the target folder has to exist first.
    QDir().mkpath(m_profile.profilePath + QStringLiteral("/Images"));
    bool allWritten = true;
    // Replaces one picture and its key. The old file is deleted first, as the new one may have the
    // same name; on failure the key goes too, so the record does not name a missing file. Inside
    // this method the lambda hides the member save, hence this->save() at the end.
    const auto save = [&](const QString &key, const QImage &picture, const QString &name) {
        Utilities::deleteFile(file(key));
        const QString path = BackgroundRecordFile::profileImagesFile(m_profile.profilePath, name);
        if (!path.isEmpty() && !picture.isNull() && picture.save(path, "JPG")) {
            m_root.insert(key, name);
            return;
        }
        qCWarning(lcDeviceView) << "could not save the background picture" << name;
        m_root.remove(key);
        allWritten = false;
    };
    save(area + "PixMap_UI", ui, sourceName + "_UI" + ending);
    if (isVideo)
        Utilities::deleteFile(file(area + "PixMap_DEV")); // its key stays and names no file
    else
        save(area + "PixMap_DEV", device, sourceName + "_DEV" + ending);
    m_root.insert("constructImageData_x_" + area, position.x);
    m_root.insert("constructImageData_y_" + area, position.y);
    // Saving comes first in the expression, so the record is stored even when a picture failed and
    // the result is false.
    return this->save() && allWritten;
}
