#include "utilities.h"

#include "devicedatasheet.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
struct GridSize
{
    int columns;
    int rows;
};

GridSize gridSize(const QString &model)
{
    static const QSet<QString> listA = {
        "Orvane[Tavrik]", "Tiburno-Ebbrath01", "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4",
        "skarnolTavrikV3", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25",
        "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E",
        "PlaskirTavrikV3", "NuvarekTavrikV3", "BrimwellPro", "Dramvel-550", "HalbrennVision02", "Farnholt",
        "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
        "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
        "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001",
        "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
        "ZorbelPRO", "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
        "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device", "Varnisk",
        "Orvane[Pelkon]", "SKELVAN", "Morskal"
    };
    static const QSet<QString> listB = {
        "TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "Teskar"
    };
    static const QSet<QString> listC = {
        "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "SorquelSaquen",
        "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3",
        "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device",
        "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1", "BrimwellProV2", "Korvain-554",
        "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3",
        "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153",
        "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15",
        "MorlendTavrikS-ARA", "Qeltra-Zorpin", "Lunkett-2"
    };
    static const QSet<QString> listD = {
        "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY", "Wilmesk",
        "Hadrost", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
        "PlaskirSibrowPro", "Luvanter", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25",
        "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
        "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO",
        "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
        "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Bemarro61", "Orvane[KazzikD]",
        "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
        "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", "Yestrom–Harnvel", "Trumvel01E",
        "QuandrelD3", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]", "Noltic"
    };
    static const QSet<QString> listE = {
        "Orvane[Drunel]", "Falbrin_HOME", "Orvane-Vaskro"
    };
    static const QSet<QString> listF = {
        "Orvane[Moskiv]", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
        "MorlendMoskiv_Yardell"
    };
    const DeviceOriginType family = DeviceDatasheet::getOriginType(model);
    if (listA.contains(model))
        return {5, 3};
    if (listB.contains(model))
        return {8, 4};
    if (family == 10)
        return {8, 4};
    if (family == 2)
        return {6, 3};
    if (listC.contains(model))
        return {6, 3};
    if (listD.contains(model))
        return {4, 3};
    if (model == QLatin1String("Pom-drel"))
        return {2, 3};
    if (listE.contains(model))
        return {1, 1};
    if (listF.contains(model))
        return {3, 5};
    if (family == 13)
        return {4, 3};
    if (model == QLatin1String("TeskarMini") || model == QLatin1String("TeskarMiniW"))
        return {3, 2};
    if (model == QLatin1String("Qeltra-Orbelk-KeyPad"))
        return {3, 4};
    return {1, 1};
}

// Every description handed out in this run, by device key; one device keeps one "id" for the run.
// Used from the GUI thread and from multi-action threads.
QMutex cacheMutex;
QHash<QString, QJsonObject> cache;

// The description cached under the key, or the one build() makes with a run-unique "id".
QJsonObject describe(const QString &key, const std::function<QJsonObject(const QString &id)> &build)
{
    QMutexLocker locker(&cacheMutex);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    QString id = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
    QSet<QString> handedOut;
    for (const QJsonObject &description : std::as_const(cache))
        handedOut.insert(description.value(QLatin1String("id")).toString());
    while (handedOut.contains(id))
        id = Utilities::getRandomString(32, true, false);
    const QJsonObject description = build(id);
    cache.insert(key, description);
    return description;
}

QJsonObject sizeObject(int columns, int rows)
{
    return QJsonObject{{"columns", columns}, {"rows", rows}};
}
}

QJsonObject Utilities::getDeviceInfo(const QString &model, const QString &serialNumber)
{
    return describe(model + serialNumber, [&model](const QString &id) {
        const GridSize size = gridSize(model);
        return QJsonObject{{"id", id}, {"name", model}, {"size", sizeObject(size.columns, size.rows)}, {"type", 0}};
    });
}

QJsonObject Utilities::getDeviceInfo(int vendorId, int productId, const QString &serialNumber)
{
    const QString key = QStringLiteral("%1:%2").arg(vendorId, 4, 16, QLatin1Char('0')).arg(productId, 4, 16, QLatin1Char('0'));
    return describe(key, [&](const QString &id) {
        return QJsonObject{{"id", id},
                           {"name", key},
                           {"size", sizeObject(1, 1)},
                           {"type", 0},
                           {"hardwareInfo",
                            QJsonObject{{"vid", vendorId}, {"pid", productId}, {"serialNumber", serialNumber}}}};
    });
}
