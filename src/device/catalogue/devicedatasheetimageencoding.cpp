#include "devicecataloguelog.h"
#include "devicedatasheet.h"

#include "dataformatconversion.h"
#include "modelgrouptable.h"
#include "modeltables.h"

#include <QTransform>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <optional>

// Key images turned to the way each model's panel is mounted, and encoded small enough for the
// device's image record.

namespace {
enum Orientation {
    MirroredByPreference = 1,
    Turned270,
    Turned90,
    Unturned,
    Turned180,
    TurnedByDirection,
    TurnedByFirmware,
};

const ModelGroupTable &orientations()
{
    static const ModelGroupTable table(
        {
            {MirroredByPreference, {
                "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
                "DwimmelTavrikV3", "Dramvel550V3", "HalbrennVision02_TavrikV3", "TavrikV3E",
                "PlaskirTavrikV3", "NuvarekTavrikV3", "OskarvenVindal32", "Teskar", "Vindal32", "TeskarE",
                "Trumvel032", "BrimwellPro", "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet",
                "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax",
                "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8",
                "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO",
                "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device",
                "Varnisk", "Dramvel-550", "HalbrennVision02", "MorlendTavrik_O", "MorlendTavrik-ARA",
                "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35",
            }},
            {Turned270, {
                "Pom-drel", "Orvane[TavrikS]", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN",
                "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3",
                "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3",
                "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3",
                "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R",
                "KALVETTI-STREAM", "BrimwellProV2", "Ebbrath02A", "Korvain-554", "Zorbel-ONE",
                "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "HalbrennTavriksV3", "Sturvel",
                "HalbrennVision01", "MorlendTavrikS-ARA", "Tiburno-Ebbrath03A", "Trumvel153",
                "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "Luvanter", "BRAZZEL_Kestor15",
                "TeskarMini", "TeskarMiniW", "Gastrel_Kestor15",
            }},
            {Turned90, {
                "Morskal-1", "Morskal_1V3", "Qeltra-Zorpin", "Zorbel-TWOV25", "Qeltra-Luntra ",
                "OskarvenVindal6", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Pulvern16LuntraV25",
                "Wrenfall-OV2", "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25",
                "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551", "SKELVAN",
                "Morskal", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "SibrowPro", "SibrowProUS",
                "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
            }},
            {Unturned, {"Lunkett-2"}},
            {Turned180, {
                "Trumvel815", "Brumwick", "Bemarro61", "Pulvern183", "Wilmesk", "Hadrost", "KESSELBY",
                "PLENVARDevice", "Qeltra-Orbelk-KeyPad", "Pomdrel",
            }},
            {TurnedByDirection, {"Pulvern12P8"}},
            {TurnedByFirmware, {
                "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3",
            }},
        },
        {{MirroredByPreference, 10}, {Turned180, 13}});
    return table;
}

// Models whose images keep their alpha channel as PNG.
const ModelGroupTable &alphaModels()
{
    static const ModelGroupTable table({{0, {
                "YabbetPro", "Pestow", "KivvelE", "PlaskirKivvel", "Teskar", "OskarvenVindal32",
                "Vindal32", "TeskarE", "Trumvel032", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP",
                "Kestor8", "PlaskirYabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1", "Trumvel05Pro",
                "Trumvel05EPro",
    }}}, {{0, 10}});
    return table;
}

// Models that take at most 2040 bytes where callers allow 3000.
const ModelGroupTable &smallRecordModels()
{
    static const ModelGroupTable table({{0, {"Teskar", "TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32"}}},
                                       {{0, 10}});
    return table;
}

struct OrientationRule
{
    qreal angle = 0;
    bool rotate = false;
    bool mirror = false;
};

OrientationRule orientationOf(const QString &uuid, const KeyImagePreferences &preferences)
{
    switch (orientations().groupOf(uuid)) {
    case MirroredByPreference: {
        const int angle = preferences.rotationAngle;
        return {qreal(angle), angle > 0, true};
    }
    case Turned270:
        return {270, true, false};
    case Turned90:
        return {90, true, false};
    case Turned180:
        return {180, true, false};
    case TurnedByDirection:
        return {preferences.direction ? 180.0 : 0.0, true, false};
    case TurnedByFirmware:
        return {270, preferences.newVizezoFirmware, false};
    default:
        return {};
    }
}

struct EncodingRule
{
    const char *format = "JPG";
    int quality = 100;
    qint32 limit = 0;
};

EncodingRule encodingOf(const QString &uuid, const QImage &image, qint32 limit)
{
    if (image.hasAlphaChannel() && alphaModels().contains(uuid)) {
        if (limit == 3000)
            return {"PNG", 50, 20000};
        return {"PNG", -1, 29000};
    }
    if (uuid == QLatin1String("Tovrin75"))
        return {"PNG", -1, 1000000};
    if (limit == 3000 && smallRecordModels().contains(uuid))
        return {"JPG", 100, 2040};
    return {"JPG", 100, limit};
}

QImage rotated(const QImage &image, qreal angle)
{
    return image.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
}

QByteArray encode(const QImage &image, const char *format, int quality)
{
    return DataFormatConversion::QImageToQByteArray(image, format, quality, false, 0.0, false, false);
}

// The quality steps: from the rule's quality down by 2, while above 2; the first that fits wins.
constexpr int qualityStep = 2;
constexpr int lowestQuality = 2;

// The steps one by one; nothing when none fits.
std::optional<QByteArray> steppedDown(const QImage &image, const EncodingRule &encoding)
{
    for (int quality = encoding.quality;; quality -= qualityStep) {
        QByteArray data = encode(image, encoding.format, quality);
        if (data.size() <= encoding.limit)
            return data;
        if (quality <= lowestQuality)
            return std::nullopt;
    }
}

// The step the last search ended on: the keys of one page tend to fit at nearby steps, so the next
// search starts there. Only a starting point; any value gives the same answer.
std::atomic<int> lastFittingStep{0};

// The same answer as steppedDown for a JPEG, whose size falls with its quality: the first step when it
// fits, else the first fitting step between the last one that fails and the first that fits, bracketed
// outward from the step the last search found and then halved. Nothing when none fits.
std::optional<QByteArray> searched(const QImage &image, const EncodingRule &encoding)
{
    QByteArray data = encode(image, encoding.format, encoding.quality);
    if (data.size() <= encoding.limit || encoding.quality <= lowestQuality)
        return data.size() <= encoding.limit ? std::optional(data) : std::nullopt;
    // The JPEG writer takes 24-bit rows as they are; converting once spares it a conversion per step
    // and gives the same bytes for these two formats.
    QImage rows = image;
    if (rows.format() == QImage::Format_RGB32 || rows.format() == QImage::Format_ARGB32)
        rows.convertTo(QImage::Format_RGB888);
    // Step k has quality encoding.quality - 2k; step 0 fails, and a step past the last one stands for
    // "fits" so that the search ends on the first step that does.
    const int past = (encoding.quality - lowestQuality + qualityStep - 1) / qualityStep + 1;
    int failing = 0;
    int fitting = past;
    QByteArray fitted;
    auto fits = [&](int step) {
        data = encode(rows, encoding.format, encoding.quality - step * qualityStep);
        if (data.size() > encoding.limit) {
            failing = step;
            return false;
        }
        fitting = step;
        fitted = data;
        return true;
    };
    const int hint = std::clamp(lastFittingStep.load(std::memory_order_relaxed), 1, past - 1);
    if (fits(hint)) {
        for (int reach = 1; fitting - failing > 1; reach *= 2) {
            if (!fits(std::max(failing + 1, fitting - reach)))
                break;
        }
    } else {
        for (int reach = 1; fitting - failing > 1; reach *= 2) {
            if (fits(std::min(fitting - 1, failing + reach)))
                break;
        }
    }
    while (fitting - failing > 1)
        fits((failing + fitting) / 2);
    if (fitting == past)
        return std::nullopt;
    lastFittingStep.store(fitting, std::memory_order_relaxed);
    return fitted;
}
}

QByteArray DeviceDatasheet::getImageByteArrayData(const QString &uuid, const QImage &image, qint32 limit,
                                                  const KeyImagePreferences &preferences)
{
    const OrientationRule orientation = orientationOf(uuid, preferences);
    const EncodingRule encoding = encodingOf(uuid, image, limit);

    QImage copy = image;
    if (orientation.rotate && orientation.angle != 0)
        copy = rotated(copy, orientation.angle);
    const int deviceAngle = preferences.deviceAngle;
    if (deviceAngle != 0) {
        const QSize size = copy.size();
        copy = rotated(copy, deviceAngle).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (orientation.mirror)
        copy = copy.mirrored(true, true);

    const bool png = qstrcmp(encoding.format, "PNG") == 0;
    if (png && encoding.limit == 20000)
        copy.convertTo(QImage::Format_ARGB4444_Premultiplied);

    if (const std::optional<QByteArray> fitted = png ? steppedDown(copy, encoding) : searched(copy, encoding))
        return *fitted;
    copy.convertTo(QImage::Format_ARGB4444_Premultiplied);
    QByteArray data = encode(copy, encoding.format, -1);
    if (data.size() > encoding.limit)
        qCInfo(lcDeviceCatalogue) << "size of the image sent to the device:" << data.size() << "::" << -1 << "::" << encoding.format;
    return data;
}

QByteArray DeviceDatasheet::getImageByteArrayDataFormat(const QString &uuid, QImage &image, int rotate, int limit)
{
    if (uuid != QLatin1String("VEMLOST"))
        return {};
    const double angle = rotate == 1 ? 270.0 : 0.0;
    for (int quality = 100; quality >= 0; quality -= 4) {
        QByteArray data = DataFormatConversion::QImageToQByteArray(image, "JPG", quality, true, angle, false, false);
        if (data.size() <= limit)
            return data;
    }
    return DataFormatConversion::QImageToQByteArray(image, "JPG", -1, true, angle, false, false);
}

ModelTables imageEncodingModelTables()
{
    return {{QStringLiteral("orientations"), orientations().models()},
            {QStringLiteral("alpha channel"), alphaModels().models()},
            {QStringLiteral("small image record"), smallRecordModels().models()}};
}

bool DeviceDatasheet::followsRotationPreference(const QString &uuid)
{
    return orientations().groupOf(uuid) == MirroredByPreference;
}
