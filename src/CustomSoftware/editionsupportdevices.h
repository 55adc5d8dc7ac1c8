#pragma once

#include "customsupportdevicesbase.h"

class SupportDevicesFactoryRegistry;

// The editions' support sets. Each fills its set from fixed lists, leaves it empty, or borrows what
// other editions lend. Only the rows the catalogue gives are written here: an edition whose lists it
// does not give fills its set with no row, as an edition without a set decides.

// Fixed lists (the pairs inserted in list order) and the lenders' lists.
class HEMBRASTCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
};

class NIMBREL_TM_GRIDCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
};

class KelvornRCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
};

// Its own lent lists and what Verrow lends.
class KelvornECustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

// Its own lent lists, Plaskir's pairs and names and KelvornE's names.
class VerrowCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

// Its own lent lists and what Verrow lends.
class PlaskirCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

// Only its own lent lists.
class Quilbar_NebriskCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

// The sets that hold no row here: both containers are replaced by empty ones.
#define ORVANE_EMPTY_SUPPORT_SET(Name)                                                                             \
    class Name : public CustomSupportDevicesBase                                                                   \
    {                                                                                                              \
    public:                                                                                                        \
        void createHashMap() override { m_deviceMap = {}; }                                                        \
        void createNameSet() override { m_nameSet = {}; }                                                          \
    };
ORVANE_EMPTY_SUPPORT_SET(KelvornZCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TolmundCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(WendrikCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(SorquelHubCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(HulvethCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(PLENVARCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(FalmuirCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(jorvestaCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(FIRE_GREVANTHCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TindrowCRCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(VerrowQuelbryCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(ARDULENCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(SelvarnCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TormalisCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(KrelvishCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(DrevaskCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(VendroskDeckCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(ZorbelCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(KALVETTICustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(GilvaneCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(OstrevalCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(NuvarekCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(FennoralCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(VoskelmCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(BellomarCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(OrvaneMorskalCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(OrvaneGastrelCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(OrvaneMoskivCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(PRENWICKCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TiburnoOmvrekCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TiburnoRuvessa001CustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(TiburnoHarbeckCustomSupportDevices)
ORVANE_EMPTY_SUPPORT_SET(DUBRENKCustomSupportDevices)
#undef ORVANE_EMPTY_SUPPORT_SET

using NIMBREL_TM_GRIDCustomSupportDevicesFactory = CustomSupportDevicesFactory<NIMBREL_TM_GRIDCustomSupportDevices>;
using KelvornECustomSupportDevicesFactory = CustomSupportDevicesFactory<KelvornECustomSupportDevices>;
using KelvornRCustomSupportDevicesFactory = CustomSupportDevicesFactory<KelvornRCustomSupportDevices>;
using KelvornZCustomSupportDevicesFactory = CustomSupportDevicesFactory<KelvornZCustomSupportDevices>;
using TolmundCustomSupportDevicesFactory = CustomSupportDevicesFactory<TolmundCustomSupportDevices>;
using WendrikCustomSupportDevicesFactory = CustomSupportDevicesFactory<WendrikCustomSupportDevices>;
using SorquelHubCustomSupportDevicesFactory = CustomSupportDevicesFactory<SorquelHubCustomSupportDevices>;
using HulvethCustomSupportDevicesFactory = CustomSupportDevicesFactory<HulvethCustomSupportDevices>;
using PLENVARCustomSupportDevicesFactory = CustomSupportDevicesFactory<PLENVARCustomSupportDevices>;
using FalmuirCustomSupportDevicesFactory = CustomSupportDevicesFactory<FalmuirCustomSupportDevices>;
using jorvestaCustomSupportDevicesFactory = CustomSupportDevicesFactory<jorvestaCustomSupportDevices>;
using FIRE_GREVANTHCustomSupportDevicesFactory = CustomSupportDevicesFactory<FIRE_GREVANTHCustomSupportDevices>;
using TindrowCRCustomSupportDevicesFactory = CustomSupportDevicesFactory<TindrowCRCustomSupportDevices>;
using VerrowCustomSupportDevicesFactory = CustomSupportDevicesFactory<VerrowCustomSupportDevices>;
using VerrowQuelbryCustomSupportDevicesFactory = CustomSupportDevicesFactory<VerrowQuelbryCustomSupportDevices>;
using ARDULENCustomSupportDevicesFactory = CustomSupportDevicesFactory<ARDULENCustomSupportDevices>;
using SelvarnCustomSupportDevicesFactory = CustomSupportDevicesFactory<SelvarnCustomSupportDevices>;
using TormalisCustomSupportDevicesFactory = CustomSupportDevicesFactory<TormalisCustomSupportDevices>;
using KrelvishCustomSupportDevicesFactory = CustomSupportDevicesFactory<KrelvishCustomSupportDevices>;
using DrevaskCustomSupportDevicesFactory = CustomSupportDevicesFactory<DrevaskCustomSupportDevices>;
using VendroskDeckCustomSupportDevicesFactory = CustomSupportDevicesFactory<VendroskDeckCustomSupportDevices>;
using ZorbelCustomSupportDevicesFactory = CustomSupportDevicesFactory<ZorbelCustomSupportDevices>;
using KALVETTICustomSupportDevicesFactory = CustomSupportDevicesFactory<KALVETTICustomSupportDevices>;
using GilvaneCustomSupportDevicesFactory = CustomSupportDevicesFactory<GilvaneCustomSupportDevices>;
using OstrevalCustomSupportDevicesFactory = CustomSupportDevicesFactory<OstrevalCustomSupportDevices>;
using NuvarekCustomSupportDevicesFactory = CustomSupportDevicesFactory<NuvarekCustomSupportDevices>;
using HEMBRASTCustomSupportDevicesFactory = CustomSupportDevicesFactory<HEMBRASTCustomSupportDevices>;
using FennoralCustomSupportDevicesFactory = CustomSupportDevicesFactory<FennoralCustomSupportDevices>;
using VoskelmCustomSupportDevicesFactory = CustomSupportDevicesFactory<VoskelmCustomSupportDevices>;
using BellomarCustomSupportDevicesFactory = CustomSupportDevicesFactory<BellomarCustomSupportDevices>;
using OrvaneMorskalCustomSupportDevicesFactory = CustomSupportDevicesFactory<OrvaneMorskalCustomSupportDevices>;
using OrvaneGastrelCustomSupportDevicesFactory = CustomSupportDevicesFactory<OrvaneGastrelCustomSupportDevices>;
using Quilbar_NebriskCustomSupportDevicesFactory = CustomSupportDevicesFactory<Quilbar_NebriskCustomSupportDevices>;
using OrvaneMoskivCustomSupportDevicesFactory = CustomSupportDevicesFactory<OrvaneMoskivCustomSupportDevices>;
using PRENWICKCustomSupportDevicesFactory = CustomSupportDevicesFactory<PRENWICKCustomSupportDevices>;
using PlaskirCustomSupportDevicesFactory = CustomSupportDevicesFactory<PlaskirCustomSupportDevices>;
using TiburnoOmvrekCustomSupportDevicesFactory = CustomSupportDevicesFactory<TiburnoOmvrekCustomSupportDevices>;
using TiburnoRuvessa001CustomSupportDevicesFactory = CustomSupportDevicesFactory<TiburnoRuvessa001CustomSupportDevices>;
using TiburnoHarbeckCustomSupportDevicesFactory = CustomSupportDevicesFactory<TiburnoHarbeckCustomSupportDevices>;
using DUBRENKCustomSupportDevicesFactory = CustomSupportDevicesFactory<DUBRENKCustomSupportDevices>;

// Registers every edition's factory under its key, in the order of the edition table; called once,
// when the registry is first used.
void registerEditionSupportDevices(SupportDevicesFactoryRegistry *registry);
