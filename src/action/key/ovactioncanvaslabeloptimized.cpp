#include "ovactioncanvaslabel.h"

#include "decodedpictures.h"
#include "keypicturefiles.h"
#include "keyrecord.h"
#include "modelidentifiers.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDir>
#include <QFile>

// The cached variant of the key picture (kept by the record, keyrecord.cpp): override and
// multi-action pictures only, fitted to the device size. GUI thread only.

namespace {
// The last model any key asked the device size for, and that size.
struct SizeMemo
{
    QString model;
    QSize size{-1, -1};
};

SizeMemo &deviceSizeMemo()
{
    static SizeMemo memo;
    return memo;
}
}

// The cached variant of the picture (the record's); nothing shows it.
QImage OVActionCanvasLabel::getOptimizedImage(bool device) { return m_record->optimizedImage(device); }

QString OVActionCanvasLabel::generateCacheKey(bool device) const
{
    return QStringLiteral("%1_%2_%3")
        .arg(actionData.UUID)
        .arg(actionData.State)
        .arg(device ? QStringLiteral("device") : QStringLiteral("normal"));
}

QImage OVActionCanvasLabel::getCachedImage(const QString &key) const { return m_record->cachedImage(key); }

void OVActionCanvasLabel::cacheImage(const QString &key, const QImage &picture) { m_record->cacheImage(key, picture); }

QImage OVActionCanvasLabel::getBaseImage(bool device)
{
    const bool removed = !actionData.UUID.isEmpty() && OVPluginManager::isPluginRemoved(getCurrentDeviceUUID(), actionData.UUID);
    return overridePicture(device, removed).value_or(QImage());
}

QImage OVActionCanvasLabel::getSpecialActionImage(bool device) { return specialPicture(device, true); }

QImage OVActionCanvasLabel::adjustImageSize(const QImage &picture)
{
    const QSize box = isLargeButtonDevice() ? QSize(140, 140) : getDeviceSize();
    if (picture.isNull() || !box.isValid() || box.isEmpty())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool OVActionCanvasLabel::isLargeButtonDevice() const
{
    static const QSet<QString> large{
        "Qeltra-Luntra",  "Wrenfall-OV2",   "OskarvenVindal6",  "Luntra-R",          "Pomdrel",
        "SibrowPro",      "SibrowProUS",    "Wrenfall-X85 PRO", "SibrowProWUS",      "SibrowProEU",
        "PlaskirSibrowPro", "Qeltra-Luntra ", "HalbrennS2",     "PlaskirLuntra",     "OV12LuntraV25",
        "Ruvessa002",     "yentroLuntra",   "ARDULENLuntra",    "KALVETTIDIALV25",   "Ebbrath06A",
        "Qeltra-LuntraE ", "Dramvel-551",   "Qeltra-LuntraE",   "Pulvern16Luntra",   "Pulvern16LuntraV25",
        "Zorbel-TWO",     "Zorbel-TWOV25",  "Trumvel03",        "Trumvel03E",        "Trumvel03R",
        "Trumvel03V25",   "Trumvel03EV25",  "Trumvel03RV25",    ModelIdentifiers::brimwellProKB, "Bemarro61"};
    return large.contains(getCurrentDeviceUUID());
}

// The device image size, remembered for the last model asked by any key.
QSize OVActionCanvasLabel::getDeviceSize()
{
    // Shared by all keys: a second key of the model gets the first one's size.
    SizeMemo &memo = deviceSizeMemo();
    const QString model = getCurrentDeviceUUID();
    if (model == memo.model)
        return memo.size;
    memo.model = model;
    memo.size = Utilities::getDeviceSize(model, getController(), size(), isHostedItem());
    return memo.size;
}

QImage OVActionCanvasLabel::loadImageFromPath(const QString &path)
{
    if (path.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return DecodedPictures::fromData(Utilities::getImageFromDataURIScheme(path));
    if (path.endsWith(QLatin1String(".mbg")))
        return loadEncryptedImage(path);
    // The names as they stand, each read only inside the profiles or the plugin's folder.
    const QStringList folders{Utilities::getOrvaneProfilePath(), getPluginFilePath()};
    const QString inPlugin = QDir::toNativeSeparators(getPluginFilePath() + "/" + path);
    for (const QString &candidate : {getCustomImagesAbsolutePath(path), path, inPlugin, inPlugin + "@2x"}) {
        if (candidate.isEmpty() || !QFile::exists(candidate))
            continue;
        const QString file = KeyPictureFiles::readable(candidate, folders);
        return file.isEmpty() ? QImage() : DecodedPictures::fromFile(file);
    }
    return {};
}

QImage OVActionCanvasLabel::loadEncryptedImage(const QString &path)
{
    return DecodedPictures::fromData(Utilities::decryptImageGif(path));
}
