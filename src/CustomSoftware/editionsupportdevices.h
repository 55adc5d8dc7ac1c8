#pragma once

#include "customsupportdevicesbase.h"

class SupportDevicesFactoryRegistry;

// The editions' support sets. Each fills its set from fixed lists, leaves it empty, or borrows what
// other editions lend.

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

class KelvornECustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

class VerrowCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
    QMultiHash<int, int> sharedHashMap() override;
    QSet<QString> sharedNamesSet() override;
};

class TolmundCustomSupportDevices : public CustomSupportDevicesBase
{
public:
    void createHashMap() override;
    void createNameSet() override;
};

using HEMBRASTCustomSupportDevicesFactory = CustomSupportDevicesFactory<HEMBRASTCustomSupportDevices>;
using NIMBREL_TM_GRIDCustomSupportDevicesFactory = CustomSupportDevicesFactory<NIMBREL_TM_GRIDCustomSupportDevices>;
using KelvornRCustomSupportDevicesFactory = CustomSupportDevicesFactory<KelvornRCustomSupportDevices>;
using KelvornECustomSupportDevicesFactory = CustomSupportDevicesFactory<KelvornECustomSupportDevices>;
using VerrowCustomSupportDevicesFactory = CustomSupportDevicesFactory<VerrowCustomSupportDevices>;
using TolmundCustomSupportDevicesFactory = CustomSupportDevicesFactory<TolmundCustomSupportDevices>;

// Registers every edition's factory under its key; called once, when the registry is first used.
void registerEditionSupportDevices(SupportDevicesFactoryRegistry *registry);
