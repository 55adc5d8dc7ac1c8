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
}

void VerrowCustomSupportDevices::createNameSet()
{
    m_nameSet = sharedNamesSet();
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

void TolmundCustomSupportDevices::createHashMap()
{
    m_deviceMap = {};
}

void TolmundCustomSupportDevices::createNameSet()
{
    m_nameSet = {};
}

void registerEditionSupportDevices(SupportDevicesFactoryRegistry *registry)
{
    registerFactory<NIMBREL_TM_GRIDCustomSupportDevices>(registry, QStringLiteral("NIMBREL_TM_GRID"));
    registerFactory<KelvornECustomSupportDevices>(registry, QStringLiteral("ORVANE_KELVORN"));
    registerFactory<KelvornRCustomSupportDevices>(registry, QStringLiteral("ORVANE_KELVORN_ru"));
    registerFactory<TolmundCustomSupportDevices>(registry, QStringLiteral("HEMBRASTTolmund_Dock"));
    registerFactory<VerrowCustomSupportDevices>(registry, QStringLiteral("ORVANE"));
    registerFactory<HEMBRASTCustomSupportDevices>(registry, QStringLiteral("HEMBRAST"));
}
