#include "vpidtouuid.h"

#include "configfile.h"
#include "modelsupport.h"

namespace {
// A keyboard whose model the edition decides, and a pad whose model a setting decides.
constexpr quint32 sibrowVendor = 0x5548;
constexpr quint32 sibrowProduct = 0x1025;
constexpr quint32 zorbelVendor = 0x0B00;
constexpr quint32 zorbelProduct = 0x1001;
}

const QList<VpidEntry> &VpidToUUID::datasheet()
{
    // Rows sharing a pair are tried in this order; a model with several rows answers with its first.
    static const QList<VpidEntry> table = {
        {QStringLiteral("Teskar"), 0x5548, 0x1028},
        {QStringLiteral("PlaskirTeskar"), 0x5548, 0x1034},
        {QStringLiteral("TeskarE"), 0x5548, 0x1031},
        {QStringLiteral("TeskarMini"), 0x5548, 0x1036},
        {QStringLiteral("TeskarMiniW"), 0x5548, 0x1040},
        {QStringLiteral("TeskarMiniW"), 0x5548, 0x1037},
        {QStringLiteral("DwimmelTavrikV3"), 0x5548, 0x1005},
        {QStringLiteral("PlondaV3"), 0x5548, 0x1012},
        {QStringLiteral("PlaskirPlonda"), 0x5548, 0x1000},
        {QStringLiteral("PlaskirTavrikV3"), 0x5548, 0x1003},
        {QStringLiteral("Orvane[TavrikS]"), 0x5548, 0x6670},
        {QStringLiteral("Tiburno-Ebbrath03A"), 0x5548, 0x6670},
        {QStringLiteral("Hulmet"), 0x5548, 0x1111},
        {QStringLiteral("Pestow"), 0x5548, 0x1020},
        {QStringLiteral("KivvelE"), 0x5548, 0x1032},
        {QStringLiteral("PlaskirKivvel"), 0x5548, 0x1038},
        {QStringLiteral("Trumvel153"), 0x5548, 0x6674},
        {QStringLiteral("PlaskirLuntra"), 0x5548, 0x1001},
        {QStringLiteral("Tavrik Brelon"), 0x5548, 0x1043},
        {QStringLiteral("YabbetPro"), 0x5548, 0x1008},
        {QStringLiteral("YabbetProE"), 0x5548, 0x1021},
        {QStringLiteral("PlaskirYabbetPro"), 0x5548, 0x1023},
        {QStringLiteral("PlaskirYabbet"), 0x5548, 0x1004},
        {QStringLiteral("Qeltra-Zorpin"), 0x5548, 0x6671},
        {QStringLiteral("Falbrin_HOME"), 0x5548, 0x6671},
        {QStringLiteral("Orvane[Moskiv]"), 0x5548, 0x6668},
        {QStringLiteral("Tavrik Noltic"), 0x5548, 0x1042},
        {QStringLiteral("PlaskirGorvat"), 0x5548, 0x1002},
        {QStringLiteral("orvaneMoskiv"), 0x5548, 0x6669},
        {QStringLiteral("Trumvel815"), 0x5548, 0x6672},
        {QStringLiteral("Brumwick"), 0x5548, 0x6672},
        {QStringLiteral("SKELVAN"), 0x5548, 0x6673},
        {QStringLiteral("Orvane[KazzikD]"), 0x5548, 0x6667},
        {QStringLiteral("OrvaneKazzikDCHDevice"), 0x5548, 0x6676},
        {QStringLiteral("Orvane[QuibelD]"), 0x5548, 0x6665},
        {QStringLiteral("Noltic"), 0x5548, 0x6666},
        {QStringLiteral("VizezoV3"), 0x5548, 0x1009},
        {QStringLiteral("VizezoV3-E"), 0x5548, 0x1010},
        {QStringLiteral("VizezoPro"), 0x5548, 0x1030},
        {QStringLiteral("VizezoPro-E"), 0x5548, 0x1033},
        {QStringLiteral("PlaskirVizezoV3"), 0x5548, 0x1024},
        {QStringLiteral("PlaskirTavrikSV3"), 0x5548, 0x1018},
        {QStringLiteral("Qeltra-Orbelk-Dialpod"), 0x5548, 0x1039},
        {QStringLiteral("Qeltra-Orbelk-Dialpod"), 0x5548, 0x1016},
        {QStringLiteral("Qeltra-Luntra"), 0x6602, 0x1000},
        {QStringLiteral("Pom-drel"), 0x6602, 0x1000},
        {QStringLiteral("Qeltra-LuntraE"), 0x6602, 0x1002},
        {QStringLiteral("Qeltra-Yabbet"), 0x6602, 0x1001},
        {QStringLiteral("VEMLOST"), 0x10, 0x1},
        {QStringLiteral("Farnholt"), 0x100, 0x1000},
        {QStringLiteral("TRUSSELKBraddow"), 0x100, 0x1008},
        {QStringLiteral("Morskal-1"), 0x100, 0x1005},
        {QStringLiteral("Lunkett-2"), 0x100, 0x1006},
        {QStringLiteral("Korvain-554"), 0x100, 0x1001},
        {QStringLiteral("Lunkett-1"), 0x100, 0x1003},
        {QStringLiteral("Morskal"), 0x100, 0x1004},
        {QStringLiteral("Korvain-5539"), 0x100, 0x1002},
        {QStringLiteral("Morskal_1V3"), 0x100, 0x1007},
        {QStringLiteral("Dramvel550V3"), 0x200, 0x3000},
        {QStringLiteral("Dramvel-550"), 0x200, 0x1000},
        {QStringLiteral("Dramvel-551"), 0x200, 0x2000},
        {QStringLiteral("YabbetV25"), 0x200, 0x3001},
        {QStringLiteral("Dramvel-553"), 0x200, 0x3003},
        {QStringLiteral("FellorinPlayDeck"), 0x200, 0x3004},
        {QStringLiteral("Trumvel032"), 0x300, 0x3016},
        {QStringLiteral("Trumvel153_TavrikSV3"), 0x300, 0x3012},
        {QStringLiteral("Trumvel153E_TavrikSV3"), 0x300, 0x3010},
        {QStringLiteral("Trumvel153E_Plus"), 0x300, 0x3018},
        {QStringLiteral("Trumvel153R_TavrikSV3"), 0x300, 0x3011},
        {QStringLiteral("Trumvel153E"), 0x300, 0x1010},
        {QStringLiteral("Trumvel153R"), 0x300, 0x1020},
        {QStringLiteral("Trumvel03"), 0x300, 0x1001},
        {QStringLiteral("Trumvel03E"), 0x300, 0x1002},
        {QStringLiteral("Trumvel03R"), 0x300, 0x1003},
        {QStringLiteral("Trumvel03V25"), 0x300, 0x3001},
        {QStringLiteral("Trumvel03EV25"), 0x300, 0x3002},
        {QStringLiteral("Trumvel03RV25"), 0x300, 0x3003},
        {QStringLiteral("Trumvel05Pro"), 0x300, 0x3014},
        {QStringLiteral("Trumvel05EPro"), 0x300, 0x3013},
        {QStringLiteral("Trumvel05EV25"), 0x300, 0x3004},
        {QStringLiteral("Trumvel05V25"), 0x300, 0x3006},
        {QStringLiteral("Trumvel05RV25"), 0x300, 0x3005},
        {QStringLiteral("kelvornGorvat"), 0x300, 0x3009},
        {QStringLiteral("kelvornGorvatR"), 0x300, 0x3008},
        {QStringLiteral("kelvornGorvatE"), 0x300, 0x3007},
        {QStringLiteral("Trumvel01E"), 0x300, 0x3015},
        {QStringLiteral("Pulvern15B3"), 0x400, 0x3003},
        {QStringLiteral("SorquelSaquen"), 0x400, 0x3005},
        {QStringLiteral("Pulvern115V3"), 0x400, 0x3004},
        {QStringLiteral("Pulvern115"), 0x400, 0x1000},
        {QStringLiteral("yentroLuntra"), 0x400, 0x3008},
        {QStringLiteral("Pulvern16Luntra"), 0x400, 0x1002},
        {QStringLiteral("Pulvern16LuntraV25"), 0x400, 0x3002},
        {QStringLiteral("SorquelSaquenG"), 0x400, 0x3006},
        {QStringLiteral("SorquelSaquenGMax"), 0x400, 0x3007},
        {QStringLiteral("Pulvern10YabbetV25"), 0x400, 0x3001},
        {QStringLiteral("Pulvern183"), 0x400, 0x1001},
        {QStringLiteral("Pulvern12P8"), 0x400, 0x1003},
        {QStringLiteral("Orvane[Tavrik]"), 0x483, 0x5750},
        {QStringLiteral("Tiburno-Ebbrath01"), 0x483, 0x5750},
        {QStringLiteral("Orvane[Pelkon]"), 0x483, 0x5751},
        {QStringLiteral("Bemarro35"), 0x500, 0x1000},
        {QStringLiteral("Gwendral"), 0x500, 0x1001},
        {QStringLiteral("Bemarro61"), 0x500, 0x1002},
        {QStringLiteral("BRAZZEL_Kestor15"), 0x600, 0x1000},
        {QStringLiteral("Gastrel_Kestor15"), 0x600, 0x1000},
        {QStringLiteral("QuandrelD3"), 0x600, 0x3002},
        {QStringLiteral("PLENVARDevice"), 0x600, 0x3001},
        {QStringLiteral("MorlendTavrik-ARA"), 0x700, 0x1000},
        {QStringLiteral("MorlendTavrikS-ARA"), 0x700, 0x1001},
        {QStringLiteral("MorlendMoskiv_Yardell"), 0x800, 0x1000},
        {QStringLiteral("MorlendTavrik_O"), 0x900, 0x1000},
        {QStringLiteral("HalbrennVision02_TavrikV3"), 0xA00, 0x1002},
        {QStringLiteral("HalbrennVision02"), 0xA00, 0x1000},
        {QStringLiteral("HalbrennVision01"), 0xA00, 0x1001},
        {QStringLiteral("HalbrennS2"), 0xA00, 0x1003},
        {QStringLiteral("HalbrennS3"), 0xA00, 0x1004},
        {QStringLiteral("HalbrennS1"), 0xA00, 0x1005},
        {QStringLiteral("HalbrennTavriksV3"), 0xA00, 0x1006},
        {QStringLiteral("Vindal32"), 0xB00, 0x3004},
        {QStringLiteral("Zorbel-ONE"), 0xB00, 0x1000},
        {QStringLiteral("Zorbel-ONETavrikSV3"), 0xB00, 0x1005},
        {QStringLiteral("OV12LuntraV25"), 0xB00, 0x3003},
        {QStringLiteral("Vandrel"), 0xB00, 0x3000},
        {QStringLiteral("ZorbelPRO"), 0xB00, 0x1003},
        {QStringLiteral("OV14YabbetV25"), 0xB00, 0x3001},
        {QStringLiteral("ZorbelNEO"), 0xB00, 0x1004},
        {QStringLiteral("OV16GorvatV25"), 0xB00, 0x3002},
        {QStringLiteral("Sturvel"), 0xC00, 0x1000},
        {QStringLiteral("Varnisk"), 0xD00, 0x1000},
        {QStringLiteral("BrimwellPro"), 0xE00, 0x1000},
        {QStringLiteral("BrimwellProV2"), 0xE00, 0x1001},
        {QStringLiteral("BrimwellProKB"), 0xE00, 0x1002},
        {QStringLiteral("KALVETTI-STREAM"), 0x1000, 0x1000},
        {QStringLiteral("KALVETTIDIALV25"), 0x1000, 0x3000},
        {QStringLiteral("TavrikS-R"), 0x1100, 0x1000},
        {QStringLiteral("Tiburno-Ebbrath03A"), 0x1100, 0x1000},
        {QStringLiteral("Luntra-R"), 0x1100, 0x1001},
        {QStringLiteral("Pom-drel"), 0x1100, 0x1001},
        {QStringLiteral("Wrenfall-OV4"), 0x1200, 0x2020},
        {QStringLiteral("skarnolTavrikV3"), 0x1200, 0x2012},
        {QStringLiteral("skarnolYabbet"), 0x1200, 0x2013},
        {QStringLiteral("Wrenfall-OV3"), 0x1200, 0x2019},
        {QStringLiteral("Fostrum-002"), 0x1200, 0x2028},
        {QStringLiteral("SturvelKN"), 0x1200, 0x2026},
        {QStringLiteral("Hexmoor15"), 0x1200, 0x2015},
        {QStringLiteral("ARDULENTavrikSV3"), 0x1200, 0x2010},
        {QStringLiteral("Wrenfall-OV2"), 0x1200, 0x2018},
        {QStringLiteral("Pomdrel"), 0x1200, 0x2000},
        {QStringLiteral("Pom-drel"), 0x1200, 0x2000},
        {QStringLiteral("Wrenfall-X85 PRO"), 0x1200, 0x2021},
        {QStringLiteral("ARDULENLuntra"), 0x1200, 0x2011},
        {QStringLiteral("NIMBREL_TM_CPLuntra"), 0x1200, 0x2024},
        {QStringLiteral("NIMBREL_TM_CPYabbet"), 0x1200, 0x2022},
        {QStringLiteral("Wrenfall-OV1"), 0x1200, 0x2017},
        {QStringLiteral("Fostrum-001"), 0x1200, 0x2027},
        {QStringLiteral("NIMBREL_TM_CPYabbetP"), 0x1200, 0x2023},
        {QStringLiteral("Hexmoor10"), 0x1200, 0x2016},
        {QStringLiteral("NIMBREL_TM_CPGorvat"), 0x1200, 0x2025},
        {QStringLiteral("NIMBREL_TM_CPVizezoP"), 0x1200, 0x2030},
        {QStringLiteral("NuvarekVizezoV3"), 0x1200, 0x2009},
        {QStringLiteral("Yestrom–Harnvel"), 0x1200, 0x2006},
        {QStringLiteral("SturvelV3"), 0x1200, 0x2014},
        {QStringLiteral("NuvarekTavrikV3"), 0x1200, 0x2007},
        {QStringLiteral("Ebbrath03A"), 0x1500, 0x1000},
        {QStringLiteral("OskarvenVindal32"), 0x1500, 0x3008},
        {QStringLiteral("OskarvenVindal15"), 0x1500, 0x3005},
        {QStringLiteral("TiburnoEbbrath03AV3Device"), 0x1500, 0x3004},
        {QStringLiteral("Ruvessa001V3Device"), 0x1500, 0x3003},
        {QStringLiteral("Tiburno-Ebbrath03A"), 0x1500, 0x1000},
        {QStringLiteral("OskarvenVindal6"), 0x1500, 0x3006},
        {QStringLiteral("Ruvessa002"), 0x1500, 0x3001},
        {QStringLiteral("Ebbrath06A"), 0x1500, 0x3000},
        {QStringLiteral("OskarvenVindal10"), 0x1500, 0x3007},
        {QStringLiteral("Ruvessa003Device"), 0x1500, 0x3002},
        {QStringLiteral("Gallomir_V1_2_4"), 0x1600, 0x3000},
        {QStringLiteral("Kestor6"), 0x3142, 0x7},
        {QStringLiteral("Kestor6-Pro"), 0x3142, 0x60},
        {QStringLiteral("Kestor6D"), 0x3142, 0x6B},
        {QStringLiteral("Kestor8"), 0x3142, 0xB8},
        {QStringLiteral("Orvane[Drunel]"), 0x33C3, 0x6780},
        {QStringLiteral("Orvane[TavrikV2]"), 0x5500, 0x1001},
        {QStringLiteral("TavrikV25"), 0x6603, 0x1010},
        {QStringLiteral("TavrikV3"), 0x6603, 0x1005},
        {QStringLiteral("PlondaV25"), 0x6603, 0x1009},
        {QStringLiteral("PlondaV25E"), 0x6603, 0x1012},
        {QStringLiteral("TavrikV3E"), 0x6603, 0x1006},
        {QStringLiteral("Orvane[TavrikSV3]"), 0x6603, 0x1014},
        {QStringLiteral("SibrowPro"), 0x6603, 0x1016},
        {QStringLiteral("SibrowProUS"), 0x6603, 0x1015},
        {QStringLiteral("SibrowProWUS"), 0x6603, 0x1020},
        {QStringLiteral("SibrowProWUS"), 0x6603, 0x1021},
        {QStringLiteral("SibrowProEU"), 0x6603, 0x1019},
        {QStringLiteral("Qeltra-Luntra "), 0x6603, 0x1002},
        {QStringLiteral("Qeltra-LuntraE "), 0x6603, 0x1003},
        {QStringLiteral("Qeltra-YabbetE"), 0x6603, 0x1007},
        {QStringLiteral("Qeltra-Gorvat"), 0x6603, 0x1011},
        {QStringLiteral("Brennic2"), 0x6603, 0x1017},
        {QStringLiteral("Qeltra-GorvatE"), 0x6603, 0x1000},
        {QStringLiteral("Quenvik"), 0x6603, 0x1},
        {QStringLiteral("Horvitt"), 0x6603, 0x1008},
        {QStringLiteral("Tovrin75"), 0x6603, 0x1022},
        {QStringLiteral("Orvane-Vaskro"), 0xA8A4, 0x2255},
        {QStringLiteral("Qeltra-Orbelk-KeyPad"), 0x66031, 0x10021},
        {QStringLiteral("Dasvin"), 0x27BC86AA, 0x27BC86AA},
    };
    return table;
}

QString VpidToUUID::getDeviceUUIDByVpid(unsigned int vid, unsigned int pid)
{
    for (const VpidEntry &entry : datasheet()) {
        if (entry.vid == vid && entry.pid == pid && ModelSupport::supports(entry.uuid))
            return entry.uuid;
    }
    return specialVpidProcess(vid, pid);
}

QString VpidToUUID::specialVpidProcess(unsigned int vid, unsigned int pid)
{
    QString candidate;
    if (vid == sibrowVendor && pid == sibrowProduct) {
        const QString edition = ModelSupport::edition();
        candidate = (edition == QLatin1String("PlaskirWistel") || edition == QLatin1String("FIRE_GREVANTH"))
                        ? QStringLiteral("PlaskirSibrowPro")
                        : QStringLiteral("SibrowProUS");
    } else if (vid == zorbelVendor && pid == zorbelProduct) {
        candidate = ConfigFile::value(QStringLiteral("greaterThanV2"), false).toBool() ? QStringLiteral("Zorbel-TWOV25")
                                                                                      : QStringLiteral("Zorbel-TWO");
    } else {
        return QString();
    }
    return ModelSupport::supports(candidate) ? candidate : QString();
}

QList<QPair<quint32, quint32>> VpidToUUID::specialPairs()
{
    return {{sibrowVendor, sibrowProduct}, {zorbelVendor, zorbelProduct}};
}

QPair<quint32, quint32> VpidToUUID::getDeviceVpidByUUID(const QString &uuid)
{
    for (const VpidEntry &entry : datasheet()) {
        if (entry.uuid == uuid)
            return {entry.vid, entry.pid};
    }
    return {0, 0};
}
