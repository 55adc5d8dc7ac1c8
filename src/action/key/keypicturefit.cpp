#include "keypicturefit.h"

#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "modelidentifiers.h"
#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QPixmap>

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

KeyPictureFit::KeyPictureFit(OVActionCanvasLabel &key) : m_key(key) {}

QSize KeyPictureFit::imageSize(bool temporary) const
{
    const QString model = m_key.getCurrentDeviceUUID();
    const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    const int location = m_key.getLocation();
    if (origin == 4 && location == DeviceDatasheet::getLocationByCoordinates(model, 3, 0))
        return QSize(140, 140);
    if (!temporary && origin == 5 && location >= 16 && location <= 18)
        return QSize(80, 80);
    return Utilities::getDeviceSize(model, m_key.getController(), m_key.size(), m_key.isHostedItem() ? 1 : 0);
}

QSize KeyPictureFit::deviceSize()
{
    // Shared by all keys: a second key of the model gets the first one's size.
    SizeMemo &memo = deviceSizeMemo();
    const QString model = m_key.getCurrentDeviceUUID();
    if (model == memo.model)
        return memo.size;
    memo.model = model;
    memo.size = Utilities::getDeviceSize(model, m_key.getController(), m_key.size(), m_key.isHostedItem());
    return memo.size;
}

bool KeyPictureFit::isLargeButtonDevice() const
{
    static const QSet<QString> large{
        "Qeltra-Luntra",  "Wrenfall-OV2",   "OskarvenVindal6",  "Luntra-R",          "Pomdrel",
        "SibrowPro",      "SibrowProUS",    "Wrenfall-X85 PRO", "SibrowProWUS",      "SibrowProEU",
        "PlaskirSibrowPro", "Qeltra-Luntra ", "HalbrennS2",     "PlaskirLuntra",     "OV12LuntraV25",
        "Ruvessa002",     "yentroLuntra",   "ARDULENLuntra",    "KALVETTIDIALV25",   "Ebbrath06A",
        "Qeltra-LuntraE ", "Dramvel-551",   "Qeltra-LuntraE",   "Pulvern16Luntra",   "Pulvern16LuntraV25",
        "Zorbel-TWO",     "Zorbel-TWOV25",  "Trumvel03",        "Trumvel03E",        "Trumvel03R",
        "Trumvel03V25",   "Trumvel03EV25",  "Trumvel03RV25",    ModelIdentifiers::brimwellProKB, "Bemarro61"};
    return large.contains(m_key.getCurrentDeviceUUID());
}

QImage KeyPictureFit::adjust(const QImage &picture)
{
    const QSize box = isLargeButtonDevice() ? QSize(140, 140) : deviceSize();
    if (picture.isNull() || !box.isValid() || box.isEmpty())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void KeyPictureFit::hostedBorder(QImage &picture, int item) const
{
    if (!m_key.isHostedItem())
        return;
    const QJsonObject settings = m_key.getSettings(item);
    const int width = settings.value(QLatin1String("borderWidth")).toInt(0);
    if (width > 0)
        picture = ImageDecorations::addBorderToImage(
            picture, width, QColor(settings.value(QLatin1String("borderColor")).toString(QStringLiteral("#ffffff"))),
            settings.value(QLatin1String("borderStyle")).toInt(0));
}

bool KeyPictureFit::roundsCorners() const
{
    const QString model = m_key.getCurrentDeviceUUID();
    return !model.isEmpty() && DeviceDatasheet::getOriginType(model) == 8;
}

void KeyPictureFit::roundCorners(QImage &picture) const
{
    if (!picture.isNull() && roundsCorners())
        ImageDecorations::addRoundedCorners(picture, picture.height() / 9, picture.height() / 9);
}

void KeyPictureFit::roundCorners(QPixmap &picture) const
{
    if (!picture.isNull() && roundsCorners())
        ImageDecorations::addRoundedCorners(picture, picture.height() / 9, picture.height() / 9);
}
