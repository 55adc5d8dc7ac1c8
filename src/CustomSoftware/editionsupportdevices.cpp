#include "editionsupportdevices.h"

#include "supportdevicesfactoryregistry.h"

#include <initializer_list>
#include <utility>

namespace {
using Pairs = std::initializer_list<std::pair<int, int>>;

QMultiHash<int, int> pairMap(Pairs pairs)
{
    QMultiHash<int, int> map;
    for (const auto &pair : pairs)
        map.insert(pair.first, pair.second);
    return map;
}

void insertPairs(QMultiHash<int, int> &map, const QMultiHash<int, int> &pairs)
{
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
        map.insert(it.key(), it.value());
}

template<typename T>
void registerFactory(SupportDevicesFactoryRegistry *registry, const QString &key)
{
    registry->registerFactory(key, QSharedPointer<CustomSupportDevicesFactory<T>>::create());
}
}

void HEMBRASTCustomSupportDevices::createHashMap()
{
    m_deviceMap = pairMap({{0x6603, 0x1014}});
}

void HEMBRASTCustomSupportDevices::createNameSet()
{
    m_nameSet = {QStringLiteral("Ketterin HEMBRAST")};
}

void NIMBREL_TM_GRIDCustomSupportDevices::createHashMap()
{
    m_deviceMap = pairMap({{0x1200, 0x2022}});
}

void NIMBREL_TM_GRIDCustomSupportDevices::createNameSet()
{
    m_nameSet = {};
}

void KelvornRCustomSupportDevices::createHashMap()
{
    m_deviceMap = pairMap({{0x0300, 0x1020},
                           {0x0300, 0x3011},
                           {0x0300, 0x1003},
                           {0x0300, 0x3003},
                           {0x0300, 0x3005},
                           {0x5548, 0x6672},
                           {0x0300, 0x3008}});
}

void KelvornRCustomSupportDevices::createNameSet()
{
    m_nameSet = {QStringLiteral("KELVORN Trumvel153R"), QStringLiteral("KELVORN Trumvel153R ")};
}

void KelvornECustomSupportDevices::createHashMap()
{
    m_deviceMap = sharedHashMap();
    insertPairs(m_deviceMap, VerrowCustomSupportDevices().sharedHashMap());
}

void KelvornECustomSupportDevices::createNameSet()
{
    m_nameSet = sharedNamesSet();
    m_nameSet.unite(VerrowCustomSupportDevices().sharedNamesSet());
}

QMultiHash<int, int> KelvornECustomSupportDevices::sharedHashMap()
{
    static const QMultiHash<int, int> lent;
    return lent;
}

QSet<QString> KelvornECustomSupportDevices::sharedNamesSet()
{
    static const QSet<QString> lent;
    return lent;
}

void VerrowCustomSupportDevices::createHashMap()
{
    m_deviceMap = sharedHashMap();
    insertPairs(m_deviceMap, PlaskirCustomSupportDevices().sharedHashMap());
}

void VerrowCustomSupportDevices::createNameSet()
{
    m_nameSet = sharedNamesSet();
    m_nameSet.unite(PlaskirCustomSupportDevices().sharedNamesSet());
    m_nameSet.unite(KelvornECustomSupportDevices().sharedNamesSet());
}

QMultiHash<int, int> VerrowCustomSupportDevices::sharedHashMap()
{
    static const QMultiHash<int, int> lent = pairMap({{0x6603, 0x1019}});
    return lent;
}

QSet<QString> VerrowCustomSupportDevices::sharedNamesSet()
{
    static const QSet<QString> lent = {QStringLiteral("Orvane Tavrik"), QStringLiteral("Orvane Tavrik ")};
    return lent;
}

void PlaskirCustomSupportDevices::createHashMap()
{
    m_deviceMap = sharedHashMap();
    insertPairs(m_deviceMap, VerrowCustomSupportDevices().sharedHashMap());
}

void PlaskirCustomSupportDevices::createNameSet()
{
    m_nameSet = sharedNamesSet();
    m_nameSet.unite(VerrowCustomSupportDevices().sharedNamesSet());
}

QMultiHash<int, int> PlaskirCustomSupportDevices::sharedHashMap()
{
    static const QMultiHash<int, int> lent;
    return lent;
}

QSet<QString> PlaskirCustomSupportDevices::sharedNamesSet()
{
    static const QSet<QString> lent;
    return lent;
}

void Quilbar_NebriskCustomSupportDevices::createHashMap()
{
    m_deviceMap = sharedHashMap();
}

void Quilbar_NebriskCustomSupportDevices::createNameSet()
{
    m_nameSet = sharedNamesSet();
}

QMultiHash<int, int> Quilbar_NebriskCustomSupportDevices::sharedHashMap()
{
    static const QMultiHash<int, int> lent;
    return lent;
}

QSet<QString> Quilbar_NebriskCustomSupportDevices::sharedNamesSet()
{
    static const QSet<QString> lent;
    return lent;
}

void registerEditionSupportDevices(SupportDevicesFactoryRegistry *registry)
{
    registerFactory<NIMBREL_TM_GRIDCustomSupportDevices>(registry, QStringLiteral("NIMBREL_TM_GRID"));
    registerFactory<KelvornECustomSupportDevices>(registry, QStringLiteral("ORVANE_KELVORN"));
    registerFactory<KelvornRCustomSupportDevices>(registry, QStringLiteral("ORVANE_KELVORN_ru"));
    registerFactory<KelvornZCustomSupportDevices>(registry, QStringLiteral("ORVANE_KELVORN_zh_CN"));
    registerFactory<TolmundCustomSupportDevices>(registry, QStringLiteral("HEMBRASTTolmund_Dock"));
    registerFactory<WendrikCustomSupportDevices>(registry, QStringLiteral("ORVANE_Wendrik"));
    registerFactory<SorquelHubCustomSupportDevices>(registry, QStringLiteral("SorquelHub"));
    registerFactory<HulvethCustomSupportDevices>(registry, QStringLiteral("Hulveth"));
    registerFactory<PLENVARCustomSupportDevices>(registry, QStringLiteral("PLENVAR_Play_Deck"));
    registerFactory<FalmuirCustomSupportDevices>(registry, QStringLiteral("Falmuir_Yorvask"));
    registerFactory<jorvestaCustomSupportDevices>(registry, QStringLiteral("jorvesta_Control_Deck"));
    registerFactory<FIRE_GREVANTHCustomSupportDevices>(registry, QStringLiteral("FIRE_GREVANTH"));
    registerFactory<TindrowCRCustomSupportDevices>(registry, QStringLiteral("TindrowCR_Deck"));
    registerFactory<VerrowCustomSupportDevices>(registry, QStringLiteral("ORVANE"));
    registerFactory<VerrowQuelbryCustomSupportDevices>(registry, QStringLiteral("ORVANE_Quelbry"));
    registerFactory<ARDULENCustomSupportDevices>(registry, QStringLiteral("ARDULEN"));
    registerFactory<SelvarnCustomSupportDevices>(registry, QStringLiteral("Selvarn"));
    registerFactory<TormalisCustomSupportDevices>(registry, QStringLiteral("unknow6"));
    registerFactory<KrelvishCustomSupportDevices>(registry, QStringLiteral("Harbeck_Sturvel"));
    registerFactory<DrevaskCustomSupportDevices>(registry, QStringLiteral("Drevask_Deck"));
    registerFactory<VendroskDeckCustomSupportDevices>(registry, QStringLiteral("VENDROSK_DECK"));
    registerFactory<ZorbelCustomSupportDevices>(registry, QStringLiteral("Zorbel_ONE"));
    registerFactory<KALVETTICustomSupportDevices>(registry, QStringLiteral("KALVETTI"));
    registerFactory<GilvaneCustomSupportDevices>(registry, QStringLiteral("Gilvane_Studio_Controller"));
    registerFactory<OstrevalCustomSupportDevices>(registry, QStringLiteral("unknow5"));
    registerFactory<NuvarekCustomSupportDevices>(registry, QStringLiteral("Nuvarek"));
    registerFactory<HEMBRASTCustomSupportDevices>(registry, QStringLiteral("HEMBRAST"));
    registerFactory<FennoralCustomSupportDevices>(registry, QStringLiteral("Fennoral"));
    registerFactory<VoskelmCustomSupportDevices>(registry, QStringLiteral("Voskelm_Stream_Station"));
    registerFactory<BellomarCustomSupportDevices>(registry, QStringLiteral("Bellomar_Mode_Controller"));
    registerFactory<OrvaneMorskalCustomSupportDevices>(registry, QStringLiteral("ORVANE_Morskal"));
    registerFactory<OrvaneGastrelCustomSupportDevices>(registry, QStringLiteral("unknow4"));
    registerFactory<Quilbar_NebriskCustomSupportDevices>(registry, QStringLiteral("Quilbar_Nebrisk"));
    registerFactory<OrvaneMoskivCustomSupportDevices>(registry, QStringLiteral("ORVANE_Moskiv"));
    registerFactory<PRENWICKCustomSupportDevices>(registry, QStringLiteral("PRENWICK"));
    registerFactory<PlaskirCustomSupportDevices>(registry, QStringLiteral("PlaskirWistel"));
    registerFactory<TiburnoOmvrekCustomSupportDevices>(registry, QStringLiteral("unknow3"));
    registerFactory<TiburnoRuvessa001CustomSupportDevices>(registry, QStringLiteral("unknow2"));
    registerFactory<TiburnoHarbeckCustomSupportDevices>(registry, QStringLiteral("unknow1"));
    registerFactory<DUBRENKCustomSupportDevices>(registry, QStringLiteral("DUBRENK_Studio_Controller"));
}
