/*
 * Saves a picture for a key into the "Images" folder of the key's page and returns the new file
 * name. Still pictures are encoded from pixels, while animated ones are copied as files. Both ways
 * ask the profile manager for a name, create the folder, write, and return an empty name if the
 * write for the key's own page fails. For some knob actions the still picture is also written to
 * the other pages under the same name.
 */
#include "keyiconstore.h"

#include "devicedatasheet.h"
#include "editorslog.h"
#include "manifestfile.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {
const QString pageChange = QStringLiteral("com.verrow.orvane.page.change");

QString imagePath(const QString &pageFolder, const QString &name)
{
    return QDir::toNativeSeparators(pageFolder + "/" + "Images" + "/" + name);
}

// Encodes in memory and writes through the profile's file door, so a full disk is seen, not a
// truncated file.
bool writeImage(const QImage &image, const QString &path, const QByteArray &format)
{
    // If encoding fails, the method returns before the path is touched.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.constData(), 100))
        return false;
    return ManifestFile::writeBytes(path, encoded);
}

// Fits the picture into the largest centred square. On a 200 by 100 canvas a 50 by 50 picture is
// scaled to 100 by 100 and drawn at x 50, y 0. The fill is needed because a new QImage holds
// undefined pixels.
QImage knobCanvas(const QPixmap &image, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const int side = qMin(size.width(), size.height());
    const QPixmap scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return canvas;
}

bool storesOnEveryPage(const QString &action, const QString &controller, const QString &model)
{
    // Only a page change action on a knob qualifies, and an unknown model does not; the device
    // lookup is skipped for the rest.
    if (action != pageChange || controller != QLatin1String("Knob") || model.isEmpty())
        return false;
    const int family = DeviceDatasheet::getOriginType(model);
    return family == 4 || family == 6 || family == 8 || family == 9 || model == QLatin1String("Pomdrel");
}
} // namespace

bool KeyIconStore::hasWideKnobs(const QString &model)
{
    // An empty model gets 0 without a lookup, so it counts as not wide.
    const int family = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    return family == 6 || family == 8;
}

QString KeyIconStore::storeStill(OVActionCanvasLabel *key, const QPixmap &image, const QString &format,
                                 bool fromIconLibrary, QSize previewSize)
{
    const QString page = key->getCurrentProfilePath();
    const QString name = OVProfileManager::instance()->getCustomImagesName(page, QStringLiteral("png"));
    const QString path = imagePath(page, name);
    const QString model = key->getCurrentDeviceUUID();
    const QString controller = key->getController();
    // The result is not checked here: if the folder cannot be made, the write below fails and is
    // reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray encoding = format.toLatin1();
    // All three conditions are needed for the canvas; any other picture is saved at its own pixel
    // size.
    const QImage still = fromIconLibrary && controller == QLatin1String("Knob") && hasWideKnobs(model)
                             ? knobCanvas(image, Utilities::getDeviceSize(model, controller, previewSize, 0))
                             : image.toImage();
    // Returning here keeps the other pages from getting a picture that the key's own page lacks.
    if (!writeImage(still, path, encoding)) {
        qCWarning(lcEditors) << "could not write the key picture" << path;
        return {};
    }
    if (storesOnEveryPage(key->getActionData().UUID, controller, model)) {
        // A failed copy is logged and the loop goes on, so the returned name vouches for the key's
        // own page alone.
        for (const QString &other : OVProfileManager::instance()->getAllPageOVProfilePaths()) {
            const QString copy = imagePath(other, name);
            QDir().mkpath(QFileInfo(copy).absolutePath());
            if (!writeImage(image.toImage(), copy, encoding))
                qCWarning(lcEditors) << "could not write the key picture" << copy;
        }
    }
    return name;
}

QString KeyIconStore::storeMotionGraph(OVActionCanvasLabel *key, const QString &path)
{
    const QString page = key->getCurrentProfilePath();
    // The suffix is lowered for the new name: "Wave.GIF" asks for a "gif" name.
    const QString name = OVProfileManager::instance()->getCustomImagesName(page, QFileInfo(path).suffix().toLower());
    const QString target = imagePath(page, name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The file is copied rather than encoded again, since a QPixmap holds a single frame and the
    // animation would be lost.
    if (!Utilities::copyFileToPath(path, target, true)) {
        qCWarning(lcEditors) << "could not copy the animated key picture" << path << "to" << target;
        return {};
    }
    return name;
}
