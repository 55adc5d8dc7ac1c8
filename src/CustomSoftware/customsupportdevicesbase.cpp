/*
 * Answers support queries from the pairs and names that a derived class fills in; until init has
 * run, the lookups find nothing.
 */
#include "customsupportdevicesbase.h"

QMultiHash<int, int> CustomSupportDevicesBase::sharedHashMap()
{
    return {};
}

QSet<QString> CustomSupportDevicesBase::sharedNamesSet()
{
    return {};
}

void CustomSupportDevicesBase::init()
{
    createHashMap();
    createNameSet();
}

bool CustomSupportDevicesBase::isSupported(int vid, int pid) const
{
    return m_deviceMap.contains(vid, pid);
}

bool CustomSupportDevicesBase::isSupported(const QString &name) const
{
    return m_nameSet.contains(name);
}

bool CustomSupportDevicesBase::isEmpty() const
{
    return m_nameSet.isEmpty();
}

QMultiHash<int, int> &CustomSupportDevicesBase::deviceSupportedMap()
{
    // This is the live map, so a caller's changes alter what isSupported accepts.
    return m_deviceMap;
}
